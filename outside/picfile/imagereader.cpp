#include "outside/picfile/imagereader.h"

#include "outside/general/imagefile.h"
#include "outside/picfile/bmpreader.h"
#include "outside/picfile/epspreview.h"
#include "outside/picfile/jpegreader.h"
#include "outside/picfile/targareader.h"
#include "outside/picfile/tiffio.h"

void CImageReader::SetChannelTarget(int nChannel, BYTE* pPlane)
{
    if (nChannel >= 0 && nChannel < kMaxImageChannels)
        m_pChannels[nChannel] = pPlane;
}

BOOL CImageReader::PlanesReady() const
{
    if (m_nChannels < 1 || m_nChannels > kMaxImageChannels || m_nWidth < 1 || m_nRowBytes < m_nWidth)
        return FALSE;
    for (int i = 0; i < m_nChannels; ++i) {
        if (m_pChannels[i] == nullptr)
            return FALSE;
    }
    return TRUE;
}

CImageReader* CreateImageReader(int nFormat, LPCTSTR /*lpszPath*/)
{
    switch (nFormat) {
    case IMAGE_FORMAT_TIFF:
        return new CTiffIO;
    case IMAGE_FORMAT_BMP:
        return new CBmpReader;
    case IMAGE_FORMAT_JPEG:
        return new CJpegReader;
    case IMAGE_FORMAT_TARGA:
        return new CTargaReader;
    case kImageFormatEpsPreview:
        return new CEpsPreviewReader;
    default:
        return nullptr;
    }
}

/*
 * Holds what the picture readers share: the caller's channel planes and their check, the size
 * limits with the refusal text for the user, and the factory that picks a reader by format number.
 * A refusal is stored in the reader and signalled by FALSE, so a caller fetches the words
 * afterwards.
 */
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
    // The count is checked first because it bounds the loop over m_pChannels. The size of each
    // buffer cannot be checked here; the caller must supply m_nRowBytes for every row.
    if (m_nChannels < 1 || m_nChannels > kMaxImageChannels || m_nWidth < 1 || m_nRowBytes < m_nWidth)
        return FALSE;
    for (int i = 0; i < m_nChannels; ++i) {
        if (m_pChannels[i] == nullptr)
            return FALSE;
    }
    return TRUE;
}

const char kImagePixelsMissingText[] = "Part of the picture's data is missing or damaged in the file.";
const char kImageReadCancelledText[] = "Reading the picture was cancelled.";

namespace {

// A count with its thousands separated, as the limits are written for the user.
CString Grouped(long long n)
{
    // Expects a number that is not negative. A comma goes in wherever a multiple of three digits
    // remains: 1073741824 has ten digits, so commas precede digits 1, 4 and 7 (from 0), giving
    // 1,073,741,824.
    CString strDigits;
    strDigits.Format("%lld", n);
    CString strOut;
    const int nLength = strDigits.GetLength();
    for (int i = 0; i < nLength; ++i) {
        if (i > 0 && (nLength - i) % 3 == 0)
            strOut += ',';
        strOut += strDigits[i];
    }
    return strOut;
}

} // namespace

CString ImageTooLargeText(long long nWidth, long long nHeight)
{
    CString strText;
    strText.Format("The picture is %lld x %lld pixels, larger than this program reads: at most ", nWidth, nHeight);
    return strText + Grouped(kMaxImagePixels) + " pixels in all and " + Grouped(kMaxImageRowBytes) + " bytes a row.";
}

BOOL CImageReader::Refuse(const CString& strWhy)
{
    m_strRefusal = strWhy;
    return FALSE;
}

// 32,768 x 32,768 just passes; 40,000 x 30,000 is 1,200,000,000 pixels and is refused.
BOOL CImageReader::WithinImageLimits(long long nWidth, long long nHeight, long long nRowBytes)
{
    // Each factor is checked before the product, which then cannot overflow.
    if (nWidth > kMaxImagePixels || nHeight > kMaxImagePixels || nWidth * nHeight > kMaxImagePixels ||
        nRowBytes > kMaxImageRowBytes)
        return Refuse(ImageTooLargeText(nWidth, nHeight));
    return TRUE;
}

// The path is not used; the reader gets it in OpenFile.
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

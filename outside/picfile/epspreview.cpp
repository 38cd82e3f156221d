#include "outside/picfile/epspreview.h"

class CEpsPreviewReader::CImpl {};

BOOL ParseDosEpsHeader(const BYTE*, size_t, uint64_t, DosEpsHeader&)
{
    return FALSE;
}

CEpsPreviewReader::CEpsPreviewReader() : m_pImpl(new CImpl) {}
CEpsPreviewReader::~CEpsPreviewReader()
{
    delete m_pImpl;
}
BOOL CEpsPreviewReader::OpenFile(LPCTSTR)
{
    return FALSE;
}
BOOL CEpsPreviewReader::ReadHeader()
{
    return FALSE;
}
void CEpsPreviewReader::CloseFile() {}
BYTE* CEpsPreviewReader::ReadPixels(int*, int*)
{
    return nullptr;
}
BOOL CEpsPreviewReader::ReadChannels()
{
    return FALSE;
}
BOOL CEpsPreviewReader::HasClipInfo() const
{
    return FALSE;
}
BOOL CEpsPreviewReader::ReadClipInfo()
{
    return FALSE;
}
BOOL CEpsPreviewReader::ReadClipPaths()
{
    return FALSE;
}
const BYTE* CEpsPreviewReader::GetClipPath(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetClipPathCount() ? m_ClipPaths[size_t(nIndex)].data() : nullptr;
}
size_t CEpsPreviewReader::GetClipPathSize(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetClipPathCount() ? m_ClipPaths[size_t(nIndex)].size() : 0;
}

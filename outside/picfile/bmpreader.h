// CBmpReader: Windows bitmap files (".bmp", ".rle"), uncompressed or run-length encoded. The
// header and palette are read here (size, resolution, whether the palette is black and white
// or grey); the pixels are decoded by Qt's bitmap reader.
#pragma once

#include "outside/picfile/planereader.h"
#include "platform/core/cstring.h"

#include <vector>

class CBmpReader : public CPlaneImageReader {
public:
    BOOL OpenFile(LPCTSTR lpszPath) override;
    BOOL ReadHeader() override;
    void CloseFile() override;
    BOOL ReadChannels() override;

    int m_nBitCount = 0;

private:
    CString m_strPath;
    // The file's first bytes: headers and palette.
    std::vector<BYTE> m_Head;
};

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
    // Whether the file holds every row its header promises: an uncompressed picture all its
    // padded rows after the pixel offset, a run-length one its end-of-picture code. Qt's
    // decoder fills a file cut short with black rows, which must not pass for the picture.
    bool HoldsWholePicture() const;

    uint32_t m_nCompression = 0;
    uint32_t m_nBitsOffset = 0;
    CString m_strPath;
    // The file's first bytes: headers and palette.
    std::vector<BYTE> m_Head;
};

// CTargaReader: Truevision TGA files: colour-mapped, true-colour and grey pictures, plain or
// run-length encoded, 8, 15, 16, 24 or 32 bits a pixel, in any of the four row orders. The
// file carries no resolution: it is taken at 72 dots per inch. Every count in the file is
// checked against the bytes that are left.
#pragma once

#include "outside/picfile/planereader.h"

#include <vector>

class CTargaReader : public CPlaneImageReader {
public:
    BOOL OpenFile(LPCTSTR lpszPath) override;
    BOOL ReadHeader() override;
    void CloseFile() override;
    BOOL ReadChannels() override;

private:
    // A pixel of the file as red, green, blue.
    void DecodePixel(const BYTE* p, BYTE rgb[3]) const;

    std::vector<BYTE> m_File;
    int m_nImageType = 0;
    int m_nPixelBits = 0;
    int m_nDescriptor = 0;
    size_t m_nDataOffset = 0;
    // The colour map as red, green, blue triples, and the index of its first entry.
    std::vector<BYTE> m_Map;
    int m_nMapFirst = 0;
};

// CEpsPreviewReader: the reader of the TIFF preview inside a DOS EPS binary (reader kind 2).
// The EPS file starts with a 30-byte header (magic C5 D0 D3 C6, then offset and length of
// the PostScript, the metafile and the TIFF sections, little-endian); the reader reads the
// TIFF section as a picture, and from its image resources (tag 34377) the clipping paths
// (resources 2000 to 2997) as records:
//
//     32-bit count n, then n entries of kClipEntrySize bytes: the first control point, the
//     second control point and the anchor (two doubles each, preview pixels, y down), and at
//     byte kClipEntryKindOffset a 16-bit kind (kClipKindLine or kClipKindCurve).
//
// A section whose offset and length do not lie within the file is no preview.
#pragma once

#include "outside/picfile/imagereader.h"

#include <cstdint>
#include <vector>

// The reader kind of the preview of a DOS EPS binary.
constexpr int kImageFormatEpsPreview = 2;
// The first four bytes of a DOS EPS binary, read as a little-endian number.
constexpr uint32_t kDosEpsMagic = 0xC6D3D0C5;
constexpr int kDosEpsHeaderSize = 30;

constexpr int kClipEntrySize = 56;
constexpr int kClipEntryKindOffset = 48;
// An entry's kind: a straight line to its anchor, or a Bezier through its control points.
constexpr int16_t kClipKindLine = 1;
constexpr int16_t kClipKindCurve = 2;

// Where the sections of a DOS EPS binary lie.
struct DosEpsHeader {
    uint32_t nPSOffset = 0;
    uint32_t nPSLength = 0;
    uint32_t nMetaOffset = 0;
    uint32_t nMetaLength = 0;
    uint32_t nTiffOffset = 0;
    uint32_t nTiffLength = 0;
};

// The header of the DOS EPS binary of nFileSize bytes whose first bytes are pHead; FALSE when
// the magic is missing or a section named does not lie within the file.
BOOL ParseDosEpsHeader(const BYTE* pHead, size_t nHead, uint64_t nFileSize, DosEpsHeader& header);

class CEpsPreviewReader : public CImageReader {
public:
    CEpsPreviewReader();
    ~CEpsPreviewReader() override;

    // Opens the EPS file and finds its TIFF section; FALSE when it cannot be opened or is no
    // DOS EPS binary with a preview.
    BOOL OpenFile(LPCTSTR lpszPath) override;
    BOOL ReadHeader() override;
    void CloseFile() override;
    BYTE* ReadPixels(int* pnWidth, int* pnHeight) override;
    BOOL ReadChannels() override;

    // Whether the preview carries image resources that may hold clipping paths.
    BOOL HasClipInfo() const;
    // Reads the image resources, then the clipping paths out of them.
    BOOL ReadClipInfo();
    BOOL ReadClipPaths();
    int GetClipPathCount() const { return int(m_ClipPaths.size()); }
    // Record nIndex in the form above; null when there is none.
    const BYTE* GetClipPath(int nIndex) const;
    size_t GetClipPathSize(int nIndex) const;

    // The section table of the file opened.
    DosEpsHeader m_Header;

private:
    class CImpl;
    CImpl* m_pImpl;
    std::vector<BYTE> m_Resources;
    std::vector<std::vector<BYTE>> m_ClipPaths;
};

// BMP pictures of a document area: the Export command's bitmap file type. The picture is
// drawn by the items' own screen drawing code, band by band and strip by strip, so that a
// picture of any size is made with a bounded amount of memory.
#pragma once

#include "Dudoviza/export/outputindex.h"
#include "Dudoviza/export/stripcanvas.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"
#include "platform/gdi/dc.h"

#include <memory>
#include <vector>

class CAllLayer;
class CFile;

// Writes the selected items of the drawing pAll inside *pArea (points) as a 24-bit BMP at
// nResolution dots per inch on a background of *pBackground into pFile, open for writing and
// created by the caller. FALSE when nothing useful was written (the caller then removes the
// file): not enough disk space, no memory for the band buffer, or a picture that has no
// pixels or is too large for the format. A failing write passes the file's exception on.
// *pArea is left holding the rectangle of the last strip drawn.
BOOL WriteBitmapFile(UINT nResolution, CFRect* pArea, CAllLayer* pAll, CFile* pFile, COLORREF* pBackground);

// Writes BMP pictures as WriteBitmapFile does, keeping what a picture is made in (the item
// index, the band's rows, the strips' bitmaps) for the next one. One picture of a large
// drawing needs megabytes of it, and memory taken afresh costs a page fault for every page
// first touched: the object that makes picture after picture (the view) keeps a writer.
class CBitmapFileWriter {
public:
    CBitmapFileWriter();
    CBitmapFileWriter(const CBitmapFileWriter&) = delete;
    CBitmapFileWriter& operator=(const CBitmapFileWriter&) = delete;

    // As WriteBitmapFile.
    BOOL Write(UINT nResolution, CFRect* pArea, CAllLayer* pAll, CFile* pFile, COLORREF* pBackground);
private:
    // The band buffer, as large as can be had from 4 MB down to 1 MB; its size in nSize, or
    // null when no memory is left.
    BYTE* BandBuffer(size_t& nSize);

    // Measures the screen and is the strips' compatible DC.
    CDC m_measure;
    COutputItemIndex m_index;
    std::unique_ptr<BYTE[]> m_pBand;
    size_t m_nBandSize = 0;
    // The strips but the last have one width, and the bands but the last one height.
    CStripCanvas m_stripCanvas;
    CStripCanvas m_lastStripCanvas;
    // The numbers of a strip's items.
    std::vector<OutputItemNumber> m_found;
};

// TRUE when the file system that holds lpszPath has more than nBytes free, or when that
// cannot be found out; otherwise says "磁盘空间不够!" and gives FALSE.
BOOL CheckDiskSpace(LPCTSTR lpszPath, ULONGLONG nBytes);

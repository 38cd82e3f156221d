#include "Dudoviza/export/bitmapfile.h"

#include "Dudoviza/export/outputrender.h"
#include "Dudoviza/output/dibhelpers.h"
#include "outside/general/progress.h"
#include "platform/core/file.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/msgbox.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

namespace {

constexpr size_t kBandBufferSize = 4194304;
constexpr size_t kLeastBandBufferSize = 1048576;

// Bytes of a 24-bit row of nWidth pixels, padded to four bytes.
size_t RowBytes(int nWidth)
{
    return (size_t(nWidth) * 24 + 31) / 32 * 4;
}

// Keeps the progress display open for the writer's lifetime, so that a write that throws
// does not leave it standing.
class CProgressScope {
public:
    explicit CProgressScope(LPCTSTR lpszText) { ProgressBegin(lpszText); }
    ~CProgressScope() { ProgressEnd(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
};

// The area as the device is given it: a device coordinate names a pixel, so the area is moved
// by half a pixel for each pixel to show what lies at its middle. Drawn unmoved, the picture's
// first column and its upper row would show what lies on the area's left and upper edges and
// the drawing would come out half a pixel right and down, its right and lower edges cut off.
CFRect SampledArea(const CFRect& rcArea, double dRes)
{
    const double dHalfPixel = 0.5 * 72.0 / dRes;
    return CFRect(rcArea.left + dHalfPixel, rcArea.top - dHalfPixel, rcArea.right + dHalfPixel,
                  rcArea.bottom - dHalfPixel);
}

} // namespace

BOOL CheckDiskSpace(LPCTSTR lpszPath, ULONGLONG nBytes)
{
    // The file system of the folder the file goes into; a path whose folder cannot be asked
    // (not made yet, not mounted) passes, and the write itself reports what goes wrong.
    std::filesystem::path folder = std::filesystem::path(lpszPath != nullptr ? lpszPath : "").parent_path();
    if (folder.empty())
        folder = ".";
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return TRUE;
    const unsigned long long nFree = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    if (nBytes < nFree)
        return TRUE;
    AfxMessageBox("磁盘空间不够!", MB_ICONSTOP);
    return FALSE;
}

BOOL WriteBitmapFile(UINT nResolution, CFRect* pArea, CAllLayer* pAll, CFile* pFile, COLORREF* pBackground)
{
    CBitmapFileWriter writer;
    return writer.Write(nResolution, pArea, pAll, pFile, pBackground);
}

CBitmapFileWriter::CBitmapFileWriter() : m_stripCanvas(&m_measure), m_lastStripCanvas(&m_measure)
{
    m_measure.CreateCompatibleDC(nullptr);
}

BYTE* CBitmapFileWriter::BandBuffer(size_t& nSize)
{
    // A smaller buffer kept from a picture made short of memory is tried for again in full.
    if (m_nBandSize < kBandBufferSize) {
        m_pBand.reset();
        m_nBandSize = 0;
    }
    for (size_t nTry = kBandBufferSize; m_pBand == nullptr && nTry >= kLeastBandBufferSize; nTry /= 2) {
        m_pBand.reset(new (std::nothrow) BYTE[nTry]);
        m_nBandSize = m_pBand != nullptr ? nTry : 0;
    }
    nSize = m_nBandSize;
    return m_pBand.get();
}

BOOL CBitmapFileWriter::Write(UINT nResolution, CFRect* pArea, CAllLayer* pAll, CFile* pFile, COLORREF* pBackground)
{
    CFRect& area = *pArea;
    area.NormalizeRect();
    const double dRes = nResolution;
    // Every pixel whose middle lies in the area: the size rounded, so that a drawing's outer
    // half pixel (half its line's width at the bounds) is not cut off.
    const double dWidth = std::floor(area.Width() * dRes / 72.0 + 0.5);
    const double dHeight = std::floor(area.Height() * dRes / 72.0 + 0.5);
    // A picture without pixels is no bitmap, and one whose size does not fit the file's
    // 32-bit fields would be written with wrapped sizes that no reader can follow.
    if (!(dWidth >= 1.0 && dHeight >= 1.0))
        return FALSE;
    const ULONGLONG nMaxImage = 0xFFFFFFFFull - 54;
    // A band holds at least one row, so a row may not outgrow the band buffer.
    if (dWidth > 1073741823.0 || dHeight > 2147483647.0 || RowBytes(int(dWidth)) > kBandBufferSize ||
        double(RowBytes(int(dWidth))) * double(ULONGLONG(dHeight)) > double(nMaxImage)) {
        AfxMessageBox("The picture is too large for a bitmap file; choose a lower resolution or a smaller area.",
                      MB_ICONSTOP);
        return FALSE;
    }
    const int nWidth = int(dWidth);
    const int nHeight = int(dHeight);
    const size_t nStride = RowBytes(nWidth);

    BITMAPINFOHEADER info;
    FillBitmapInfoHeader(&info, WORD(nResolution), WORD(nResolution), nWidth, nHeight);
    const DWORD nFileSize = info.biSizeImage + 54;
    if (!CheckDiskSpace(pFile->GetFilePath(), nFileSize))
        return FALSE;
    BYTE fileHeader[14] = {'B', 'M'};
    for (int i = 0; i < 4; ++i) {
        fileHeader[2 + i] = BYTE(nFileSize >> (8 * i));
        fileHeader[10 + i] = BYTE(54u >> (8 * i));
    }
    pFile->Write(fileHeader, sizeof fileHeader);
    pFile->Write(&info, sizeof info);

    size_t nBufferSize = 0;
    BYTE* const pBand = BandBuffer(nBufferSize);
    if (pBand == nullptr || nBufferSize < nStride) {
        AfxMessageBox("没有足够的内存", MB_OK);
        return FALSE;
    }

    // Bands of rows, from the bottom of the picture up, as the file holds its rows. The row
    // count of a band is kept in full: a narrow picture has more rows per buffer than 16 bits
    // can count.
    const ULONGLONG nImageBytes = ULONGLONG(nStride) * ULONGLONG(nHeight);
    const int nBandRows = nImageBytes <= nBufferSize ? nHeight : int(nBufferSize / nStride);
    const int nBands = nHeight / nBandRows + (nHeight % nBandRows != 0 ? 1 : 0);
    const double dBandHeight = nBandRows * 72.0 / dRes;

    // Strips across a band: each drawing call stays within 16,383 twentieths of a point and
    // within the screen's width, as the display drivers need.
    int nStripWidth = int(m_measure.GetDeviceCaps(LOGPIXELSX) * 16383.5 / 1440.0);
    nStripWidth -= nStripWidth % 64;
    nStripWidth = std::min(nStripWidth, m_measure.GetDeviceCaps(HORZRES));
    if (nStripWidth < 1)
        nStripWidth = 1;
    const int nStrips = nWidth / nStripWidth + (nWidth % nStripWidth != 0 ? 1 : 0);
    const double dStripWidth = nStripWidth * 72.0 / dRes;

    // The items are found by their bounds for each strip.
    m_index.Rebuild(pAll, OutputItems::Selection);
    CProgressScope progress("图形转化为图象,请等待...");
    int nLower = 0, nUpper = 0;
    ProgressGetSubRange(nLower, nUpper);
    const double dMinX = area.left, dMaxX = area.right;
    const double dMinY = area.top, dMaxY = area.bottom;
    double dBandBottom = dMinY;
    for (int i = 0; i < nBands; ++i) {
        ProgressSetPos(nLower + int(ULONGLONG(i) * ULONGLONG(nUpper - nLower) / ULONGLONG(nBands)));
        const BOOL bLastBand = i == nBands - 1;
        const int nRows = bLastBand ? nHeight - i * nBandRows : nBandRows;
        const double dBandTop = bLastBand ? dMaxY : dBandBottom + dBandHeight;

        double dStripLeft = dMinX;
        for (int j = 0; j < nStrips; ++j) {
            const BOOL bLastStrip = j == nStrips - 1;
            // The last strip takes the pixels that remain, so that the strips add up to
            // exactly the picture's width whatever the rounding of its document width.
            const int nPixels = bLastStrip ? nWidth - j * nStripWidth : nStripWidth;
            const double dStripRight = bLastStrip ? dMaxX : dStripLeft + dStripWidth;
            area = CFRect(dStripLeft, dBandBottom, dStripRight, dBandTop);

            CStripCanvas& canvas = bLastStrip ? m_lastStripCanvas : m_stripCanvas;
            CDC& dc = canvas.Prepare(nPixels, nRows);
            {
                CBrush background(*pBackground);
                const CRect all(0, 0, nPixels, nRows);
                dc.FillRect(&all, &background);
            }
            dc.SaveDC();
            RenderToDC(m_index, &dc, COutputArea(SampledArea(area, dRes), dRes / 72.0), m_found);
            dc.RestoreDC(-1);

            BITMAPINFO rowInfo{};
            FillBitmapInfoHeader(&rowInfo.bmiHeader, WORD(nResolution), WORD(nResolution), nPixels, nRows);
            // A strip starts right after the pixels of the one before it: a strip width that
            // is not a multiple of four pixels has padding of its own, which must not shift the
            // rest of the row, and the next strip (or the row's padding, set after) overwrites
            // it.
            const size_t nOffset = size_t(j) * size_t(nStripWidth) * 3;
            for (int k = 0; k < nRows; ++k)
                ::GetDIBits(dc.m_hDC, HBITMAP(canvas.Bitmap()), UINT(k), 1,
                            pBand + size_t(k) * nStride + nOffset, &rowInfo, DIB_RGB_COLORS);
            dStripLeft = dStripRight;
        }
        // The strips write every pixel of a row; only the row's padding is set, after them, to 0xFF
        // as the files have always held it.
        const size_t nPixelBytes = size_t(nWidth) * 3;
        if (nStride > nPixelBytes)
            for (int k = 0; k < nRows; ++k)
                std::memset(pBand + size_t(k) * nStride + nPixelBytes, 0xFF, nStride - nPixelBytes);
        pFile->Write(pBand, UINT(nStride * size_t(nRows)));
        dBandBottom = dBandTop;
    }
    return TRUE;
}

/*
 * Keeps the finished pixels of a look so that later draws are a single copy. Draw looks the pixels
 * up by look number and size; on a miss PaintRows runs the caller's painter on a bitmap and reads
 * the rows back for the map. Reading and copying share RowsInfo, so both agree on the row layout.
 */
#include "platform/ui/buttonlooks.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibdraw.h"

namespace platform::ui {

namespace {

// Four bytes a pixel, as the bar's own pixels lie: a look is copied a word a pixel, with no
// colour bytes to gather.
constexpr WORD kRowBitCount = 32;
constexpr int kColourBitsPixel = 32;

// A picture of rows four bytes a pixel, top row first (a negative height).
BITMAPINFO RowsInfo(int cx, int cy)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kRowBitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

size_t RowBytes(int cx)
{
    // Rounds a row up to whole 32-bit words: 23 pixels give (736 + 31) / 32 * 4 = 92 bytes.
    return (static_cast<size_t>(cx) * kRowBitCount + 31) / 32 * 4;
}

} // namespace

bool CButtonLookCache::PaintRows(CDC* pDC, const Key& key, const PaintLook& fnPaint, Rows& rows)
{
    CDC memDC;
    CBitmap bitmap;
    if (!memDC.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, key.cx, key.cy))
        return false;
    BITMAP described{};
    // The bitmap takes the device's depth; at any other depth the look is not kept and Draw
    // returns FALSE.
    if (bitmap.GetBitmap(&described) == 0 || described.bmBitsPixel != kColourBitsPixel)
        return false;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    fnPaint(&memDC, CRect(0, 0, key.cx, key.cy));
    // GetDIBits requires that the bitmap is not selected into a device context, so it comes out
    // first.
    memDC.SelectObject(pOld);
    BITMAPINFO info = RowsInfo(key.cx, key.cy);
    rows.assign(RowBytes(key.cx) * static_cast<size_t>(key.cy), 0);
    return ::GetDIBits(memDC.m_hDC, static_cast<HBITMAP>(bitmap.m_hObject), 0, static_cast<UINT>(key.cy), rows.data(),
                       &info, DIB_RGB_COLORS) == key.cy;
}

BOOL CButtonLookCache::Draw(CDC* pDC, const CRect& rect, std::uint64_t nLook, const PaintLook& fnPaint)
{
    if (pDC == nullptr || rect.IsRectEmpty() || pDC->GetDeviceCaps(TECHNOLOGY) != DT_RASDISPLAY)
        return FALSE;
    const Key key{nLook, rect.Width(), rect.Height()};
    auto it = m_looks.find(key);
    if (it == m_looks.end()) {
        Rows rows;
        if (!PaintRows(pDC, key, fnPaint, rows))
            return FALSE;
        // Only a look whose rows were read completely gets here, so a failed painting is tried
        // again next time.
        it = m_looks.emplace(key, std::move(rows)).first;
    }
    const BITMAPINFO info = RowsInfo(key.cx, key.cy);
    return ::SetDIBitsToDevice(pDC->m_hDC, rect.left, rect.top, static_cast<DWORD>(key.cx),
                               static_cast<DWORD>(key.cy), 0, 0, 0, static_cast<UINT>(key.cy), it->second.data(), &info,
                               DIB_RGB_COLORS) == key.cy;
}

} // namespace platform::ui

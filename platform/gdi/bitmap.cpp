#include "platform/gdi/bitmap.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/objecttable.h"

#include <cstring>

using namespace platform::gdi;

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return dynamic_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC != nullptr ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(static_cast<int>(sizeof(BITMAP)), pBitMap);
}

namespace {

HBITMAP MakeBitmap(int nWidth, int nHeight, int nBitsPixel)
{
    if (nWidth < 0 || nHeight < 0)
        return nullptr;
    if (nWidth == 0 || nHeight == 0) {
        nWidth = nHeight = 1;
        nBitsPixel = 1;
    }
    auto p = std::make_unique<BitmapObject>();
    p->image = QImage(nWidth, nHeight, QImage::Format_RGB32);
    if (p->image.isNull()) // too large to hold
        return nullptr;
    p->image.fill(0xFF000000);
    p->nBitsPixel = nBitsPixel;
    return static_cast<HBITMAP>(AddObject(std::move(p)));
}

} // namespace

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    const UINT bits = nPlanes * nBitCount;
    if (nPlanes == 0 || nBitCount == 0 || (lpBits != nullptr && bits != 1 && bits != 32))
        return nullptr;
    HBITMAP h = MakeBitmap(nWidth, nHeight, bits == 1 ? 1 : 32);
    BitmapObject* p = FindBitmap(h);
    if (p == nullptr || lpBits == nullptr || nWidth == 0 || nHeight == 0)
        return h;
    const auto* src = static_cast<const BYTE*>(lpBits);
    const int stride = (nWidth * static_cast<int>(bits) + 15) / 16 * 2;
    for (int y = 0; y < nHeight; ++y) {
        const BYTE* row = src + static_cast<size_t>(y) * stride;
        auto* out = reinterpret_cast<QRgb*>(p->image.scanLine(y));
        for (int x = 0; x < nWidth; ++x) {
            if (bits == 1)
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFFFFFFFF : 0xFF000000;
            else
                out[x] = 0xFF000000 | qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
        }
    }
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    DeviceContext* p = DeviceContext::Find(hdc);
    if (p == nullptr)
        return nullptr;
    return MakeBitmap(cx, cy, p->IsMonochrome() ? 1 : 32);
}

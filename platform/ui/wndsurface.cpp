#include "platform/ui/wndsurface.h"

#include "platform/core/workmemory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace platform::ui {

namespace {

constexpr int kBytesPerPixel = 4;
// Rows start on whole pixels, and the first on what the heap would give.
constexpr size_t kBufferAlign = alignof(std::max_align_t);
// Every byte of a white RGB32 pixel (0xFFFFFFFF).
constexpr int kWhiteByte = 0xFF;

using SharedBuffer = std::shared_ptr<uchar[]>;

// The image's hold on its buffer, let go when its last copy goes.
void ReleaseBuffer(void* pHold)
{
    delete static_cast<SharedBuffer*>(pHold);
}

} // namespace

void WndSurface::Resize(const QSize& size)
{
    const QSize old = m_size;
    m_size = size.expandedTo(QSize(0, 0));
    if (m_size == old || !IsAllocated())
        return;
    const QRect kept = QRect(QPoint(0, 0), old) & Rect();
    // Holds the old pixels (and the buffer under them) until they are copied.
    const QImage previous = std::exchange(m_image, QImage());
    const bool bPastCapacity = m_size.width() > m_capacity.width() || m_size.height() > m_capacity.height();
    if (bPastCapacity || !IsBufferOnlyOurs(previous))
        Allocate(m_capacity.expandedTo(m_size));
    // Pixels over the buffer are where they belong already; an image that left it (drawn on
    // while a copy of it was held) or a new buffer needs them copied.
    if (previous.constBits() != m_pBuffer.get())
        CopyIntoBuffer(previous, kept);
    ViewBuffer();
    WhitenOutside(kept);
}

QImage& WndSurface::Image()
{
    if (!IsAllocated() && !m_size.isEmpty()) {
        Allocate(m_size);
        ViewBuffer();
        WhitenOutside(QRect());
    }
    return m_image;
}

void WndSurface::Allocate(const QSize& capacity)
{
    // Left unfilled, so no page is touched twice: every pixel shown is copied or whitened.
    // Working memory: the surfaces of a window that opens are megabytes of fresh pages, which
    // large pages map in a few faults where small ones take one for each 4 KB.
    const size_t nBytes =
        static_cast<size_t>(capacity.width()) * static_cast<size_t>(capacity.height()) * kBytesPerPixel;
    auto* pBlock = static_cast<uchar*>(platform::AllocateWorkBlock(nBytes, kBufferAlign));
    m_pBuffer = SharedBuffer(pBlock, [nBytes](uchar* p) { platform::FreeWorkBlock(p, nBytes, kBufferAlign); });
    m_capacity = capacity;
    ++m_nAllocations;
}

bool WndSurface::IsBufferOnlyOurs(const QImage& current) const
{
    // Held by the surface, and by the image over it when the image is still there; a copy of
    // that image, or of an earlier one, would see every pixel changed in place.
    const bool bOver = !current.isNull() && current.constBits() == m_pBuffer.get();
    return m_pBuffer.use_count() == (bOver ? 2 : 1) && (!bOver || current.isDetached());
}

void WndSurface::ViewBuffer()
{
    if (m_size.isEmpty()) {
        m_image = QImage();
        return;
    }
    auto* pHold = new SharedBuffer(m_pBuffer);
    // Assigned in place: a DC open on the surface keeps drawing on the same image object.
    m_image = QImage(m_pBuffer.get(), m_size.width(), m_size.height(),
                     static_cast<qsizetype>(m_capacity.width()) * kBytesPerPixel, QImage::Format_RGB32, ReleaseBuffer,
                     pHold);
    if (m_image.isNull())
        delete pHold;
}

void WndSurface::CopyIntoBuffer(const QImage& from, const QRect& rect)
{
    if (from.isNull() || rect.isEmpty())
        return;
    const size_t nRowBytes = static_cast<size_t>(rect.width()) * kBytesPerPixel;
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(Row(y), from.constScanLine(y), nRowBytes);
}

void WndSurface::WhitenOutside(const QRect& kept)
{
    const int nWidth = m_size.width();
    for (int y = 0; y < m_size.height(); ++y) {
        const int xFrom = y < kept.height() ? std::min(kept.width(), nWidth) : 0;
        if (xFrom < nWidth)
            std::memset(Row(y) + static_cast<size_t>(xFrom) * kBytesPerPixel, kWhiteByte,
                        static_cast<size_t>(nWidth - xFrom) * kBytesPerPixel);
    }
}

uchar* WndSurface::Row(int y) const
{
    return m_pBuffer.get() + static_cast<size_t>(y) * static_cast<size_t>(m_capacity.width()) * kBytesPerPixel;
}

} // namespace platform::ui

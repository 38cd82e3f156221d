// The persistent surface of a drawing window: an RGB32 image at the client size that keeps
// what was drawn on it between paints.
//
// Windows are sized several times before they first show (a frame laying out its bars, a
// view fitting into a frame that then maximizes), so the surface stays a size only until
// something needs its pixels; the image is made then, white. Once made, it lies over a
// buffer whose rows may be longer and more than the image uses: a resize within that
// capacity keeps every pixel where it is and whitens only what it uncovers; a resize past it
// moves to a larger buffer, copying only the part both sizes share. So does any resize while
// a copy of the image still shares the buffer: copies keep the pixels they were made with.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

namespace platform::ui {

class WndSurface {
public:
    WndSurface() = default;
    WndSurface(const WndSurface&) = delete;
    WndSurface& operator=(const WndSurface&) = delete;

    // The size the surface stands for, whether its image exists or not.
    QSize Size() const { return m_size; }
    QRect Rect() const { return QRect(QPoint(0, 0), m_size); }
    // Whether the image has been made.
    bool IsAllocated() const { return m_pBuffer != nullptr; }
    // How many buffers the surface has made so far.
    int Allocations() const { return m_nAllocations; }

    // Brings the surface to the size (negative extents count as 0), keeping the pixels both
    // sizes share; what the new size adds is white.
    void Resize(const QSize& size);
    // The image, made on first need. Always the same object: a DC open on it keeps drawing
    // on it across resizes. Null while the size is empty.
    QImage& Image();

private:
    // A fresh buffer of the capacity, unfilled.
    void Allocate(const QSize& capacity);
    // Whether nothing but the surface and current (the image as it was) sees the buffer.
    bool IsBufferOnlyOurs(const QImage& current) const;
    // Points the image at the buffer with the current size.
    void ViewBuffer();
    // Copies the pixels of rect from an image that is not over the buffer (or not there).
    void CopyIntoBuffer(const QImage& from, const QRect& rect);
    // Whitens the part of the current size outside kept.
    void WhitenOutside(const QRect& kept);
    uchar* Row(int y) const;

    QSize m_size;
    QSize m_capacity;
    // Shared with the images over it, so that a copy of the image never outlives its pixels.
    std::shared_ptr<uchar[]> m_pBuffer;
    QImage m_image;
    int m_nAllocations = 0;
};

} // namespace platform::ui

// CButtonLookCache: the whole picture of a bar button (face, frame, image) kept as rows of
// pixels for each look the button takes. An idle pass that turns many buttons on or off
// repaints each of them; painting one from its parts (a fill, a frame, an image copy) sets a
// painter up for every part, and costs far more than copying the few hundred pixels the parts
// always make. A look is painted once, by the bar's own drawing steps into a bitmap of the
// button's size, and copied onto the bar from then on: the pixels are those the steps would
// have drawn, since every step covers what it draws with opaque colours.
//
// The owner names a look by a number of its own that says everything its drawing depends on,
// and drops the looks when anything else they were drawn from changes (RemoveAll).
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CDC;

namespace platform::ui {

class CButtonLookCache {
public:
    // Paints a look into pDC with its top-left at the origin of rect.
    using PaintLook = std::function<void(CDC* pDC, const CRect& rect)>;

    // Copies the look nLook of rect's size onto rect, painting it with fnPaint first when it
    // is not kept yet. FALSE, with nothing drawn, where kept pixels cannot stand for the
    // painting: a printer (it keeps what is painted as shapes, not pixels) or a device of
    // one-bit pixels; the caller paints the look itself there.
    BOOL Draw(CDC* pDC, const CRect& rect, std::uint64_t nLook, const PaintLook& fnPaint);
    // Forgets every look kept.
    void RemoveAll() { m_looks.clear(); }
    // The looks kept.
    size_t GetCount() const { return m_looks.size(); }

private:
    struct Key {
        std::uint64_t nLook = 0;
        int cx = 0;
        int cy = 0;
        auto operator<=>(const Key&) const = default;
    };
    // The look's rows, top row first, three bytes a pixel (blue, green, red), each row padded
    // to four bytes: what SetDIBitsToDevice copies straight into a window's pixels.
    using Rows = std::vector<BYTE>;
    // Paints the look into a bitmap and reads its rows; false when the device has no colour
    // pixels to keep.
    static bool PaintRows(CDC* pDC, const Key& key, const PaintLook& fnPaint, Rows& rows);

    std::map<Key, Rows> m_looks;
};

} // namespace platform::ui

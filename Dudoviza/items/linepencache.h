// The pens of line characters kept for one drawing pass: a picture draws many items whose
// lines look alike, and making, selecting and deleting a pen for each costs more than many of
// their strokes. A view that draws such a pass offers one (CItemView::GetLinePenCache); each
// pen is the one CreateLineCharacterPen would make, made the first time its look is asked for.
#pragma once

#include "Dudoviza/items/linecharacter.h"
#include "platform/gdi/pen.h"

#include <array>
#include <cstddef>
#include <memory>

class CViewMapping;

class CLinePenCache {
public:
    CLinePenCache() = default;
    CLinePenCache(const CLinePenCache&) = delete;
    CLinePenCache& operator=(const CLinePenCache&) = delete;

    // The pen of pLine drawn in pView; null when no such pen can be made. It stays the
    // cache's; the caller selects it and puts the DC's own pen back before the cache goes.
    CPen* PenFor(const CLineCharacter* pLine, CViewMapping* pView);

private:
    // Few looks at a time in a drawing; the oldest gives way to a new one.
    static constexpr size_t kPens = 8;
    struct Entry {
        LinePenLook look;
        std::unique_ptr<CPen> pPen;
    };
    std::array<Entry, kPens> m_entries;
    size_t m_nNext = 0;
};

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

class CItemView;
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

// The pen of a line drawn in pView: the one kept for the view's drawing pass, else one made
// into own (whose life the caller keeps).
CPen* LinePenFor(const CLineCharacter* pLine, CItemView* pView, CPen* pOwn);

// The pens of one drawing pass lent to a view that keeps none of its own, for as long as the
// pass lasts: a full paint draws every item with one of a few pens, which each item would
// otherwise make, select and delete for itself. Items put the DC's pen back before the pass
// ends, so the pens may go with it.
class CLinePenPass {
public:
    explicit CLinePenPass(CItemView* pView);
    ~CLinePenPass();
    CLinePenPass(const CLinePenPass&) = delete;
    CLinePenPass& operator=(const CLinePenPass&) = delete;

private:
    CItemView* m_pView = nullptr;
    CLinePenCache* m_pHad = nullptr;
    CLinePenCache m_Pens;
};

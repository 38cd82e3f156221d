/*
 * Answers the ink bounds of a text from a small store of layouts measured before. Join finds the
 * matching layout and unites one stored ink per character; where it returns false, the characters
 * have to be measured by a walk and handed to Keep, which adds the codes not yet stored. Both find
 * their layout through Matches, so a text must be described to both in the same way.
 */
#include "Dudoviza/text/textinklayouts.h"

#include "Dudoviza/text/lineenvfields.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

// The most codes a place keeps: its index holds one byte each.
constexpr size_t kMaxInksPerPlace = std::numeric_limits<std::uint8_t>::max();

} // namespace

// Comparing bits is stricter than comparing numbers: 0.0 and -0.0 count as different, while a NaN
// matches its own bit pattern.
std::array<std::uint64_t, 6> CTextInkLayouts::MatrixBits(const CFMatrix& m)
{
    const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
    return {bits(m.a), bits(m.b), bits(m.c), bits(m.d), bits(m.tx), bits(m.ty)};
}

bool CTextInkLayouts::Matches(const Layout& layout, const Text& text)
{
    // Equal cell counts are established here, before the loop below indexes both arrays with one
    // counter.
    if (layout.nGeneration != text.nGeneration || layout.cells.size() != size_t(text.nCells)
        || layout.matrix != MatrixBits(*text.pMatrix))
        return false;
    const auto* pEnv = reinterpret_cast<const unsigned char*>(text.pEnv);
    for (const auto& [nStart, nLength] : lineenvfields::FieldRuns())
        if (std::memcmp(layout.env.data() + nStart, pEnv + nStart, nLength) != 0)
            return false;
    // Cell by cell; a character's code is not compared, its place is.
    auto place = layout.places.begin();
    for (int i = 0; i < text.nCells; ++i) {
        const TEXT& kept = layout.cells[size_t(i)];
        const TEXT& cell = text.pCells[i];
        if (kept.code != cell.code)
            return false;
        // The places are sorted by cell, so one iterator keeps pace with the loop.
        if (place != layout.places.end() && place->nCell == i) {
            ++place;
            continue;
        }
        if (kept.value != cell.value)
            return false;
    }
    return true;
}

const CTextInkLayouts::Layout* CTextInkLayouts::Find(const Text& text) const
{
    for (const Layout& layout : m_layouts)
        if (Matches(layout, text))
            return &layout;
    return nullptr;
}

bool CTextInkLayouts::Join(const Text& text, bool& bAny, CFRect& rect) const
{
    const Layout* pLayout = Find(text);
    if (pLayout == nullptr)
        return false;
    // The union is built in locals, so bAny and rect stay untouched if a later character turns out
    // to have no stored ink.
    bool bJoined = false;
    CFRect joined;
    for (const Place& place : pLayout->places) {
        const WORD wCode = text.pCells[place.nCell].value;
        if (wCode >= kCodes || place.index[wCode] == 0)
            return false;
        place.inks[place.index[wCode] - 1].JoinTo(bJoined, joined);
    }
    bAny = bJoined;
    if (bJoined)
        rect = joined;
    return true;
}

CTextInkLayouts::Layout& CTextInkLayouts::Make(const Text& text, const std::vector<WalkedChar>& walked)
{
    Layout layout;
    layout.nGeneration = text.nGeneration;
    lineenvfields::CopyFieldBytes(*text.pEnv, layout.env.data());
    layout.matrix = MatrixBits(*text.pMatrix);
    layout.cells.assign(text.pCells, text.pCells + text.nCells);
    layout.places.resize(walked.size());
    for (size_t i = 0; i < walked.size(); ++i) {
        layout.places[i].nCell = walked[i].nCell;
        layout.cells[size_t(walked[i].nCell)].value = 0;
    }
    if (m_layouts.size() < kMaxLayouts) {
        m_layouts.push_back(std::move(layout));
        return m_layouts.back();
    }
    // The store was filled from index 0 upwards, so m_nNext starts at the oldest layout and wraps
    // from 15 to 0.
    Layout& replaced = m_layouts[m_nNext];
    m_nNext = (m_nNext + 1) % kMaxLayouts;
    replaced = std::move(layout);
    return replaced;
}

void CTextInkLayouts::Keep(const Text& text, const std::vector<WalkedChar>& walked)
{
    if (text.nCells > kMaxCells)
        return;
    // The walk visits cells in order: places come out sorted, as matching reads them.
    for (const WalkedChar& w : walked)
        if (w.nCell < 0 || w.nCell >= text.nCells)
            return;
    auto* pLayout = const_cast<Layout*>(Find(text));
    if (pLayout == nullptr)
        pLayout = &Make(text, walked);
    // A layout found earlier may have been made from a walk with another number of characters;
    // indexing its places would then be wrong.
    if (pLayout->places.size() != walked.size())
        return;
    for (size_t i = 0; i < walked.size(); ++i) {
        Place& place = pLayout->places[i];
        const WalkedChar& w = walked[i];
        if (place.nCell != w.nCell || w.wCode >= kCodes || place.index[w.wCode] != 0)
            continue;
        if (place.inks.size() >= kMaxInksPerPlace)
            continue;
        place.inks.push_back(w.ink);
        // The size after the push is the ink's index plus one, so the first ink gets 1 and 0 still
        // means none.
        place.index[w.wCode] = static_cast<std::uint8_t>(place.inks.size());
    }
}

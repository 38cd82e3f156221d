/*
 * Keeps the results of typesetting short texts, so that an item with the same input gets a copy
 * instead of being typeset again. Typeset builds a key from the item and the rectangle; on a match
 * Give puts the kept result into the item, otherwise the item typesets itself and Keep takes a
 * snapshot. Items that Key turns down are typeset directly, without the lock. One mutex guards the
 * shared map.
 */
#include "Dudoviza/text/shorttypesets.h"

#include "Dudoviza/text/lineenvfields.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "platform/core/globalmem.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace {

// Copies the object's memory as it is, so it suits only plain types without padding; stray padding
// bytes would make equal values give different keys.
template <class T>
void AppendBytes(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The bytes before the line environment in a key, and those after it ahead of the cells.
constexpr size_t kKeyHeadBytes = sizeof(unsigned) + sizeof(RECT);
constexpr size_t kKeyTailBytes = 3 * sizeof(int);
// The golden ratio's bits: joins two hashes so that swapping them gives another.
constexpr size_t kHashJoin = 0x9e3779b97f4a7c15ULL;

} // namespace

// Leaves the sizeof(LINEENV) bytes after the head out of the hash to save work. Keys that differ
// only there share a hash, and comparing the whole keys tells them apart.
size_t CShortTextTypesets::KeyHash::operator()(const std::string& key) const
{
    const std::hash<std::string_view> hash;
    const std::string_view bytes(key);
    if (bytes.size() < kKeyHeadBytes + sizeof(LINEENV) + kKeyTailBytes)
        return hash(bytes);
    const size_t h = hash(bytes.substr(0, kKeyHeadBytes));
    const size_t t = hash(bytes.substr(kKeyHeadBytes + sizeof(LINEENV)));
    return h ^ (t + kHashJoin + (h << 6) + (h >> 2));
}

CShortTextTypesets& CShortTextTypesets::Shared()
{
    static CShortTextTypesets typesets;
    return typesets;
}

bool CShortTextTypesets::Key(const CTextItem& item, const RECT& rect, std::string& key)
{
    // Empty texts, texts over kMaxCells and items with overflow cells are not cached.
    if (item.m_hText == nullptr || item.m_nTextLen <= 0 || item.m_nTextLen > kMaxCells
        || (item.m_hOverflow != nullptr && item.m_nOverflowLen > 0))
        return false;
    CLockedCells cells(item.m_hText);
    if (!cells)
        return false;
    key.clear();
    // One allocation for the whole key, not one each time appending outgrows it.
    key.reserve(kKeyHeadBytes + sizeof(LINEENV) + kKeyTailBytes + sizeof(TEXT) * size_t(item.m_nTextLen));
    // A new font generation gives new keys, so results made with earlier fonts no longer match.
    AppendBytes(key, CTextDefStyle::GetFontGeneration());
    AppendBytes(key, rect);
    // Its fields: the gaps between them hold whatever the memory held.
    lineenvfields::AppendFieldBytes(key, item.m_LineEnv);
    // What the typesetting carries over from before (the selection) is read too.
    AppendBytes(key, item.m_nSelStart);
    AppendBytes(key, item.m_nSelEnd);
    AppendBytes(key, item.m_nCaret);
    key.append(reinterpret_cast<const char*>(cells.Get()), sizeof(TEXT) * size_t(item.m_nTextLen));
    return true;
}

bool CShortTextTypesets::Keep(const CTextItem& item, Kept& kept)
{
    if (item.m_hText == nullptr || item.m_nTextLen <= 0 || (item.m_hOverflow != nullptr && item.m_nOverflowLen > 0))
        return false;
    CLockedCells cells(item.m_hText);
    if (!cells)
        return false;
    kept.cells.assign(reinterpret_cast<const char*>(cells.Get()), sizeof(TEXT) * size_t(item.m_nTextLen));
    // The block may be larger than the text; its full size is kept so that Give allocates the same
    // room.
    kept.nBlockBytes = GlobalSize(item.m_hText);
    kept.nTextLen = item.m_nTextLen;
    kept.nSelStart = item.m_nSelStart;
    kept.nSelEnd = item.m_nSelEnd;
    kept.nCaret = item.m_nCaret;
    return kept.nBlockBytes >= kept.cells.size();
}

// Builds and fills the new block before touching the item, so a failure leaves the item ready for
// ordinary typesetting. On success the item owns the block. Any further field that typesetting
// changes would have to be added to Kept, Keep and here.
bool CShortTextTypesets::Give(const Kept& kept, CTextItem& item)
{
    HGLOBAL hBlock = GlobalAlloc(GHND, kept.nBlockBytes);
    if (hBlock == nullptr)
        return false;
    {
        CLockedCells cells(hBlock);
        if (!cells) {
            GlobalFree(hBlock);
            return false;
        }
        std::memcpy(cells.Get(), kept.cells.data(), kept.cells.size());
    }
    // The cells typed in go, as typesetting takes them.
    if (item.m_hText != nullptr)
        GlobalFree(item.m_hText);
    if (item.m_hOverflow != nullptr)
        GlobalFree(item.m_hOverflow);
    item.m_hOverflow = nullptr;
    item.m_nOverflowLen = 0;
    item.m_hText = hBlock;
    item.m_nTextLen = kept.nTextLen;
    item.m_nSelStart = kept.nSelStart;
    item.m_nSelEnd = kept.nSelEnd;
    item.m_nCaret = kept.nCaret;
    return true;
}

void CShortTextTypesets::Typeset(CTextItem& item, const RECT& rect)
{
    std::string key;
    if (!Key(item, rect, key)) {
        item.Typeset(rect);
        return;
    }
    // Held during item.Typeset as well, so that call must not come back here with a cacheable
    // item: the mutex is not recursive.
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (const auto it = m_kept.find(key); it != m_kept.end() && Give(it->second, item))
        return;
    item.Typeset(rect);
    Kept kept;
    if (!Keep(item, kept))
        return;
    // A full map is emptied as a whole, which bounds its size without tracking use.
    if (m_kept.size() >= kMaxKept)
        m_kept.clear();
    m_kept[key] = std::move(kept);
}

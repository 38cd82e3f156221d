#include "Dudoviza/text/glyphboundscache.h"

#include <functional>
#include <utility>

size_t GlyphBoundsKeyHash::operator()(const GlyphBoundsKey& key) const
{
    size_t h = std::hash<std::string>()(key.strFace);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(key.wCharSet);
    mix(key.wCode);
    mix(size_t(unsigned(key.nXSize)));
    mix(size_t(unsigned(key.nYSize)));
    return h;
}

CGlyphBoundsCache& CGlyphBoundsCache::Shared()
{
    static CGlyphBoundsCache cache;
    return cache;
}

void CGlyphBoundsCache::Run::Keep(const GlyphBoundsKey& key, Glyph* pGlyph)
{
    if (key.wCode >= kCodes)
        return;
    if (!Holds(key)) {
        glyphs.fill(nullptr);
        strFace = key.strFace;
        wCharSet = key.wCharSet;
        nXSize = key.nXSize;
        nYSize = key.nYSize;
        bValid = true;
    }
    glyphs[key.wCode] = pGlyph;
}

CGlyphBoundsCache::Glyph* CGlyphBoundsCache::Find(const GlyphBoundsKey& key)
{
    if (m_run.Holds(key))
        if (Glyph* pGlyph = m_run.glyphs[key.wCode])
            return pGlyph;
    const auto it = m_glyphs.find(key);
    if (it == m_glyphs.end())
        return nullptr;
    // The map's elements stay where they are until they are erased: the run may point at them.
    m_run.Keep(key, &it->second);
    return &it->second;
}

CGlyphBoundsCache::Glyph& CGlyphBoundsCache::Add(const GlyphBoundsKey& key, bool bOutline,
                                                 std::vector<CPLPoint>&& points)
{
    if (m_glyphs.size() >= kMaxGlyphs) {
        m_glyphs.clear();
        m_run.bValid = false;
    }
    Glyph& glyph = m_glyphs[key];
    glyph = Glyph();
    glyph.bOutline = bOutline;
    glyph.points = std::move(points);
    m_run.Keep(key, &glyph);
    return glyph;
}

bool CGlyphBoundsCache::FindPlaced(const Glyph& glyph, const Placement& placement, CFRect& rect)
{
    // The first word differs between most placements: the whole key is compared only when it
    // matches.
    for (const auto& [kept, bounds] : glyph.placed) {
        if (kept[0] != placement[0])
            continue;
        // Word by word in place: a call to compare the bytes costs more than the few words.
        size_t i = 1;
        while (i < kPlacementWords && kept[i] == placement[i])
            ++i;
        if (i == kPlacementWords) {
            rect = bounds;
            return true;
        }
    }
    return false;
}

void CGlyphBoundsCache::AddPlaced(Glyph& glyph, const Placement& placement, const CFRect& rect)
{
    if (glyph.placed.size() < kMaxPlacements) {
        glyph.placed.emplace_back(placement, rect);
        return;
    }
    glyph.placed[glyph.nNextPlaced] = {placement, rect};
    glyph.nNextPlaced = (glyph.nNextPlaced + 1) % kMaxPlacements;
}

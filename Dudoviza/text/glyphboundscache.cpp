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

CGlyphBoundsCache::Glyph* CGlyphBoundsCache::Find(const GlyphBoundsKey& key)
{
    const auto it = m_glyphs.find(key);
    return it != m_glyphs.end() ? &it->second : nullptr;
}

CGlyphBoundsCache::Glyph& CGlyphBoundsCache::Add(const GlyphBoundsKey& key, bool bOutline,
                                                 std::vector<CPLPoint>&& points)
{
    if (m_glyphs.size() >= kMaxGlyphs)
        m_glyphs.clear();
    Glyph& glyph = m_glyphs[key];
    glyph = Glyph();
    glyph.bOutline = bOutline;
    glyph.points = std::move(points);
    return glyph;
}

bool CGlyphBoundsCache::FindPlaced(const Glyph& glyph, const Placement& placement, CFRect& rect)
{
    // The first word differs between most placements: the whole key is compared only when it
    // matches.
    for (const auto& [kept, bounds] : glyph.placed) {
        if (kept[0] == placement[0] && kept == placement) {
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

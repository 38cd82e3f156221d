// The glyphs a text's curve bounds are measured from, kept across texts: each glyph's outline
// in points is read from the font once per face, character set, character and size, and the
// bounds it gives are kept for the few placements it is met in again (the characters under
// one barcode after another stand in the same few places). A placement is kept by every bit of
// the arithmetic that places the points, so a kept bounds is the one the points would give.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/text/textinklayouts.h"
#include "platform/core/types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// A glyph as a text's curves take it: the face's name, the character set it is asked in, the
// character, and the sizes (quarter points) that scale its outline.
struct GlyphBoundsKey {
    std::string strFace;
    WORD wCharSet = 0;
    WORD wCode = 0;
    int nXSize = 0;
    int nYSize = 0;

    bool operator==(const GlyphBoundsKey&) const = default;
};

struct GlyphBoundsKeyHash {
    size_t operator()(const GlyphBoundsKey& key) const;
};

class CGlyphBoundsCache {
public:
    // A placement's numbers as their bits: -0 and 0 place points differently.
    static constexpr size_t kPlacementWords = 17;
    using Placement = std::array<std::uint64_t, kPlacementWords>;

    struct Glyph {
        // FALSE where the face or the glyph gives no outline (a space): nothing is drawn.
        bool bOutline = false;
        // The outline in points, not yet placed, as the curves' walk makes them.
        std::vector<CPLPoint> points;
        std::vector<std::pair<Placement, CFRect>> placed;
        size_t nNextPlaced = 0;
    };

    // The one the process measures texts with. Callers hold Mutex() while they use it.
    static CGlyphBoundsCache& Shared();
    std::mutex& Mutex() { return m_mutex; }

    // The glyph kept for key, null when there is none yet.
    Glyph* Find(const GlyphBoundsKey& key);
    // Keeps the glyph read for key (its points moved in); a full cache is emptied first, so
    // references to glyphs found before do not outlive this call.
    Glyph& Add(const GlyphBoundsKey& key, bool bOutline, std::vector<CPLPoint>&& points);

    // The bounds kept for the glyph in this placement; FALSE when there are none.
    static bool FindPlaced(const Glyph& glyph, const Placement& placement, CFRect& rect);
    // Keeps them, the oldest of a full glyph's placements giving way.
    static void AddPlaced(Glyph& glyph, const Placement& placement, const CFRect& rect);

    // The inks of whole texts' characters by layout, measured from these glyphs; held with
    // Mutex() as the glyphs are.
    CTextInkLayouts& Layouts() { return m_layouts; }

    size_t GetCount() const { return m_glyphs.size(); }
    // Forgets every glyph and layout, so that the next measurement reads the fonts again.
    void Clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_glyphs.clear();
        m_run.bValid = false;
        m_layouts.Clear();
    }

    // Bounds of the cache: some thousand glyphs of some dozen points, a few placements each.
    static constexpr size_t kMaxGlyphs = 1024;
    static constexpr size_t kMaxPlacements = 16;

private:
    // The glyphs of the last face, character set and sizes found, by single-byte code: a text's
    // characters, and one barcode's after another's, are mostly of one face and size, and
    // finding each in the map hashes and compares its face's name.
    struct Run {
        static constexpr WORD kCodes = 256;
        std::string strFace;
        WORD wCharSet = 0;
        int nXSize = 0;
        int nYSize = 0;
        bool bValid = false;
        std::array<Glyph*, kCodes> glyphs{};

        bool Holds(const GlyphBoundsKey& key) const
        {
            return bValid && key.wCode < kCodes && key.wCharSet == wCharSet && key.nXSize == nXSize
                   && key.nYSize == nYSize && key.strFace == strFace;
        }
        void Keep(const GlyphBoundsKey& key, Glyph* pGlyph);
    };

    std::mutex m_mutex;
    std::unordered_map<GlyphBoundsKey, Glyph, GlyphBoundsKeyHash> m_glyphs;
    Run m_run;
    CTextInkLayouts m_layouts;
};

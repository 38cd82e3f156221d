// The ink of texts laid out alike, kept. Texts with the same line environment, transform and
// cells but for the codes of their characters (the digits of one barcode after another's,
// under the same places) have every character placed alike: each character's ink bounds
// there is kept by its code, and another text of a kept layout is measured with one look-up a
// character instead of a walk through faces, placements and glyphs.
//
// A layout is kept by every value the walk over a text reads: the font register's
// generation, the line environment's fields (their bytes; the gaps between them hold whatever
// the memory held and are left out), the transform's bits, and every cell whole but for the
// codes of the characters (their cells' places are compared). The characters are the cells
// the walk drew a glyph for; which cells those are follows from the rest.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/frect.h"
#include "outside/quillanrecords/lineenv.h"
#include "textengine/include/textcell.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CTextInkLayouts {
public:
    // What one character gives where it stands: no ink (a space), or the bounds of its ink.
    struct CharInk {
        bool bInk = false;
        CFRect rect;

        // Adds this ink to the union of the inks before it (bAny FALSE while there is none),
        // joined as the group of the curves joins its members.
        void JoinTo(bool& bAny, CFRect& joined) const
        {
            if (!bInk)
                return;
            if (bAny)
                joined.IncludeRect(rect);
            else
                joined = rect;
            bAny = true;
        }
    };
    // A character the walk met: its cell, its code and its ink.
    struct WalkedChar {
        int nCell = 0;
        WORD wCode = 0;
        CharInk ink;
    };

    // What a text is laid out by.
    struct Text {
        unsigned nGeneration = 0;
        const LINEENV* pEnv = nullptr;
        const CFMatrix* pMatrix = nullptr;
        const TEXT* pCells = nullptr;
        int nCells = 0;
    };

    // The union of the kept inks of the text's characters, joined in order as the walk joins
    // them (bAny FALSE when none has ink); FALSE when no kept layout is the text's or one of
    // its characters has no kept ink there yet.
    bool Join(const Text& text, bool& bAny, CFRect& rect) const;
    // Keeps the characters a walk over the text met, in order, in the text's layout (kept anew
    // when there is none yet, the oldest layout giving way when all places are taken). A text
    // of more than kMaxCells cells is not kept.
    void Keep(const Text& text, const std::vector<WalkedChar>& walked);

    size_t GetCount() const { return m_layouts.size(); }
    void Clear()
    {
        m_layouts.clear();
        m_nNext = 0;
    }

    // Layouts kept: a few kinds and sizes of barcode text at a time, of short texts only (a
    // long text is seldom measured again laid out alike, and its places would take room).
    static constexpr size_t kMaxLayouts = 16;
    static constexpr int kMaxCells = 64;
    // Codes kept by table: the single-byte ones. Others are walked every time.
    static constexpr size_t kCodes = 256;

private:
    struct Place {
        int nCell = 0;
        // Index + 1 into inks by code; 0 none kept yet.
        std::array<std::uint8_t, kCodes> index{};
        std::vector<CharInk> inks;
    };
    // The environment's field bytes, the gaps between them 0.
    using EnvBytes = std::array<unsigned char, sizeof(LINEENV)>;
    struct Layout {
        unsigned nGeneration = 0;
        EnvBytes env{};
        std::array<std::uint64_t, 6> matrix{};
        // The cells, the characters' codes set to 0.
        std::vector<TEXT> cells;
        std::vector<Place> places;
    };

    static std::array<std::uint64_t, 6> MatrixBits(const CFMatrix& matrix);
    static bool Matches(const Layout& layout, const Text& text);
    const Layout* Find(const Text& text) const;
    Layout& Make(const Text& text, const std::vector<WalkedChar>& walked);

    std::vector<Layout> m_layouts;
    size_t m_nNext = 0;
};

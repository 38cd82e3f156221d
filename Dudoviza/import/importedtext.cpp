/*
 * Turns one text record into a placed text object. The font name becomes a font code by a search
 * through the style tables, and the font matrix becomes sizes, rotation and slant. Both go, with
 * the colour, into command cells ahead of the characters, and the cells are copied into a global
 * memory block that the object keeps. The object is then typeset and measured before it is placed,
 * because the placement needs the text's height.
 */
#include "Dudoviza/import/importedpostscript.h"

#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/import/importedcolour.h"
#include "Dudoviza/import/importfileformat.h"
#include "outside/general/colorstruct.h"
#include "outside/general/messages.h"
#include "platform/core/debug.h"
#include "platform/core/globalmem.h"
#include "textengine/include/commands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <vector>

namespace {

constexpr const char* kTextNoMemory = "没有足够的内存";
// The font matrix is in text space of 1/1000 of the size.
constexpr double kFontMatrixScale = 1000.0;
constexpr double kPointsPerEngineUnit = 72.0 / 742.0;
// At most 30, so that a slant to the left, stored as 0-30, stays below the codes from 32 up that
// mean right.
constexpr double kMaxSlant = 30.0;
// A slant to the right is stored plus this.
constexpr int kSlantRightBase = 32;
// Cells besides the characters: font, second font, two colour cells, two sizes, slant,
// rotation, mark, paragraph end, and one to spare.
constexpr int kTextExtraCells = 11;
// A font code is library x 0x800 + id: library 2, id 5 gives 0x1005.
constexpr WORD kLibraryCode = 0x800;

bool NameIs(const char* pszRecord, size_t nMax, const std::string& name)
{
    return std::strlen(pszRecord) == name.size() && name.size() <= nMax && std::memcmp(pszRecord, name.data(), name.size()) == 0;
}

// The font command's value for a font name, and whether the second font is switched on.
struct ImportedFont {
    WORD wCode = 0;
    bool bSecondFont = true;
};

bool FindEnumeratedFont(const std::string& name, ImportedFont& font)
{
    for (int i = 0; i < CTextDefStyle::m_nFontStyles && i < int(CTextDefStyle::m_FontStyles.size()); ++i) {
        const STYLEREC& rec = CTextDefStyle::m_FontStyles[i];
        if (NameIs(rec.szPSName, sizeof rec.szPSName, name)) {
            font.wCode = rec.wId;
            return true;
        }
    }
    return false;
}

// Matches by prefix: a face name that begins the record's name is enough, so the first such entry
// in table order wins. An empty face name would match every font and is passed over.
bool FindLatinLibraryFont(const std::string& name, ImportedFont& font)
{
    for (int i = 0; i < CTextDefStyle::m_nLatinLibStyles; ++i) {
        const LATINSTYLEREC& rec = CTextDefStyle::m_LatinLibStyles[i];
        const size_t n = std::strlen(rec.szFaceName);
        if (n > 0 && name.compare(0, n, rec.szFaceName) == 0) {
            font.wCode = WORD(rec.nId + FONTLIB_LATINLIB * kLibraryCode);
            return true;
        }
    }
    return false;
}

// A hit here also switches the second font off, so the second font command gets the value 0.
bool FindStyleTableFont(const STYLEREC* pTable, int nCount, WORD wLibrary, const std::string& name, ImportedFont& font)
{
    for (int i = 0; i < nCount; ++i) {
        if (NameIs(pTable[i].szPSName, sizeof pTable[i].szPSName, name)) {
            font.wCode = WORD(pTable[i].wId + wLibrary * kLibraryCode);
            font.bSecondFont = false;
            return true;
        }
    }
    return false;
}

ImportedFont FindImportedFont(const std::string& name, const CString& strFallbackFont)
{
    ImportedFont font;
    // The first table that knows the name wins, and a search that fails leaves font untouched for
    // the next one.
    if (FindEnumeratedFont(name, font) || FindLatinLibraryFont(name, font) ||
        FindStyleTableFont(CTextDefStyle::m_ChineseStyles, CTextDefStyle::m_nChineseStyles, FONTLIB_CHINESE, name, font) ||
        FindStyleTableFont(CTextDefStyle::m_TradStyles, CTextDefStyle::m_nTradStyles, FONTLIB_CHINESEALT, name, font))
        return font;
    WORD wLibrary = FONTLIB_LATINLIB, wId = 0;
    VERIFY(CTextDefStyle::FindFont(TRUE, wLibrary, wId, strFallbackFont));
    font.wCode = WORD(wLibrary * kLibraryCode + wId);
    return font;
}

// The second font command: the bit of the first traditional typeface's id, as the font
// command's flags count them; a bit beyond the value's 16 gives none.
WORD SecondFontValue(bool bSecondFont)
{
    if (!bSecondFont || CTextDefStyle::m_nTradStyles < 1)
        return 0;
    const int nShift = CTextDefStyle::m_TradStyles[0].wId + FONTLIB_SHIFT;
    // Tested before shifting: from 16 up the bit would be lost in the WORD, and from 32 up the
    // shift itself is undefined.
    return nShift < 16 ? WORD(1u << nShift) : 0;
}

// Sizes (points) and angles (degrees) of the font matrix.
struct TextShape {
    double dXSize = 0, dYSize = 0;
    double dRotation = 0, dSlant = 0;
    double sx = 1, sy = 1; // the placement's scales: the mirrored case's
};

// Works on the images u and v of the two unit vectors, with the origin's image subtracted so that
// the translation drops out. For u = (12, 0) and v = (3, 12) the x size is 12, the y size 144 / 12
// = 12, the rotation 0 and the slant asin(3 / 12.37), about 14 degrees.
TextShape ShapeFromFontMatrix(const CFMatrix& f)
{
    const CFPoint o = f.TransformPoint(CFPoint(0, 0));
    const CFPoint p1 = f.TransformPoint(CFPoint(1, 0));
    const CFPoint p2 = f.TransformPoint(CFPoint(0, 1));
    const double ux = (p1.x - o.x) * kFontMatrixScale, uy = (p1.y - o.y) * kFontMatrixScale;
    const double vx = (p2.x - o.x) * kFontMatrixScale, vy = (p2.y - o.y) * kFontMatrixScale;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    TextShape shape;
    if (lu <= 0)
        return shape;
    shape.dXSize = lu;
    // The determinant over u's length is the height at right angles to the baseline, so a slant
    // does not lengthen it; it is negative when the matrix mirrors.
    shape.dYSize = (ux * vy - uy * vx) / lu;
    shape.dRotation = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
    if (shape.dRotation < 0)
        shape.dRotation += 360.0;
    // The cosine of the angle between u and v is the sine of v's lean from the upright. Rounding
    // can take it just past 1, where asin gives NaN, hence the clamp.
    if (lv > 0)
        shape.dSlant = std::asin(std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0)) * 180.0 / std::numbers::pi;
    shape.dSlant = std::clamp(shape.dSlant, -kMaxSlant, kMaxSlant);
    if (shape.dXSize < 0 || shape.dYSize < 0) {
        // Mirrored text: the sizes in engine units and the mirror in the placement.
        shape.sx = shape.dXSize < 0 ? -1.0 / kPointsPerEngineUnit : 1.0 / kPointsPerEngineUnit;
        // Size times scale keeps its value: a y size of -12 becomes about 1.16 with a scale of
        // about -10.31.
        shape.sy = shape.dYSize < 0 ? -1.0 / kPointsPerEngineUnit : 1.0 / kPointsPerEngineUnit;
        shape.dXSize = std::fabs(shape.dXSize * kPointsPerEngineUnit);
        shape.dYSize = std::fabs(shape.dYSize * kPointsPerEngineUnit);
    }
    return shape;
}

WORD ColourCell(BYTE hi, BYTE lo)
{
    return WORD(hi << 8 | lo);
}

std::vector<TEXT> TextCells(const ImportedText& text, const ImportedFont& font, const TextShape& shape)
{
    COLORSTRUCT colour;
    SetImportedColour(colour, text.colour);
    CMYKCOLOR cmyk;
    // The colour cells hold CMYK, so grey and RGB are converted here.
    GetColorCMYK(&colour, &cmyk);
    // The sizes come from the converted file's font matrix, which may hold any number.
    const int nSlant = shape.dSlant > 0 ? TruncToInt(shape.dSlant + kSlantRightBase) : TruncToInt(-shape.dSlant);
    // Sizes go in as quarters, cut to whole numbers: 12.3 is stored as 49. Nine cells stand here;
    // with the characters and the line end they must fit the capacity that kTextExtraCells allows
    // for.
    std::vector<TEXT> cells{
        {TC_FONT, font.wCode},
        {TC_FONT, SecondFontValue(font.bSecondFont)},
        {TC_TEXTCOLOR_CM, ColourCell(cmyk.c, cmyk.m)},
        {TC_TEXTCOLOR_YK, ColourCell(cmyk.y, cmyk.k)},
        {TC_XSIZE, WORD(TruncToInt(shape.dXSize * 4))},
        {TC_YSIZE, WORD(TruncToInt(shape.dYSize * 4))},
        {TC_SLANT, WORD(nSlant)},
        {TC_ROTATE, WORD(TruncToInt(shape.dRotation))},
        {TC_POSMARK, POSMARK_START},
    };
    const std::string& s = text.strText;
    for (size_t i = 0; i < s.size(); ++i) {
        const BYTE ch = BYTE(s[i]);
        // Two bytes share a cell when both have the top bit set: B0 A1 becomes 0xB0A1. Otherwise
        // the byte gets a cell of its own, as does a high byte at the end of the text.
        if ((ch & 0x80) && i + 1 < s.size() && (BYTE(s[i + 1]) & 0x80)) {
            cells.push_back({0, WORD(ch << 8 | BYTE(s[i + 1]))});
            ++i;
        } else {
            cells.push_back({0, ch});
        }
    }
    cells.push_back({TC_LINEEND, 0});
    return cells;
}

// nCapacity must be at least the number of cells, or the copy runs past the block. The item's
// handle is overwritten without being freed, so the item must not hold text yet.
bool SetCells(CTextItem& item, const std::vector<TEXT>& cells, int nCapacity)
{
    HGLOBAL hText = GlobalAlloc(GHND, sizeof(TEXT) * size_t(nCapacity));
    if (!hText)
        return false;
    {
        CLockedCells locked(hText);
        if (!locked) {
            GlobalFree(hText);
            return false;
        }
        std::copy(cells.begin(), cells.end(), locked.Get());
    }
    item.m_hText = hText;
    item.m_nTextLen = int(cells.size());
    return true;
}

// The text box's top-left corner sits at the text's position in the text matrix's space.
void PlaceText(CTextItem& item, const ImportedText& text, const TextShape& shape)
{
    const CFMatrix& t = text.textMatrix;
    CFMatrix inverse;
    t.GetInverse(inverse);
    // Taken back through the inverse because the product below applies the text matrix again. The
    // divisor is a double, so fractions of a point are kept.
    const CFPoint q = inverse.TransformPoint(CFPoint(text.nX / kImportUnitsPerPoint, text.nY / kImportUnitsPerPoint));
    const double cy = item.GetTextSize().cy;
    const CFMatrix place(shape.sx, 0, q.x, 0, shape.sy, cy * kPointsPerEngineUnit + q.y);
    const CFMatrix m = t * place;
    // The translation parts stand third and sixth in the argument list, not last.
    item.m_Matrix.SetMatrix(m.a, m.b, m.tx, m.c, m.d, m.ty);
    item.InvalidateBounds();
}

} // namespace

CTextItem* BuildImportedText(const ImportedText& text, const CString& strFallbackFont)
{
    if (text.strText.empty())
        return nullptr;
    CTextItem* pItem = new (std::nothrow) CTextItem;
    if (!pItem) {
        GShowMessage(kTextNoMemory);
        return nullptr;
    }
    const ImportedFont font = FindImportedFont(text.strFontName, strFallbackFont);
    const TextShape shape = ShapeFromFontMatrix(text.fontMatrix);
    const std::vector<TEXT> cells = TextCells(text, font, shape);
    // One cell a byte is enough, since a double-byte character takes one cell for its two bytes.
    if (!SetCells(*pItem, cells, int(text.strText.size()) + kTextExtraCells)) {
        // Still owned here: the caller gets null and adds nothing to its group.
        delete pItem;
        GShowMessage(kTextNoMemory);
        return nullptr;
    }
    pItem->Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    pItem->CalcTextExtent();
    PlaceText(*pItem, text, shape);
    return pItem;
}

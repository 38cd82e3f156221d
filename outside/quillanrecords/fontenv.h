// The character environment FONT and its parts: colours, outline, 3D effect, lines, the
// background shade and SIMPLEFONT, the font proper. The records are shared with the host
// program (one declaration for both sides), which keeps a SIMPLEFONT per text and copies whole
// environments; the text library's environment commands change them field by field.
//
// Packing: fields lie in the order declared, each at its stated width, with the compiler's
// natural alignment; only COLOR_ITEM has a form fixed outside the program (its bytes C, M, Y,
// K and the packed value the profile keeps) and is checked below. Units: sizes in quarter
// points, lengths in engine units of 1/742 inch, angles in degrees, ratios in 1/256.
//
// Copying: every record copies by plain assignment. The one resource a record may hold, the
// GDI object that the shade drawing caches in SHADETYPE, is never taken over by a copy, so
// temporary copies (saved and restored environments, the host's working copies) can be made
// and dropped freely. Copy records by assignment, never with memcpy.
#pragma once

#include "outside/quillanrecords/recordsapi.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"

struct TEXT;

// A CMYK colour; in a text it travels as two words, C<<8 | M and Y<<8 | K.
struct COLOR_ITEM {
    BYTE C = 0;
    BYTE M = 0;
    BYTE Y = 0;
    BYTE K = 255;

    WORD GetCM() const { return MAKEWORD(M, C); }
    WORD GetYK() const { return MAKEWORD(K, Y); }
    void SetCM(WORD w) { C = HIBYTE(w); M = LOBYTE(w); }
    void SetYK(WORD w) { Y = HIBYTE(w); K = LOBYTE(w); }
    // C<<24 | M<<16 | Y<<8 | K, the form kept in the profile.
    DWORD GetPacked() const { return (DWORD(C) << 24) | (DWORD(M) << 16) | (DWORD(Y) << 8) | K; }
    void SetPacked(DWORD dw) { C = BYTE(dw >> 24); M = BYTE(dw >> 16); Y = BYTE(dw >> 8); K = BYTE(dw); }

    bool operator==(const COLOR_ITEM&) const = default;
};
static_assert(sizeof(COLOR_ITEM) == 4, "COLOR_ITEM is four bytes C, M, Y, K");

// The edge stroke of characters.
class QUILLAN_RECORDS_API OUTLINE {
public:
    // Bits 0-14: width of a border band outside the outline; bit 15: the band is drawn.
    WORD m_wFlags = 0;
    // Outline width; 0 = no outline.
    WORD m_wWidth = 0;
    COLOR_ITEM m_FirstColor;   // the outline
    COLOR_ITEM m_SecondColor;  // the border band

    WORD GetFlags() const { return m_wFlags; }
    void SetFlags(WORD w) { m_wFlags = w; }
    BOOL HasBorder() const { return (m_wFlags & 0x8000) != 0; }
    void SetBorder(BOOL b) { m_wFlags = b ? (m_wFlags | 0x8000) : (m_wFlags & 0x7FFF); }
    void SetBorderWidth(WORD w) { m_wFlags = WORD((m_wFlags & 0x8000) | (w & 0x7FFF)); }
    WORD GetWidth() const { return m_wWidth; }
    void SetWidth(WORD w) { m_wWidth = w; }
    COLOR_ITEM GetFirstColor() const { return m_FirstColor; }
    void SetFirstColor(COLOR_ITEM c) { m_FirstColor = c; }
    COLOR_ITEM GetSecondColor() const { return m_SecondColor; }
    void SetSecondColor(COLOR_ITEM c) { m_SecondColor = c; }

    // Rebuilds the outline from the old one-cell command value (0x8A04).
    void ConvertFromOldOutline(WORD wOld);
    // 0 when the two outlines differ in anything an outline block carries.
    int IsTheSameOutline(const OUTLINE* pOther) const;
};

// The 3D effect.
class QUILLAN_RECORDS_API DIM_3 {
public:
    // 0 = none; bits 0-10 depth; bit 11 a single drop shadow; bits 12-13 direction (0 right
    // and down, 1 right and up, 2 left and down, 3 left and up); bit 14 one solid colour; bit
    // 15 the farthest layer not drawn in the third colour.
    WORD m_wMode = 0;
    COLOR_ITEM m_Color1;  // near end of the gradient, and the solid colour
    COLOR_ITEM m_Color2;  // far end of the gradient, and the drop shadow
    COLOR_ITEM m_Color3;  // farthest layer

    WORD GetMode() const { return m_wMode; }
    void SetMode(WORD w) { m_wMode = w; }
    void SetNoBackColor(BOOL b) { m_wMode = b ? (m_wMode | 0x8000) : (m_wMode & 0x7FFF); }
    void SetDepth(WORD w) { m_wMode = WORD((m_wMode & 0xF800) | (w & 0x07FF)); }
    void SetDirection(int nDir) { m_wMode = WORD((m_wMode & ~0x3000) | ((nDir & 3) << 12)); }
    void SetOneColor(BOOL b) { m_wMode = b ? (m_wMode | 0x4000) : (m_wMode & ~0x4000); }
    // Sets the shadow bit when asked; never clears it.
    void SetShadowOnly(BOOL b) { if (b) m_wMode |= 0x0800; }

    // Rebuilds the effect from the old one-cell command value (0x8A07).
    void ConvertFromOld3D(WORD wOld);
    // 0 when the two effects differ in anything a 3D block carries.
    int IsTheSame3D(const DIM_3* pOther) const;
};

// A line: the character frame and the added line of FONT, and the lines of tables.
class QUILLAN_RECORDS_API LINESTYLE {
public:
    LINESTYLE() = default;
    // A fancy-border line of the given pattern.
    explicit LINESTYLE(WORD wPattern) : m_byKind(3), m_byWidth(42), m_wPattern(wPattern) {}

    BYTE m_byKind = 1;      // line kind; 3 = fancy border pattern
    BYTE m_byWidth = 2;     // line width index
    WORD m_wPattern = 0;    // character frame: fancy pattern number or frame character
    WORD m_wParam[8] = {23085, 200, 400, 20, 40, 200, 0, 0};
    WORD m_wDoubleGap = 4;
    WORD m_wSecondGap = 4;
    BYTE m_byStyle = 1;
    BYTE m_byPosition = 0;  // added line: 1 top, 2 middle, 3 bottom, 4-6 slant kinds, else none
    WORD m_wExtra = 0;
    LONG m_lOffset = 0;     // distance of the line from its position
    COLOR_ITEM m_Color;

    BYTE GetKind() const { return m_byKind; }
    void SetKind(BYTE b) { m_byKind = b; }
    BYTE GetWidth() const { return m_byWidth; }
    void SetWidth(BYTE b) { m_byWidth = b; }
    WORD GetPattern() const { return m_wPattern; }
    void SetPattern(WORD w) { m_wPattern = w; }
    WORD GetDoubleGap() const { return m_wDoubleGap; }
    void SetDoubleGap(WORD w) { m_wDoubleGap = w; }
    BYTE GetPosition() const { return m_byPosition; }
    void SetPosition(BYTE b) { m_byPosition = b; }
    WORD GetExtraWord() const { return m_wExtra; }
    void SetExtraWord(WORD w) { m_wExtra = w; }
    LONG GetOffset() const { return m_lOffset; }
    void SetOffset(LONG l) { m_lOffset = l; }
    COLOR_ITEM GetColor() const { return m_Color; }
    void SetColor(COLOR_ITEM c) { m_Color = c; }
    void SetParam7(WORD w) { m_wParam[6] = w; }
    void SetParam8(WORD w) { m_wParam[7] = w; }
    WORD GetParam8() const { return m_wParam[7]; }
    void CopyKind(const LINESTYLE& other)
    {
        m_byKind = other.m_byKind;
        m_byWidth = other.m_byWidth;
        m_wPattern = other.m_wPattern;
    }
};

// A background shade. The shade drawing may cache the GDI object it built for the shade in
// the record; the record frees it when it goes. A copy never takes the cache over: it starts
// without one (and an assignment drops the target's own), so a bytewise-identical copy can
// never free the same object twice.
class QUILLAN_RECORDS_API SHADETYPE {
public:
    // Frees a cached object; the drawing code that caches one says how.
    using CACHEFREEPROC = void (*)(HANDLE hObject);

    SHADETYPE() = default;
    SHADETYPE(const SHADETYPE& other) { CopyShade(other); }
    SHADETYPE& operator=(const SHADETYPE& other)
    {
        // A walk over a text copies its font at every line: a copy that leaves the shade as
        // it was keeps the object cached for it, with the shade drawing's own data naming it,
        // rather than having it made again for every line.
        if (this != &other && !(m_hCache != nullptr && SameShade(other))) {
            FreeCache();
            CopyShade(other);
        }
        return *this;
    }
    ~SHADETYPE() { FreeCache(); }

    WORD m_wType = 0x9200;   // shade type (0x8A10); low 9 bits non-zero = a shade is set
    COLOR_ITEM m_Color1;
    COLOR_ITEM m_Color2 = m_Color1;
    DWORD m_dwExtra = 0;
    LONG m_lParam1 = 64;
    LONG m_lParam2 = 64;
    BYTE m_byPrivate[120] = {};  // the shade drawing's own data
    DWORD m_dwReserved = 0;
    WORD m_wLevel = 1;           // low 14 bits used
    LONG m_lLimit1 = -1;
    LONG m_lLimit2 = -1;

    WORD GetType() const { return m_wType; }
    void SetType(WORD w) { m_wType = w; }
    COLOR_ITEM GetColor1() const { return m_Color1; }
    void SetColor1(COLOR_ITEM c) { m_Color1 = c; }
    COLOR_ITEM GetColor2() const { return m_Color2; }
    void SetColor2(COLOR_ITEM c) { m_Color2 = c; }
    DWORD GetExtra() const { return m_dwExtra; }
    void SetExtra(DWORD dw) { m_dwExtra = dw; }
    void GetParams(LONG* pParam1, LONG* pParam2) const { *pParam1 = m_lParam1; *pParam2 = m_lParam2; }
    void SetParams(LONG lParam1, LONG lParam2) { m_lParam1 = lParam1; m_lParam2 = lParam2; }
    WORD GetLevel() const { return WORD(m_wLevel & 0x3FFF); }
    void SetLevel(WORD w) { m_wLevel = WORD((m_wLevel & 0xC000) | (w & 0x3FFF)); }
    // 1 when a shade is set: the low 9 bits of the type.
    int HasShade() const { return (m_wType & 0x01FF) != 0; }

    // Shade drawing (Quillan2, shadefill.cpp): fills the polygon of nCount points with the
    // shade, clipped to it. A gradient is laid out over pRect (the polygon's bounds when null)
    // and turned by the skew and rotation (degrees) about its centre, so that a turned box's
    // shade turns with it; a pattern does too when pRect is given, and is otherwise laid on the
    // device's pixels. pBound, hWnd and hRgn are taken
    // for hosts that pass them and are not used: the polygon alone bounds the fill. Returns 0
    // when nothing was drawn (no shade, no DC, fewer than three points).
    int PolyGradShade(HDC hdc, const RECT* pRect, const POINT* pPoints, int nCount, int nRotation, int nSkew,
                      const RECT* pBound, struct HWND__* hWnd, HRGN hRgn);

    // Copies the source shade into the target (text-support library, fontrecords.cpp). The
    // target takes no cache over (the source's cached object stays the source's alone) and
    // keeps its own only when the copy leaves its shade as it was.
    static void ShadeCopy(SHADETYPE* pTarget, const SHADETYPE* pSource);

    // The cached GDI object (0 when none). Setting one frees the one held before.
    HANDLE GetCache() const { return m_hCache; }
    void SetCache(HANDLE hObject, CACHEFREEPROC pfnFree)
    {
        FreeCache();
        m_hCache = hObject;
        m_pfnFreeCache = pfnFree;
    }
    void FreeCache()
    {
        if (m_hCache && m_pfnFreeCache)
            m_pfnFreeCache(m_hCache);
        m_hCache = nullptr;
        m_pfnFreeCache = nullptr;
    }

private:
    // Whether the other shade draws as this one: every field but the shade drawing's own data.
    bool SameShade(const SHADETYPE& other) const
    {
        return m_wType == other.m_wType && m_Color1 == other.m_Color1 && m_Color2 == other.m_Color2 &&
               m_dwExtra == other.m_dwExtra && m_lParam1 == other.m_lParam1 && m_lParam2 == other.m_lParam2 &&
               m_dwReserved == other.m_dwReserved && m_wLevel == other.m_wLevel && m_lLimit1 == other.m_lLimit1 &&
               m_lLimit2 == other.m_lLimit2;
    }
    void CopyShade(const SHADETYPE& other)
    {
        m_wType = other.m_wType;
        m_Color1 = other.m_Color1;
        m_Color2 = other.m_Color2;
        m_dwExtra = other.m_dwExtra;
        m_lParam1 = other.m_lParam1;
        m_lParam2 = other.m_lParam2;
        for (int i = 0; i < int(sizeof(m_byPrivate)); ++i)
            m_byPrivate[i] = other.m_byPrivate[i];
        m_dwReserved = other.m_dwReserved;
        m_wLevel = other.m_wLevel;
        m_lLimit1 = other.m_lLimit1;
        m_lLimit2 = other.m_lLimit2;
    }

    HANDLE m_hCache = nullptr;
    CACHEFREEPROC m_pfnFreeCache = nullptr;
};

// The font libraries a SIMPLEFONT keeps a font id for, and the mask of a library number.
constexpr int FONTLIB_COUNT = 32;
constexpr int FONTLIB_MASK = 0x1F;

// The font proper: one font id per font library, sizes, flags and the turn angle. A host
// keeps one per text.
class QUILLAN_RECORDS_API SIMPLEFONT {
public:
    SIMPLEFONT();

    // Bits 0-1 emphasis kinds 1 and 2; 2 superscript; 3 subscript; 5 upright single-byte
    // characters in vertical layout; 6-10 language; 11 added line; 12 background box; 13 box
    // with square corners; 14 box border line; 15 box closed at a line break.
    DWORD m_dwFlags;
    WORD m_wFontId[FONTLIB_COUNT];    // font id (0-2047) of each font library
    WORD m_wLibRatio[FONTLIB_COUNT];  // per library: baseline as 1/256 of the character height
    WORD m_wBaseRatio;      // baseline for horizontal layout, 1/256 of the height
    WORD m_wCentreRatio;    // centre line for vertical layout, 1/256 of the width
    SHORT m_nFontLib;       // font library in use (0-31)
    WORD m_wXSize;          // quarter points
    WORD m_wYSize;
    WORD m_wCharAngle;      // 0 or 90: the character is turned
    WORD m_wBoxAngle;       // corner angle of the background box, 0-90
    COLOR_ITEM m_BoxColor;  // border colour of the background box

    WORD GetFlagWord() const { return LOWORD(m_dwFlags); }
    void SetFlagWord(WORD w) { m_dwFlags = (m_dwFlags & 0xFFFF0000) | w; }
    BOOL GetEmphasis1() const { return GetFlag(0x0001); }
    void SetEmphasis1(BOOL b) { SetFlag(0x0001, b); }
    BOOL GetEmphasis2() const { return GetFlag(0x0002); }
    void SetEmphasis2(BOOL b) { SetFlag(0x0002, b); }
    BOOL IsSuperscript() const { return GetFlag(0x0004); }
    void SetSuperscript(BOOL b) { SetFlag(0x0004, b); }
    BOOL IsSubscript() const { return GetFlag(0x0008); }
    void SetSubscript(BOOL b) { SetFlag(0x0008, b); }
    BOOL GetUpright() const { return GetFlag(0x0020); }
    void SetUpright(BOOL b) { SetFlag(0x0020, b); }
    // The language travels as bits 8-12 of a value and is kept in five bits.
    WORD GetLanguage() const { return WORD(((m_dwFlags >> 6) & 0x1F) << 8); }
    void SetLanguage(WORD w) { m_dwFlags = (m_dwFlags & ~DWORD(0x07C0)) | (DWORD((w >> 8) & 0x1F) << 6); }
    BOOL GetAddLineFlag() const { return GetFlag(0x0800); }
    void SetAddLineFlag(BOOL b) { SetFlag(0x0800, b); }
    BOOL GetBoxFlag() const { return GetFlag(0x1000); }
    void SetBoxFlag(BOOL b) { SetFlag(0x1000, b); }
    BOOL GetBoxSquare() const { return GetFlag(0x2000); }
    void SetBoxSquare(BOOL b) { SetFlag(0x2000, b); }
    BOOL GetBoxLine() const { return GetFlag(0x4000); }
    void SetBoxLine(BOOL b) { SetFlag(0x4000, b); }
    BOOL GetBoxCloseAtSplit() const { return GetFlag(0x8000); }
    void SetBoxCloseAtSplit(BOOL b) { SetFlag(0x8000, b); }

    WORD GetLibFont(int nLib) const { return m_wFontId[nLib & FONTLIB_MASK]; }
    void SetLibFont(int nLib, WORD wId) { m_wFontId[nLib & FONTLIB_MASK] = wId; }
    WORD* GetFontIds() { return m_wFontId; }
    const WORD* GetFontIds() const { return m_wFontId; }
    int GetFontLib() const { return m_nFontLib; }
    void SetFontLib(int nLib) { m_nFontLib = SHORT(nLib); }
    WORD GetLibRatio() const { return m_wLibRatio[m_nFontLib & FONTLIB_MASK]; }
    WORD GetBaseRatio() const { return m_wBaseRatio; }
    WORD GetCentreRatio() const { return m_wCentreRatio; }
    WORD GetXSize() const { return m_wXSize; }
    void SetXSize(WORD w) { m_wXSize = w; }
    WORD GetYSize() const { return m_wYSize; }
    void SetYSize(WORD w) { m_wYSize = w; }
    WORD GetCharAngle() const { return m_wCharAngle; }
    void SetCharAngle(WORD w) { m_wCharAngle = w; }
    WORD GetBoxAngle() const { return m_wBoxAngle; }
    void SetBoxAngle(WORD w) { m_wBoxAngle = w; }
    COLOR_ITEM GetBoxColor() const { return m_BoxColor; }
    void SetBoxColor(COLOR_ITEM c) { m_BoxColor = c; }

private:
    BOOL GetFlag(DWORD bit) const { return (m_dwFlags & bit) != 0; }
    void SetFlag(DWORD bit, BOOL b) { m_dwFlags = b ? (m_dwFlags | bit) : (m_dwFlags & ~bit); }
};

// The character environment.
class QUILLAN_RECORDS_API FONT {
public:
    FONT();

    // 0 = none; bits 0-1 level minus 1, bit 2 thinner instead of thicker.
    WORD m_wWeight = 0;
    // 0 = none; bits 0-4 the angle in degrees, bit 5 the angle is negative.
    WORD m_wSlant = 0;
    // 0 = none; bits 0-8 the angle in degrees.
    WORD m_wRotate = 0;
    OUTLINE m_Outline;
    DIM_3 m_Dim3;
    // 0 = solid; bits 0-14 the fill pattern of the character body, bit 15 a solid contour.
    WORD m_wHollow = 0;
    // The pattern is the character frame; the other fields describe the added line.
    LINESTYLE m_Line;
    SHADETYPE m_Shade;
    SIMPLEFONT m_SimpleFont;
    // Distance between a character and its own frame.
    WORD m_wEdgeDistance = 0;

    WORD GetWeight() const { return m_wWeight; }
    void SetWeight(WORD w) { m_wWeight = w; }
    // Takes the two-bit level field (level minus 1).
    void SetWeightLevel(WORD w) { m_wWeight = WORD((m_wWeight & ~0x0003) | (w & 0x0003)); }
    void SetWeightThin(BOOL b) { m_wWeight = b ? (m_wWeight | 0x0004) : (m_wWeight & ~0x0004); }
    void SetWeightBit3(BOOL b) { m_wWeight = b ? (m_wWeight | 0x0008) : (m_wWeight & ~0x0008); }
    WORD GetSlant() const { return m_wSlant; }
    void SetSlant(WORD w) { m_wSlant = w; }
    void SetSlantAngle(WORD w) { m_wSlant = WORD((m_wSlant & ~0x001F) | (w & 0x001F)); }
    void SetSlantDirection(BOOL bNegative) { m_wSlant = bNegative ? (m_wSlant | 0x0020) : (m_wSlant & ~0x0020); }
    WORD GetRotate() const { return m_wRotate; }
    void SetRotate(WORD w) { m_wRotate = w; }
    void SetRotateAngle(WORD w) { m_wRotate = WORD((m_wRotate & ~0x01FF) | (w & 0x01FF)); }
    WORD GetHollow() const { return m_wHollow; }
    void SetHollow(WORD w) { m_wHollow = w; }
    void SetHollowContour(BOOL b) { m_wHollow = b ? (m_wHollow | 0x8000) : (m_wHollow & 0x7FFF); }
    void SetHollowPattern(WORD w) { m_wHollow = WORD((m_wHollow & 0x8000) | (w & 0x7FFF)); }
    WORD GetEdgeDistance() const { return m_wEdgeDistance; }
    void SetEdgeDistance(WORD w) { m_wEdgeDistance = w; }

    // 1 when any of hollow, rotation, 3D, slant, outline or weight is set.
    int VarFont() const;
    // 1 when the character carries its own frame (a frame pattern that is not the added line)
    // or its own shade (a shade that is not the background box).
    int HasCharFrame() const
    {
        if (m_Line.GetPattern() != 0 && !m_SimpleFont.GetAddLineFlag())
            return 1;
        if (m_Shade.HasShade() && !m_SimpleFont.GetBoxFlag())
            return 1;
        return 0;
    }
    // Reads the attribute block whose head pCell is (at index nIndex) into the record and
    // advances nIndex past it; returns the cells passed. nRemain is the number of cells from
    // the head to the end of the text: a block that claims more is damaged and only skipped.
    int VarFontCmt(const TEXT* pCell, int& nIndex, int nRemain);
    // 0 when the added lines differ in anything an added-line block carries.
    int IsTheSameStroke(const FONT* pOther) const;
    // 0 when the background boxes differ in anything a background-shade block carries.
    int IsTheSameBkShade(const FONT* pOther) const;
};

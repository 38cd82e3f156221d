// Text as curves: one filled path per character from the glyph outlines of the font file, placed
// at the character's typeset position on its line's baseline and carried by the item's transform.
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"

#include "outside/general/colorstruct.h"
#include "outside/util/glyphoutlinereader.h"
#include "textengine/include/envcommands.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int kPointsPerInchInt = 72;
constexpr int kEngineUnitsPerInchInt = 742;
constexpr double kQuarterPoint = 0.25;
constexpr double kRatioUnit = 256.0;
// The line record's cells after its first, which the walk steps over.
constexpr int kLineRecordTail = 3;
constexpr WORD kChineseCodeBit = 0x8000;
constexpr int kLibraryShift = 11;
constexpr WORD kFontIdMask = 0x7FF;
// The line attributes the curves take from the profile's default: all of them.
constexpr BYTE kLineAllAttributes = 3;
constexpr WORD kCurveSlantAngle = 0x1F;
constexpr WORD kCurveSlantNegative = 0x20;

// The faces and sizes of the walk, as the cells change them.
struct CurveState {
    CString strChinese = "SS";
    CString strLatin = "Arial";
    WORD wCharSet = 0;
    WORD wLibrary = 0;
    int nXSize = 0;
    int nYSize = 0;
    BYTE c = 0, m = 0, y = 0, k = 0;
    int nBaseline = 0;

    // The register knows the libraries a text's font commands name; the engine's own (its
    // symbol font) keep the faces as they are.
    void SetFont(WORD wLib, WORD wId)
    {
        wLibrary = wLib;
        if (wLib <= FONTLIB_LATINLIB)
            CTextDefStyle::GetFontFaceName(wCharSet, wLib, wId, strChinese, strLatin);
    }
};

int SignedSlant(WORD wSlant)
{
    const int angle = wSlant & kCurveSlantAngle;
    return (wSlant & kCurveSlantNegative) ? -angle : angle;
}

// The even-odd fill in the text colour, made once a colour: a text's glyphs share a few colours,
// and making the record (its screen colour worked out) costs more than copying it.
class TextFill {
public:
    void Fill(CPolyLine* pPath, const CurveState& s)
    {
        if (!m_bMade || s.c != m_c || s.m != m_m || s.y != m_y || s.k != m_k)
            Make(s);
        pPath->m_FillStruct.Copy(m_fill);
    }

private:
    void Make(const CurveState& s)
    {
        COLORSTRUCT colour;
        std::memset(static_cast<void*>(&colour), 0, sizeof(colour));
        colour.nModel = COLOR_MODEL_CMYK;
        colour.nValue[0] = s.c;
        colour.nValue[1] = s.m;
        colour.nValue[2] = s.y;
        colour.nValue[3] = s.k;
        // Set on a fresh record, as on a new path's own.
        m_fill = CFillStruct();
        m_fill.SetFill(colour.GetData(), FILL_EVENODD);
        m_c = s.c;
        m_m = s.m;
        m_y = s.y;
        m_k = s.k;
        m_bMade = true;
    }

    CFillStruct m_fill;
    BYTE m_c = 0, m_m = 0, m_y = 0, m_k = 0;
    bool m_bMade = false;
};

// Slant, whole-point placement, script shift and the item's transform, applied to each point
// as it is walked rather than in passes over the finished path: the same operations in the
// same order, so the same points, without walking the list four times.
class GlyphPlacement {
public:
    GlyphPlacement(const CurveState& s, const LINEENV& env, int x, const CFMatrix& matrix) : m_matrix(matrix)
    {
        if (const int slant = SignedSlant(env.GetSlant()); slant != 0) {
            m_bShear = true;
            m_shear.SetMatrix(1.0, -std::tan(slant * std::numbers::pi / 180.0), 0.0, 0.0, 1.0, 0.0);
        }
        m_dx = double(x * kPointsPerInchInt / kEngineUnitsPerInchInt);
        m_dy = double(-(s.nBaseline * kPointsPerInchInt) / kEngineUnitsPerInchInt);
        const SIMPLEFONT& sf = env.m_SimpleFont;
        const double ratio = sf.GetLibRatio() / kRatioUnit;
        const double size = s.nYSize * kQuarterPoint;
        if (sf.IsSuperscript()) {
            m_bScript = true;
            m_dScript = size * ratio;
        } else if (sf.IsSubscript()) {
            m_bScript = true;
            m_dScript = -size * (1.0 - ratio);
        }
    }
    CFPoint Place(CFPoint p) const
    {
        if (m_bShear)
            p = Transform(m_shear, p);
        p.x += m_dx;
        p.y += m_dy;
        if (m_bScript) {
            p.x += 0.0;
            p.y += m_dScript;
        }
        return Transform(m_matrix, p);
    }

private:
    // CFMatrix::TransformPoint's arithmetic, in the same order (so the same results), written
    // here where every point of every glyph passes rather than called across libraries.
    static CFPoint Transform(const CFMatrix& m, const CFPoint& p)
    {
        return CFPoint(m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty);
    }

    const CFMatrix& m_matrix;
    CFMatrix m_shear;
    bool m_bShear = false;
    bool m_bScript = false;
    double m_dx = 0.0, m_dy = 0.0, m_dScript = 0.0;
};

// The outline walked into a path in points: each figure closes on its last point when that is
// its start, else with a closing point at the current point.
class CurveSink : public CNativeOutlineSink {
public:
    CurveSink(CPolyLine* pPath, double sx, double sy, const GlyphPlacement* pPlace)
        : m_points(pPath->m_PointList), m_sx(sx), m_sy(sy), m_pPlace(pPlace)
    {
    }

    void BeginFigure(double x, double y) override
    {
        Close();
        m_start = At(x, y);
        Add(m_start, PL_MOVETO);
        m_current = m_start;
    }
    void LineTo(double x, double y) override
    {
        m_current = At(x, y);
        Add(m_current, PL_LINETO);
    }
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override
    {
        Add(At(x1, y1), PL_BEZIERTO);
        Add(At(x2, y2), PL_BEZIERTO);
        m_current = At(x3, y3);
        Add(m_current, PL_BEZIERTO);
    }
    void EndFigure() override {}
    // The closing test is made on the glyph's own points, before placement.
    void Close()
    {
        if (m_points.IsEmpty())
            return;
        if (IsSamePoint(m_last, m_start))
            m_points.GetTail().type = PL_CLOSEFIGURE;
        else
            Add(m_current, PL_CLOSEFIGURE);
    }

private:
    CFPoint At(double x, double y) const { return CFPoint(x * m_sx, y * m_sy); }
    void Add(const CFPoint& p, int type)
    {
        m_last = p;
        m_points.AddTail(CPLPoint(m_pPlace != nullptr ? m_pPlace->Place(p) : p, type));
    }

    CPLPointList& m_points;
    double m_sx, m_sy;
    const GlyphPlacement* m_pPlace;
    CFPoint m_start, m_current, m_last;
};

// The outline is walked from the font straight into the path; a text passes the same reader
// for all its glyphs. The points are placed by pPlace when one is given, else left in the
// glyph's own points.
CPolyLine* GlyphToCurveWith(CGlyphOutlineReader& reader, WORD wCharSet, WORD wCode, const CString& strFace,
                            int nXSize, int nYSize, const GlyphPlacement* pPlace)
{
    const UINT nEm = reader.FaceEm(wCharSet, strFace);
    if (nEm == 0)
        return nullptr;
    // Points per design unit: the sizes are quarter points.
    const double sx = nXSize * kQuarterPoint / nEm, sy = nYSize * kQuarterPoint / nEm;
    auto* pPath = new CPolyLine;
    CurveSink sink(pPath, sx, sy, pPlace);
    if (!reader.WalkOutline(wCharSet, wCode, strFace, sink)) {
        delete pPath;
        return nullptr;
    }
    sink.Close();
    if (pPath->m_PointList.IsEmpty()) {
        delete pPath;
        return nullptr;
    }
    return pPath;
}

} // namespace

CPolyLine* CTextItem::GlyphToCurve(WORD wCharSet, WORD wCode, const CString& strFace, int nXSize, int nYSize,
                                   BOOL /*bChinese*/)
{
    CGlyphOutlineReader reader;
    return GlyphToCurveWith(reader, wCharSet, wCode, strFace, nXSize, nYSize, nullptr);
}

CGItem* CTextItem::TurnIntoCurves()
{
    if (m_hText == nullptr || m_nTextLen <= 0)
        return nullptr;
    CLockedCells cells(m_hText);
    if (!cells)
        return nullptr;
    const SIMPLEFONT& start = m_LineEnv.m_SimpleFont;
    CurveState s;
    s.SetFont(WORD(start.GetFontLib()), start.GetLibFont(start.GetFontLib()));
    s.nXSize = start.GetXSize();
    s.nYSize = start.GetYSize();
    s.c = m_LineEnv.m_TextColor.C;
    s.m = m_LineEnv.m_TextColor.M;
    s.y = m_LineEnv.m_TextColor.Y;
    s.k = m_LineEnv.m_TextColor.K;
    LINEENV env = m_LineEnv;
    auto* pGroup = new CGroupItem;
    // One reader for the whole text: each face is set up once, not once a character.
    CGlyphOutlineReader reader;
    TextFill fill;
    // Glyphs are filled, not stroked: the profile's default line attributes with line width 0.
    CLineCharacter line;
    line.m_dWidth = 0.0;
    for (int p = 0; p < m_nTextLen; ++p) {
        if (p > 0)
            ScanLineEnv(cells.Get(), p - 1, p, &env, nullptr);
        const TEXT cell = cells[p];
        switch (cell.code) {
        case TC_FONT: s.SetFont(WORD(cell.value >> kLibraryShift), WORD(cell.value & kFontIdMask)); continue;
        case TC_XSIZE: s.nXSize = cell.value; continue;
        case TC_YSIZE: s.nYSize = cell.value; continue;
        case TC_TEXTCOLOR_CM:
            s.c = HIBYTE(cell.value);
            s.m = LOBYTE(cell.value);
            continue;
        case TC_TEXTCOLOR_YK:
            s.y = HIBYTE(cell.value);
            s.k = LOBYTE(cell.value);
            continue;
        case TC_LINERECORD:
            s.nBaseline = SHORT(cell.value);
            p += kLineRecordTail;
            continue;
        default: break;
        }
        if (!IsCharCell(cells.Get(), p))
            continue;
        const BOOL bChinese = (cell.value & kChineseCodeBit) != 0 && s.wLibrary != FONTLIB_LATINLIB;
        const GlyphPlacement place(s, env, SHORT(cell.code), m_Matrix);
        CPolyLine* pPath = GlyphToCurveWith(reader, s.wCharSet, cell.value,
                                            bChinese ? s.strChinese : s.strLatin, s.nXSize, s.nYSize, &place);
        if (pPath == nullptr)
            continue;
        fill.Fill(pPath, s);
        // What the group's SetLineCharacter gives every member (all attributes), given each
        // glyph as it is made, while its record is at hand, rather than in a second walk over
        // thousands of them.
        pPath->SetLineCharacter(line, kLineAllAttributes);
        pGroup->AddItem(CGExtItem(pPath));
    }
    if (pGroup->GetCount() == 0) {
        delete pGroup;
        return nullptr;
    }
    // The group's own record, as its SetLineCharacter leaves it: its first member's.
    pGroup->m_LineCharacter.Copy(pGroup->GetHead().m_pItem->m_LineCharacter);
    if (pGroup->GetCount() > 1)
        return pGroup;
    CGItem* pOnly = pGroup->GetHead().m_pItem;
    pGroup->DetachChildren();
    delete pGroup;
    return pOnly;
}

void CTextItem::GetPath(CPath& path)
{
    CGItem* pCurves = TurnIntoCurves();
    if (pCurves == nullptr)
        return;
    pCurves->GetPath(path);
    delete pCurves;
}

// Text as curves: one filled path per character from the glyph outlines of the font file, placed
// at the character's typeset position on its line's baseline and carried by the item's transform;
// and the bounds of those curves, walked through the same outlines and placement without making
// them.
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/pointbounds.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/text/glyphboundscache.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textinklayouts.h"
#include "Dudoviza/text/textitem.h"

#include "outside/general/colorstruct.h"
#include "Dudoviza/textps/glyphoutlinereader.h"
#include "textengine/include/envcommands.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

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
// Room for the points of an ordinary glyph, so that a text's walk seldom grows its vector.
constexpr size_t kGlyphPointsRoom = 256;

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
    // Every number Place works with, as its bits: two placements with the same key place every
    // point alike, to the bit.
    CGlyphBoundsCache::Placement Key() const
    {
        const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
        // The numbers that differ most between placements first, so that a comparison ends
        // early.
        return {bits(m_dx),
                bits(m_matrix.tx),
                bits(m_matrix.ty),
                bits(m_dy),
                std::uint64_t(m_bShear),
                bits(m_shear.a),
                bits(m_shear.b),
                bits(m_shear.tx),
                bits(m_shear.c),
                bits(m_shear.d),
                bits(m_shear.ty),
                std::uint64_t(m_bScript),
                bits(m_dScript),
                bits(m_matrix.a),
                bits(m_matrix.b),
                bits(m_matrix.c),
                bits(m_matrix.d)};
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

// Where a glyph's points go: a path's point list, or a vector reused glyph after glyph when
// only their bounds are wanted.
void AppendPoint(CPLPointList& points, const CPLPoint& p)
{
    points.AddTail(p);
}
void AppendPoint(std::vector<CPLPoint>& points, const CPLPoint& p)
{
    points.push_back(p);
}
CPLPoint& TailPoint(CPLPointList& points)
{
    return points.GetTail();
}
CPLPoint& TailPoint(std::vector<CPLPoint>& points)
{
    return points.back();
}
bool HasPoints(const CPLPointList& points)
{
    return !points.IsEmpty();
}
bool HasPoints(const std::vector<CPLPoint>& points)
{
    return !points.empty();
}

// The outline walked into typed points, in points: each figure closes on its last point when
// that is its start, else with a closing point at the current point.
template <class Points>
class CurveSink : public CNativeOutlineSink {
public:
    CurveSink(Points& points, double sx, double sy, const GlyphPlacement* pPlace)
        : m_points(points), m_sx(sx), m_sy(sy), m_pPlace(pPlace)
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
        if (!HasPoints(m_points))
            return;
        if (IsSamePoint(m_last, m_start))
            TailPoint(m_points).type = PL_CLOSEFIGURE;
        else
            Add(m_current, PL_CLOSEFIGURE);
    }

private:
    CFPoint At(double x, double y) const { return CFPoint(x * m_sx, y * m_sy); }
    void Add(const CFPoint& p, int type)
    {
        m_last = p;
        AppendPoint(m_points, CPLPoint(m_pPlace != nullptr ? m_pPlace->Place(p) : p, type));
    }

    Points& m_points;
    double m_sx, m_sy;
    const GlyphPlacement* m_pPlace;
    CFPoint m_start, m_current, m_last;
};

// The outline of wCode walked from the font straight into points (added to those there); a
// text passes the same reader for all its glyphs. The points are placed by pPlace when one is
// given, else left in the glyph's own points. FALSE when the face or the glyph gives none.
template <class Points>
bool WalkGlyphInto(CGlyphOutlineReader& reader, WORD wCharSet, WORD wCode, const CString& strFace, int nXSize,
                   int nYSize, const GlyphPlacement* pPlace, Points& points)
{
    const UINT nEm = reader.FaceEm(wCharSet, strFace);
    if (nEm == 0)
        return false;
    // Points per design unit: the sizes are quarter points.
    const double sx = nXSize * kQuarterPoint / nEm, sy = nYSize * kQuarterPoint / nEm;
    CurveSink<Points> sink(points, sx, sy, pPlace);
    if (!reader.WalkOutline(wCharSet, wCode, strFace, sink))
        return false;
    sink.Close();
    return HasPoints(points);
}

CPolyLine* GlyphToCurveWith(CGlyphOutlineReader& reader, WORD wCharSet, WORD wCode, const CString& strFace,
                            int nXSize, int nYSize, const GlyphPlacement* pPlace)
{
    auto pPath = std::make_unique<CPolyLine>();
    if (!WalkGlyphInto(reader, wCharSet, wCode, strFace, nXSize, nYSize, pPlace, pPath->m_PointList))
        return nullptr;
    return pPath.release();
}

// The text's characters in order, each with the state it is drawn in (face, sizes, colour,
// baseline), its placement and its face: fn(state, placement, code, face, cell index), over
// the text's cells, locked by the caller.
template <class Fn>
void WalkCurveCells(const CTextItem& item, const TEXT* cells, Fn&& fn)
{
    const SIMPLEFONT& start = item.m_LineEnv.m_SimpleFont;
    CurveState s;
    s.SetFont(WORD(start.GetFontLib()), start.GetLibFont(start.GetFontLib()));
    s.nXSize = start.GetXSize();
    s.nYSize = start.GetYSize();
    s.c = item.m_LineEnv.m_TextColor.C;
    s.m = item.m_LineEnv.m_TextColor.M;
    s.y = item.m_LineEnv.m_TextColor.Y;
    s.k = item.m_LineEnv.m_TextColor.K;
    LINEENV env = item.m_LineEnv;
    for (int p = 0; p < item.m_nTextLen; ++p) {
        // Only a command changes the environment: a character cell is not scanned.
        if (p > 0 && IsCmt(cells[p - 1].code))
            ScanLineEnv(cells, p - 1, p, &env, nullptr);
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
        if (!item.IsCharCell(cells, p))
            continue;
        const BOOL bChinese = (cell.value & kChineseCodeBit) != 0 && s.wLibrary != FONTLIB_LATINLIB;
        const GlyphPlacement place(s, env, SHORT(cell.code), item.m_Matrix);
        fn(s, place, cell.value, bChinese ? s.strChinese : s.strLatin, p);
    }
}

// As WalkCurveCells, locking the text's cells; FALSE without cells.
template <class Fn>
bool WalkCurveCharacters(const CTextItem& item, Fn&& fn)
{
    if (item.m_hText == nullptr || item.m_nTextLen <= 0)
        return false;
    CLockedCells cells(item.m_hText);
    if (!cells)
        return false;
    WalkCurveCells(item, cells.Get(), fn);
    return true;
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
    auto pGroup = std::make_unique<CGroupItem>();
    // One reader for the whole text: each face is set up once, not once a character.
    CGlyphOutlineReader reader;
    TextFill fill;
    // Glyphs are filled, not stroked: the profile's default line attributes with line width 0.
    CLineCharacter line;
    line.m_dWidth = 0.0;
    WalkCurveCharacters(*this, [&](const CurveState& s, const GlyphPlacement& place, WORD wCode,
                                   const CString& strFace, int /*nCell*/) {
        CPolyLine* pPath = GlyphToCurveWith(reader, s.wCharSet, wCode, strFace, s.nXSize, s.nYSize, &place);
        if (pPath == nullptr)
            return;
        fill.Fill(pPath, s);
        // What the group's SetLineCharacter gives every member (all attributes), given each
        // glyph as it is made, while its record is at hand, rather than in a second walk over
        // thousands of them.
        pPath->SetLineCharacter(line, kLineAllAttributes);
        pGroup->AddItem(CGExtItem(pPath));
    });
    if (pGroup->GetCount() == 0)
        return nullptr;
    // The group's own record, as its SetLineCharacter leaves it: its first member's.
    pGroup->m_LineCharacter.Copy(pGroup->GetHead().m_pItem->m_LineCharacter);
    if (pGroup->GetCount() > 1)
        return pGroup.release();
    CGItem* pOnly = pGroup->GetHead().m_pItem;
    pGroup->DetachChildren();
    return pOnly;
}

namespace {

// Every glyph's bounds where the text places it, from the kept glyphs and placements, in
// order: ink(cell index, code, its ink). The caller holds the cache's lock and the cells;
// readerFor() gives the reader for a glyph not kept yet.
template <class ReaderFor, class Ink>
void WalkGlyphBounds(const CTextItem& item, const TEXT* cells, CGlyphBoundsCache& cache, ReaderFor& readerFor, Ink&& ink)
{
    // Every side comes out exact: a glyph's bounds are worked out whole, once for each
    // placement it is met in, and kept.
    std::vector<CPLPoint> placed;
    // One key for the walk: the face's name is copied only when it changes, not per glyph.
    GlyphBoundsKey key;
    WalkCurveCells(item, cells, [&](const CurveState& s, const GlyphPlacement& place, WORD wCode,
                                    const CString& strFace, int nCell) {
        if (key.strFace != strFace.str())
            key.strFace = strFace.str();
        key.wCharSet = s.wCharSet;
        key.wCode = wCode;
        key.nXSize = s.nXSize;
        key.nYSize = s.nYSize;
        CGlyphBoundsCache::Glyph* pGlyph = cache.Find(key);
        if (pGlyph == nullptr) {
            std::vector<CPLPoint> points;
            points.reserve(kGlyphPointsRoom);
            const bool bOutline =
                WalkGlyphInto(readerFor(), s.wCharSet, wCode, strFace, s.nXSize, s.nYSize, nullptr, points);
            if (!bOutline)
                points.clear();
            points.shrink_to_fit();
            pGlyph = &cache.Add(key, bOutline, std::move(points));
        }
        CTextInkLayouts::CharInk glyph;
        if (pGlyph->bOutline) {
            glyph.bInk = true;
            const CGlyphBoundsCache::Placement placement = place.Key();
            if (!CGlyphBoundsCache::FindPlaced(*pGlyph, placement, glyph.rect)) {
                // The points the walk would have placed as it went: the same arithmetic on each.
                placed.clear();
                for (const CPLPoint& p : pGlyph->points)
                    placed.emplace_back(place.Place(p), p.type);
                CPathPointBounds bounds;
                VisitPathItemPoints(placed, bounds);
                glyph.rect = bounds.Rect();
                CGlyphBoundsCache::AddPlaced(*pGlyph, placement, glyph.rect);
            }
        }
        ink(nCell, wCode, glyph);
    });
}

// The bounds of the text's curves from the kept glyphs and placements; readerFor() gives the
// reader for a glyph not kept yet.
template <class ReaderFor>
BOOL CurvesBoundsOf(const CTextItem& item, CFRect& rect, ReaderFor&& readerFor)
{
    if (item.m_hText == nullptr || item.m_nTextLen <= 0)
        return FALSE;
    CGlyphBoundsCache& cache = CGlyphBoundsCache::Shared();
    const std::lock_guard<std::mutex> lock(cache.Mutex());
    CLockedCells cells(item.m_hText);
    if (!cells)
        return FALSE;
    const CTextInkLayouts::Text text{CTextDefStyle::GetFontGeneration(), &item.m_LineEnv, &item.m_Matrix, cells.Get(),
                                     item.m_nTextLen};
    bool bAny = false;
    CFRect joined;
    // A text laid out as one measured before: its characters' inks are kept there.
    if (!cache.Layouts().Join(text, bAny, joined)) {
        bAny = false;
        std::vector<CTextInkLayouts::WalkedChar> walked;
        WalkGlyphBounds(item, cells.Get(), cache, readerFor, [&](int nCell, WORD wCode, const CTextInkLayouts::CharInk& ink) {
            walked.push_back({nCell, wCode, ink});
            ink.JoinTo(bAny, joined);
        });
        cache.Layouts().Keep(text, walked);
    }
    if (!bAny)
        return FALSE;
    rect = joined;
    return TRUE;
}

} // namespace

BOOL CTextItem::GetCurvesBounds(CFRect& rect)
{
    std::unique_ptr<CGlyphOutlineReader> pReader;
    return GetCurvesBounds(rect, pReader, CURVESIDE_ALL);
}

BOOL CTextItem::GetCurvesBounds(CFRect& rect, CGlyphOutlineReader& reader, int /*nSides*/)
{
    return CurvesBoundsOf(*this, rect, [&reader]() -> CGlyphOutlineReader& { return reader; });
}

BOOL CTextItem::GetCurvesBounds(CFRect& rect, std::unique_ptr<CGlyphOutlineReader>& pReader, int /*nSides*/)
{
    return CurvesBoundsOf(*this, rect, [&pReader]() -> CGlyphOutlineReader& {
        if (pReader == nullptr)
            pReader = std::make_unique<CGlyphOutlineReader>();
        return *pReader;
    });
}

CFRect CTextItem::GetInkBounds()
{
    CFRect bounds = GetBoundRect(FALSE);
    CFRect glyphs;
    if (GetCurvesBounds(glyphs)) {
        // The curves are stroked as the text is.
        const double half = m_LineCharacter.m_dWidth / 2.0;
        glyphs.InflateRect(half, half);
        bounds.IncludeRect(glyphs);
    }
    return bounds;
}

void CTextItem::GetPath(CPath& path)
{
    CGItem* pCurves = TurnIntoCurves();
    if (pCurves == nullptr)
        return;
    pCurves->GetPath(path);
    delete pCurves;
}

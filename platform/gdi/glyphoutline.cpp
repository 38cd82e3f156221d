#include "platform/gdi/glyphoutline.h"

#include "platform/core/textcodec.h"
#include "platform/gdi/dcaccess.h"
#include "platform/gdi/fontcatalog.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

using namespace platform::gdi;

namespace {

// The Windows Latin code page's characters at 0x80-0x9F; the rest of the page is Latin-1.
constexpr char32_t kLatinPageHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
constexpr char32_t kSymbolArea = 0xF000;
constexpr double kFixedOne = 65536.0;
// The code a character of the symbol area is kept under, apart from the same byte read as text.
constexpr UINT kSymbolCodeKey = 0x80000000u;

// The walk of an outline as a sink is handed it, kept to be handed on again.
class RecordedWalk final : public CGlyphOutlineSink {
public:
    void BeginFigure(double x, double y) override { Add(Step::Begin, {x, y}); }
    void LineTo(double x, double y) override { Add(Step::Line, {x, y}); }
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override
    {
        Add(Step::Curve, {x1, y1, x2, y2, x3, y3});
    }
    void EndFigure() override { m_steps.push_back(Step::End); }

    void Replay(CGlyphOutlineSink& sink) const
    {
        const double* v = m_values.data();
        for (const Step step : m_steps) {
            switch (step) {
            case Step::Begin:
                sink.BeginFigure(v[0], v[1]);
                v += 2;
                break;
            case Step::Line:
                sink.LineTo(v[0], v[1]);
                v += 2;
                break;
            case Step::Curve:
                sink.CurveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
                v += 6;
                break;
            case Step::End: sink.EndFigure(); break;
            }
        }
    }

private:
    enum class Step : BYTE { Begin, Line, Curve, End };
    void Add(Step step, std::initializer_list<double> values)
    {
        m_steps.push_back(step);
        m_values.insert(m_values.end(), values);
    }
    std::vector<Step> m_steps;
    std::vector<double> m_values;
};

// A glyph as FreeType decodes it: its outline in design units, unhinted, and its measures.
// Kept with its face, a glyph met again is not decoded again (a CFF glyph's charstring is a
// program to run); the outline is scaled afresh by every caller, so its size does not matter.
class DecodedGlyph {
public:
    // Decodes the glyph now loaded into the face's slot.
    explicit DecodedGlyph(FT_Face face)
    {
        const FT_GlyphSlot slot = face->glyph;
        m_metrics = slot->metrics;
        m_nAdvanceX = slot->advance.x;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points <= 0)
            return;
        const FT_Outline& o = slot->outline;
        m_points.assign(o.points, o.points + o.n_points);
        m_tags.assign(o.tags, o.tags + o.n_points);
        m_contours.assign(o.contours, o.contours + std::max(0, int(o.n_contours)));
        m_nFlags = o.flags;
    }
    // The outline, over the glyph's own arrays; no points for a glyph without one.
    FT_Outline Outline() const
    {
        FT_Outline o{};
        o.n_contours = static_cast<decltype(o.n_contours)>(m_contours.size());
        o.n_points = static_cast<decltype(o.n_points)>(m_points.size());
        o.points = const_cast<FT_Vector*>(m_points.data());
        o.tags = const_cast<Tag*>(m_tags.data());
        o.contours = const_cast<ContourEnd*>(m_contours.data());
        o.flags = m_nFlags;
        return o;
    }
    bool HasOutline() const { return !m_points.empty(); }
    // Whether the outline can be given as GDI's records at all (its tags make sense), found
    // once when it is decoded.
    bool IsWritable() const { return m_bWritable; }
    void SetWritable(bool b) { m_bWritable = b; }
    // The walk at one device unit a design unit without a turn, the form text turned into
    // curves reads every glyph in; null until kept.
    const RecordedWalk* UnitWalk() const { return m_pUnitWalk.get(); }
    void KeepUnitWalk(std::unique_ptr<RecordedWalk> pWalk) { m_pUnitWalk = std::move(pWalk); }
    const FT_Glyph_Metrics& Metrics() const { return m_metrics; }
    FT_Pos AdvanceX() const { return m_nAdvanceX; }

private:
    using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;
    using ContourEnd = std::remove_pointer_t<decltype(FT_Outline::contours)>;
    std::vector<FT_Vector> m_points;
    std::vector<Tag> m_tags;
    std::vector<ContourEnd> m_contours;
    int m_nFlags = 0;
    bool m_bWritable = false;
    std::unique_ptr<RecordedWalk> m_pUnitWalk;
    FT_Glyph_Metrics m_metrics{};
    FT_Pos m_nAdvanceX = 0;
};

// An open face with what has been read from it: the glyph indices of the character codes asked
// for and the glyphs decoded, each found again by a hash look-up. Freed with the face.
struct OpenFace {
    FT_Face face = nullptr;
    std::unordered_map<UINT, FT_UInt> indices;
    // Null where FreeType could not load the glyph, so that it is not tried again.
    std::unordered_map<FT_UInt, std::unique_ptr<DecodedGlyph>> glyphs;
};

// Faces opened once for the thread and kept: text turned into outlines asks for the same few
// faces glyph after glyph, and resolving a name through fontconfig or opening a file costs far
// more than reading a glyph.
class GlyphFaces {
public:
    ~GlyphFaces()
    {
        for (auto& [key, open] : m_faces)
            if (open.face)
                FT_Done_Face(open.face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    // The face GDI would realize for the logical font, with its catalog record; null when none.
    // A text asks for the same face glyph after glyph, so the last answer is kept and a repeat
    // costs a name comparison, not a look-up.
    OpenFace* Find(const LOGFONT& lf, const SYSTEMFONT*& pFont)
    {
        if (m_pLastFont != nullptr && int(lf.lfCharSet) == m_nLastCharSet
            && std::strncmp(lf.lfFaceName, m_strLastName.c_str(), LF_FACESIZE) == 0) {
            pFont = m_pLastFont;
            return m_pLastFace;
        }
        const auto nameKey = std::make_pair(std::string(lf.lfFaceName), int(lf.lfCharSet));
        auto resolved = m_resolved.find(nameKey);
        if (resolved == m_resolved.end()) {
            SYSTEMFONT found;
            if (!ResolveLogFont(lf, found))
                found.strFile.Empty();
            resolved = m_resolved.emplace(nameKey, found).first;
        }
        pFont = &resolved->second;
        OpenFace* pFace = Open(resolved->second);
        // Map nodes stay where they are, so the kept record is valid while the faces live.
        m_strLastName = nameKey.first;
        m_nLastCharSet = nameKey.second;
        m_pLastFont = pFont;
        m_pLastFace = pFace;
        return pFace;
    }
    // The bytes of the outline being written, kept so that each glyph reuses the memory.
    std::vector<BYTE>& OutlineBytes() { return m_outline; }

private:
    // The file's face, opened on first use; null when it cannot be opened or has no outlines.
    OpenFace* Open(const SYSTEMFONT& font)
    {
        if (font.strFile.IsEmpty())
            return nullptr;
        const auto fileKey = std::make_pair(font.strFile.str(), font.nFaceIndex);
        auto it = m_faces.find(fileKey);
        if (it == m_faces.end()) {
            FT_Face face = nullptr;
            if ((m_library != nullptr || FT_Init_FreeType(&m_library) == 0)
                && FT_New_Face(m_library, font.strFile, font.nFaceIndex, &face) != 0)
                face = nullptr;
            if (face != nullptr && !FT_IS_SCALABLE(face)) {
                FT_Done_Face(face);
                face = nullptr;
            }
            it = m_faces.try_emplace(fileKey).first;
            it->second.face = face;
        }
        return it->second.face != nullptr ? &it->second : nullptr;
    }

    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, SYSTEMFONT> m_resolved;
    std::map<std::pair<std::string, int>, OpenFace> m_faces;
    std::string m_strLastName;
    int m_nLastCharSet = 0;
    const SYSTEMFONT* m_pLastFont = nullptr;
    OpenFace* m_pLastFace = nullptr;
    std::vector<BYTE> m_outline;
};

GlyphFaces& Faces()
{
    thread_local GlyphFaces faces;
    return faces;
}

// The DC's font as a face with its scales from design units to device units along x and y.
struct ScaledFace {
    OpenFace* pOpen = nullptr;
    FT_Face face = nullptr;
    const SYSTEMFONT* pFont = nullptr;
    LOGFONT lf;
    double sx = 1.0, sy = 1.0;
};

bool ScaleOf(DeviceContext* p, ScaledFace& f)
{
    const auto* pFont = p->m_state.font.as<FontObject>();
    if (pFont == nullptr)
        return false;
    f.lf = pFont->lf;
    f.pOpen = Faces().Find(f.lf, f.pFont);
    if (f.pOpen == nullptr)
        return false;
    f.face = f.pOpen->face;
    const double mx = std::fabs(p->m_state.mapping.ScaleX()), my = std::fabs(p->m_state.mapping.ScaleY());
    const double upem = f.face->units_per_EM > 0 ? f.face->units_per_EM : 1000.0;
    double em;
    if (f.lf.lfHeight < 0)
        em = -f.lf.lfHeight * my;
    else
        em = EmPixelsOfHeight(*f.pFont, int(std::lround(f.lf.lfHeight * my)));
    f.sy = em / upem;
    f.sx = f.sy;
    if (f.lf.lfWidth != 0) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
        const double average = os2 != nullptr && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2.0;
        f.sx = std::fabs(double(f.lf.lfWidth)) * mx / average;
    }
    return true;
}

char32_t UnicodeOf(UINT uChar)
{
    if (uChar > 0xFF) {
        const char gb[2] = {char(uChar >> 8), char(uChar & 0xFF)};
        const std::string utf8 = platform::Utf8FromGb18030(std::string_view(gb, 2));
        // One character of up to four UTF-8 bytes.
        const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
        if (utf8.empty())
            return 0;
        if (s[0] < 0x80)
            return s[0];
        const int n = s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : 2;
        if (int(utf8.size()) < n)
            return 0;
        char32_t c = s[0] & (0x7F >> n);
        for (int i = 1; i < n; ++i)
            c = (c << 6) | (s[i] & 0x3F);
        return c;
    }
    if (uChar >= 0x80 && uChar < 0xA0)
        return kLatinPageHigh[uChar - 0x80];
    return uChar;
}

FT_UInt LookUpGlyphIndex(const ScaledFace& f, UINT uChar)
{
    if (f.pFont->byCharSet == FONTCHARSET_SYMBOL && uChar <= 0xFF) {
        if (FT_Select_Charmap(f.face, FT_ENCODING_MS_SYMBOL) == 0) {
            const FT_UInt g = FT_Get_Char_Index(f.face, kSymbolArea | uChar);
            FT_Select_Charmap(f.face, FT_ENCODING_UNICODE);
            if (g != 0)
                return g;
        }
    }
    const char32_t c = UnicodeOf(uChar);
    return c != 0 ? FT_Get_Char_Index(f.face, FT_ULong(c)) : 0;
}

// The glyph index of a code, looked up once a face (a double-byte code's conversion to
// Unicode costs more than the rest of a cached glyph).
FT_UInt GlyphIndexOf(const ScaledFace& f, UINT uChar)
{
    const bool bSymbol = f.pFont->byCharSet == FONTCHARSET_SYMBOL && uChar <= 0xFF;
    const UINT key = bSymbol ? (uChar | kSymbolCodeKey) : uChar;
    auto [it, bNew] = f.pOpen->indices.try_emplace(key, 0);
    if (bNew)
        it->second = LookUpGlyphIndex(f, uChar);
    return it->second;
}

// Rounds half away from zero, as llround does, without the library call: the outline's every
// coordinate passes here. The difference to the truncated value is exact in doubles.
long long RoundHalfAway(double v)
{
    long long whole = static_cast<long long>(v);
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}

FIXED ToFixed(double v)
{
    const long long whole = RoundHalfAway(v * kFixedOne);
    FIXED f;
    f.value = SHORT(whole >> 16);
    f.fract = WORD(whole & 0xFFFF);
    return f;
}

double FromFixed(FIXED f)
{
    return f.value + f.fract / kFixedOne;
}

// A point in design units; an implied start between two off-curve points may lie halfway.
struct DesignPoint {
    double x = 0.0, y = 0.0;
    DesignPoint() = default;
    DesignPoint(const FT_Vector& v) : x(double(v.x)), y(double(v.y)) {}
};

// Design units to device units through the caller's matrix.
struct PointMapper {
    double sx, sy, m11, m12, m21, m22;
    // One device unit a design unit, nothing turned.
    bool IsUnit() const { return sx == 1.0 && sy == 1.0 && m11 == 1.0 && m12 == 0.0 && m21 == 0.0 && m22 == 1.0; }
    POINTFX Map(double vx, double vy) const
    {
        const double x = vx * sx, y = vy * sy;
        POINTFX p;
        p.x = ToFixed(m11 * x + m21 * y);
        p.y = ToFixed(m12 * x + m22 * y);
        return p;
    }
};

// GDI's native records of one outline, written into a byte vector the caller keeps.
class NativeWriter {
public:
    NativeWriter(const PointMapper& map, std::vector<BYTE>& bytes) : m_map(map), m_bytes(bytes) { m_bytes.clear(); }

    void BeginContour(const DesignPoint& start)
    {
        m_nHeader = m_bytes.size();
        TTPOLYGONHEADER h;
        h.dwType = TT_POLYGON_TYPE;
        h.pfxStart = m_map.Map(start.x, start.y);
        Append(&h, sizeof(h));
        m_nRecord = kNoRecord;
    }
    void Add(WORD wType, const DesignPoint& v)
    {
        if (m_nRecord == kNoRecord || m_wType != wType) {
            m_nRecord = m_bytes.size();
            m_wType = wType;
            const WORD head[2] = {wType, 0};
            Append(head, sizeof(head));
        }
        const POINTFX p = m_map.Map(v.x, v.y);
        Append(&p, sizeof(p));
        WORD count;
        std::memcpy(&count, m_bytes.data() + m_nRecord + sizeof(WORD), sizeof(count));
        ++count;
        std::memcpy(m_bytes.data() + m_nRecord + sizeof(WORD), &count, sizeof(count));
    }
    // A new record of the type even when the last one has it: each quadratic run is its own.
    void EndRecord() { m_nRecord = kNoRecord; }
    void EndContour()
    {
        const DWORD cb = DWORD(m_bytes.size() - m_nHeader);
        std::memcpy(m_bytes.data() + m_nHeader, &cb, sizeof(cb));
    }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    static constexpr size_t kNoRecord = size_t(-1);
    void Append(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    PointMapper m_map;
    std::vector<BYTE>& m_bytes;
    size_t m_nHeader = 0;
    size_t m_nRecord = kNoRecord;
    WORD m_wType = 0;
};

// The records of one outline handed to a sink as they are made, each as the walk of the
// written records would hand it on.
class SinkWriter {
public:
    SinkWriter(const PointMapper& map, CGlyphOutlineSink& sink) : m_map(map), m_sink(sink) {}

    void BeginContour(const DesignPoint& start)
    {
        const POINTFX p = m_map.Map(start.x, start.y);
        m_cx = FromFixed(p.x);
        m_cy = FromFixed(p.y);
        m_sink.BeginFigure(m_cx, m_cy);
        m_bOpen = false;
    }
    void Add(WORD wType, const DesignPoint& v)
    {
        if (m_bOpen && m_wType != wType)
            EndRecord();
        m_bOpen = true;
        m_wType = wType;
        m_points.push_back(m_map.Map(v.x, v.y));
    }
    void EndRecord()
    {
        if (m_bOpen)
            WalkNativeRecord(m_wType, reinterpret_cast<const BYTE*>(m_points.data()), int(m_points.size()), m_cx, m_cy,
                             m_sink);
        m_points.clear();
        m_bOpen = false;
    }
    void EndContour()
    {
        EndRecord();
        m_sink.EndFigure();
    }

private:
    PointMapper m_map;
    CGlyphOutlineSink& m_sink;
    std::vector<POINTFX> m_points;
    bool m_bOpen = false;
    WORD m_wType = 0;
    double m_cx = 0.0, m_cy = 0.0;
};

// Writes nothing: whether an outline can be written at all is known before a sink sees any
// of it.
struct CheckWriter {
    void BeginContour(const DesignPoint&) {}
    void Add(WORD, const DesignPoint&) {}
    void EndRecord() {}
    void EndContour() {}
};

template <class Writer>
bool WriteContour(const FT_Outline& o, int first, int last, Writer& w);

template <class Writer>
bool WriteOutline(const FT_Outline& o, Writer& w)
{
    for (int c = 0, first = 0; c < o.n_contours; ++c) {
        const int last = o.contours[c];
        if (last < first || last >= o.n_points || !WriteContour(o, first, last, w))
            return false;
        first = last + 1;
    }
    return true;
}

DesignPoint Midpoint(const FT_Vector& a, const FT_Vector& b)
{
    DesignPoint m;
    m.x = (double(a.x) + double(b.x)) / 2.0;
    m.y = (double(a.y) + double(b.y)) / 2.0;
    return m;
}

// One contour as GDI gives it: the start on the curve (the last point, or the midpoint of the
// last and first, when the first is off it), runs of lines, one quadratic record per run of
// off-curve points up to the next on-curve point, cubic records three points a curve.
template <class Writer>
bool WriteContour(const FT_Outline& o, int first, int last, Writer& w)
{
    const FT_Vector* pts = o.points;
    auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[i]); };
    if (tag(first) == FT_CURVE_TAG_CUBIC)
        return false;
    DesignPoint start = pts[first];
    int p = first, limit = last;
    if (tag(first) == FT_CURVE_TAG_CONIC) {
        if (tag(last) == FT_CURVE_TAG_ON) {
            start = pts[last];
            limit = last - 1;
        } else {
            start = Midpoint(pts[first], pts[last]);
        }
        p = first - 1;
    }
    w.BeginContour(start);
    while (p < limit) {
        ++p;
        switch (tag(p)) {
        case FT_CURVE_TAG_ON: w.Add(TT_PRIM_LINE, pts[p]); break;
        case FT_CURVE_TAG_CONIC:
            w.EndRecord();
            w.Add(TT_PRIM_QSPLINE, pts[p]);
            while (true) {
                if (p >= limit) {
                    w.Add(TT_PRIM_QSPLINE, start);
                    break;
                }
                ++p;
                if (tag(p) == FT_CURVE_TAG_ON) {
                    w.Add(TT_PRIM_QSPLINE, pts[p]);
                    break;
                }
                if (tag(p) != FT_CURVE_TAG_CONIC)
                    return false;
                w.Add(TT_PRIM_QSPLINE, pts[p]);
            }
            w.EndRecord();
            break;
        default:
            if (p + 1 > limit || tag(p + 1) != FT_CURVE_TAG_CUBIC)
                return false;
            w.Add(TT_PRIM_CSPLINE, pts[p]);
            w.Add(TT_PRIM_CSPLINE, pts[p + 1]);
            w.Add(TT_PRIM_CSPLINE, p + 2 <= limit ? DesignPoint(pts[p + 2]) : start);
            p += 2;
            break;
        }
    }
    w.EndContour();
    return true;
}

// The glyph of the code, decoded on first use and kept with its face; null when the face has
// no glyph for the code or FreeType cannot load it.
DecodedGlyph* LoadGlyph(const ScaledFace& f, UINT uChar)
{
    const FT_UInt glyph = GlyphIndexOf(f, uChar);
    if (glyph == 0)
        return nullptr;
    auto [it, bNew] = f.pOpen->glyphs.try_emplace(glyph);
    if (bNew && FT_Load_Glyph(f.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
        it->second = std::make_unique<DecodedGlyph>(f.face);
        CheckWriter check;
        it->second->SetWritable(WriteOutline(it->second->Outline(), check));
    }
    return it->second.get();
}

PointMapper MapperOf(const ScaledFace& f, const MAT2* pMatrix)
{
    PointMapper map{f.sx, f.sy, 1.0, 0.0, 0.0, 1.0};
    if (pMatrix != nullptr) {
        map.m11 = FromFixed(pMatrix->eM11);
        map.m12 = FromFixed(pMatrix->eM12);
        map.m21 = FromFixed(pMatrix->eM21);
        map.m22 = FromFixed(pMatrix->eM22);
    }
    return map;
}

void FillMetrics(const ScaledFace& f, const DecodedGlyph& g, GLYPHMETRICS* pMetrics)
{
    const FT_Glyph_Metrics& gm = g.Metrics();
    pMetrics->gmBlackBoxX = UINT(std::lround(gm.width * f.sx));
    pMetrics->gmBlackBoxY = UINT(std::lround(gm.height * f.sy));
    pMetrics->gmptGlyphOrigin.x = LONG(std::lround(gm.horiBearingX * f.sx));
    pMetrics->gmptGlyphOrigin.y = LONG(std::lround(gm.horiBearingY * f.sy));
    pMetrics->gmCellIncX = SHORT(std::lround(g.AdvanceX() * f.sx));
    pMetrics->gmCellIncY = 0;
}

} // namespace

UINT GetOutlineTextMetrics(HDC hdc, UINT cbData, OUTLINETEXTMETRIC* potm)
{
    DeviceContext* p = Impl(hdc);
    ScaledFace f;
    if (p == nullptr || !ScaleOf(p, f))
        return 0;
    const UINT size = UINT(sizeof(OUTLINETEXTMETRIC));
    if (potm == nullptr)
        return size;
    if (cbData < size)
        return 0;
    const FT_Face face = f.face;
    auto y = [&](double v) { return int(std::lround(v * f.sy)); };
    auto x = [&](double v) { return int(std::lround(v * f.sx)); };
    *potm = OUTLINETEXTMETRIC();
    potm->otmSize = size;
    GetTextMetrics(hdc, &potm->otmTextMetrics);
    potm->otmEMSquare = face->units_per_EM;
    potm->otmAscent = y(face->ascender);
    potm->otmDescent = y(face->descender);
    potm->otmLineGap = UINT(std::max(0, y(face->height - face->ascender + face->descender)));
    potm->otmrcFontBox = RECT{x(face->bbox.xMin), y(face->bbox.yMax), x(face->bbox.xMax), y(face->bbox.yMin)};
    potm->otmMacAscent = potm->otmAscent;
    potm->otmMacDescent = potm->otmDescent;
    potm->otmMacLineGap = potm->otmLineGap;
    potm->otmsUnderscoreSize = y(face->underline_thickness);
    potm->otmsUnderscorePosition = y(face->underline_position);
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        potm->otmfsSelection = os2->fsSelection;
        potm->otmfsType = os2->fsType;
        potm->otmsCapEmHeight = UINT(std::max(0, y(os2->sCapHeight)));
        potm->otmsXHeight = UINT(std::max(0, y(os2->sxHeight)));
        potm->otmsStrikeoutSize = y(os2->yStrikeoutSize);
        potm->otmsStrikeoutPosition = y(os2->yStrikeoutPosition);
    }
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        potm->otmItalicAngle = int(std::lround(post->italicAngle / kFixedOne * 10.0));
    return size;
}

DWORD GetGlyphOutline(HDC hdc, UINT uChar, UINT uFormat, GLYPHMETRICS* pMetrics, DWORD cbBuffer, void* pvBuffer,
                      const MAT2* pMatrix)
{
    DeviceContext* p = Impl(hdc);
    ScaledFace f;
    if (p == nullptr || (uFormat != GGO_METRICS && uFormat != GGO_NATIVE) || !ScaleOf(p, f))
        return GDI_ERROR;
    const DecodedGlyph* pGlyph = LoadGlyph(f, uChar);
    if (pGlyph == nullptr)
        return GDI_ERROR;
    if (pMetrics != nullptr)
        FillMetrics(f, *pGlyph, pMetrics);
    if (uFormat == GGO_METRICS)
        return 0;
    if (!pGlyph->HasOutline())
        return 0;
    if (!pGlyph->IsWritable())
        return GDI_ERROR;
    NativeWriter writer(MapperOf(f, pMatrix), Faces().OutlineBytes());
    WriteOutline(pGlyph->Outline(), writer);
    const std::vector<BYTE>& bytes = writer.Bytes();
    if (pvBuffer == nullptr || cbBuffer == 0)
        return DWORD(bytes.size());
    if (cbBuffer < bytes.size())
        return GDI_ERROR;
    std::memcpy(pvBuffer, bytes.data(), bytes.size());
    return DWORD(bytes.size());
}

DWORD WalkGlyphOutline(HDC hdc, UINT uChar, const MAT2* pMatrix, CGlyphOutlineSink& sink)
{
    DeviceContext* p = Impl(hdc);
    ScaledFace f;
    if (p == nullptr || !ScaleOf(p, f))
        return GDI_ERROR;
    DecodedGlyph* pGlyph = LoadGlyph(f, uChar);
    if (pGlyph == nullptr)
        return GDI_ERROR;
    if (!pGlyph->HasOutline())
        return 0;
    // Whether it can be walked at all is known before the sink sees any of it.
    if (!pGlyph->IsWritable())
        return GDI_ERROR;
    const PointMapper map = MapperOf(f, pMatrix);
    if (!map.IsUnit()) {
        SinkWriter writer(map, sink);
        WriteOutline(pGlyph->Outline(), writer);
        return 1;
    }
    // At its own size the walk is the same every time: made once, then handed on as made.
    if (pGlyph->UnitWalk() == nullptr) {
        auto pWalk = std::make_unique<RecordedWalk>();
        SinkWriter writer(map, *pWalk);
        WriteOutline(pGlyph->Outline(), writer);
        pGlyph->KeepUnitWalk(std::move(pWalk));
    }
    pGlyph->UnitWalk()->Replay(sink);
    return 1;
}

void WalkNativeRecord(WORD wType, const BYTE* pPoints, int n, double& cx, double& cy, CGlyphOutlineSink& sink)
{
    auto point = [&](int i) {
        POINTFX pt;
        std::memcpy(&pt, pPoints + size_t(i) * sizeof(POINTFX), sizeof(pt));
        return pt;
    };
    auto px = [&](int i) { return FromFixed(point(i).x); };
    auto py = [&](int i) { return FromFixed(point(i).y); };
    if (wType == TT_PRIM_LINE) {
        for (int i = 0; i < n; ++i)
            sink.LineTo(cx = px(i), cy = py(i));
    } else if (wType == TT_PRIM_QSPLINE) {
        for (int i = 0; i + 1 < n; ++i) {
            const double bx = px(i), by = py(i);
            const bool bLast = i == n - 2;
            const double ex = bLast ? px(i + 1) : (px(i) + px(i + 1)) / 2.0;
            const double ey = bLast ? py(i + 1) : (py(i) + py(i + 1)) / 2.0;
            sink.CurveTo((cx + 2.0 * bx) / 3.0, (cy + 2.0 * by) / 3.0, (2.0 * bx + ex) / 3.0, (2.0 * by + ey) / 3.0, ex,
                         ey);
            cx = ex;
            cy = ey;
        }
    } else if (wType == TT_PRIM_CSPLINE) {
        for (int i = 0; i + 2 < n; i += 3) {
            sink.CurveTo(px(i), py(i), px(i + 1), py(i + 1), px(i + 2), py(i + 2));
            cx = px(i + 2);
            cy = py(i + 2);
        }
    }
}

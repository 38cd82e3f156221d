#include "Dudoviza/import/dxfreader.h"

#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Group codes the readers use.
constexpr int kDxfCodeEntity = 0;
constexpr int kDxfCodeName = 2;
constexpr int kDxfCodeX = 10;
constexpr int kDxfCodeY = 20;
constexpr int kDxfCodeX2 = 11;
constexpr int kDxfCodeY2 = 21;
constexpr int kDxfCodeRadius = 40; // also the ellipse's axis ratio and a spline's knot
constexpr int kDxfCodeBulge = 42;
constexpr int kDxfCodeStartAngle = 50;
constexpr int kDxfCodeEndAngle = 51;
constexpr int kDxfCodeFlags = 70;
constexpr int kDxfCodeDegree = 71;

constexpr int kDxfPolylineClosed = 1; // bit of a light-weight polyline's flags
constexpr double kDxfFlatBulge = 1e-8;
constexpr double kDxfQuarterTurn = std::numbers::pi / 2.0;
// An arc of a whole turn takes four quarter pieces; a sweep is never more than a turn.
constexpr double kDxfMostArcPieces = 8.0;
constexpr int kDxfCubic = 3;

struct DxfEntityName {
    const char* name;
    DxfEntityKind kind;
};
constexpr std::array<DxfEntityName, 34> kDxfEntityNames = {{
    {"3DFACE", kDxf3DFace}, {"3DSOLID", kDxf3DSolid}, {"ARC", kDxfArc}, {"ATTDEF", kDxfAttDef},
    {"ATTRIB", kDxfAttrib}, {"BODY", kDxfBody}, {"CIRCLE", kDxfCircle}, {"DIMENSION", kDxfDimension},
    {"ELLIPSE", kDxfEllipse}, {"HATCH", kDxfHatch}, {"IMAGE", kDxfImage}, {"INSERT", kDxfInsert},
    {"LEADER", kDxfLeader}, {"LINE", kDxfLine}, {"LWPOLYLINE", kDxfLwPolyline}, {"MLINE", kDxfMLine},
    {"MTEXT", kDxfMText}, {"OLEFRAME", kDxfOleFrame}, {"OLE2FRAME", kDxfOle2Frame}, {"POINT", kDxfPoint},
    {"POLYLINE", kDxfPolyline}, {"RAY", kDxfRay}, {"REGION", kDxfRegion}, {"SEQEND", kDxfSeqEnd},
    {"SHAPE", kDxfShape}, {"SOLID", kDxfSolid}, {"SPLINE", kDxfSpline}, {"TEXT", kDxfText},
    {"TOLERANCE", kDxfTolerance}, {"TRACE", kDxfTrace}, {"VERTEX", kDxfVertex}, {"VIEWPORT", kDxfViewport},
    {"XLINE", kDxfXLine}, {"ACAD_PROXY_ENTITY", kDxfAcadProxyEntity},
}};

// A damaged file: thrown inside the reader, turned into a null result and a message.
struct DxfDamage {
    std::string why;
};

std::string DxfTrimmed(const std::string& s)
{
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Reads pairs with the group code as a number; a file that ends inside an entity, or whose
// code or number lines cannot be read, is damaged.
class CDxfPairs {
public:
    explicit CDxfPairs(std::istream& in) : m_in(in) {}

    // FALSE at "EOF". The file must end there: one that stops before it was cut short.
    bool Next()
    {
        std::string codeText;
        if (!ReadDxfPair(m_in, codeText, m_value)) {
            if (m_value == "EOF")
                return false;
            if (m_in.bad())
                throw DxfDamage{"the file could not be read to its end"};
            throw DxfDamage{"the file ends after pair " + std::to_string(m_nPair) + ", before its EOF"};
        }
        m_nPair++;
        const std::string t = DxfTrimmed(codeText);
        const auto res = std::from_chars(t.data(), t.data() + t.size(), m_nCode);
        if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size())
            throw DxfDamage{"group code \"" + codeText + "\" of pair " + std::to_string(m_nPair) + " is no number"};
        return true;
    }
    int Code() const { return m_nCode; }
    const std::string& Value() const { return m_value; }
    double Number() const
    {
        const std::string t = DxfTrimmed(m_value);
        double d = 0.0;
        const auto res = std::from_chars(t.data(), t.data() + t.size(), d);
        if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(d))
            throw DxfDamage{"value \"" + m_value + "\" of pair " + std::to_string(m_nPair) + " is no number"};
        return d;
    }
    long Integer() const
    {
        const std::string t = DxfTrimmed(m_value);
        long n = 0;
        const auto res = std::from_chars(t.data(), t.data() + t.size(), n);
        if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size())
            throw DxfDamage{"value \"" + m_value + "\" of pair " + std::to_string(m_nPair) + " is no whole number"};
        return n;
    }
    double Length() const { return Number() * DxfMillimetresToPoints; }

private:
    std::istream& m_in;
    std::string m_value;
    int m_nCode = 0;
    long m_nPair = 0;
};

void DxfAppend(CPolyLine& path, CFPoint pt, int nType)
{
    path.m_PointList.AddTail(CPLPoint(pt, nType));
}

// The arc of radius r about c from angle a0 through the signed sweep (radians) as Bezier
// pieces of at most a quarter turn; the pen is at its start.
void DxfAppendArcPieces(CPolyLine& path, CFPoint c, double r, double a0, double sweep)
{
    // A sweep is at most a turn and a bit from an arc or a bulge; a damaged one (no number)
    // is drawn as one piece.
    const double dPieces = std::ceil(std::fabs(sweep) / kDxfQuarterTurn - 1e-9);
    const int nPieces = dPieces >= 1.0 && dPieces <= kDxfMostArcPieces ? static_cast<int>(dPieces) : 1;
    const double step = sweep / nPieces;
    for (int i = 0; i < nPieces; i++) {
        const double s = a0 + step * i;
        const double e = (i == nPieces - 1) ? a0 + sweep : s + step;
        CFPoint pts[4];
        if (step > 0.0) {
            ArcSegmentToBezier(&c, r, s, e, pts);
        } else {
            // Made counter-clockwise from its end, then run backwards.
            ArcSegmentToBezier(&c, r, e, s, pts);
            std::swap(pts[0], pts[3]);
            std::swap(pts[1], pts[2]);
        }
        DxfAppend(path, pts[1], PL_BEZIERTO);
        DxfAppend(path, pts[2], PL_BEZIERTO);
        DxfAppend(path, pts[3], PL_BEZIERTO);
    }
}

// The value read for each code an entity uses, and whether it was read at all.
struct DxfValue {
    double v = 0.0;
    bool read = false;
    void Set(double d)
    {
        v = d;
        read = true;
    }
};

// Reads the rest of an entity: calls take(pairs) for each pair before the next group code 0,
// then returns the next entity's kind.
template <class Take>
DxfEntityKind DxfReadEntity(CDxfPairs& pairs, Take take)
{
    for (;;) {
        if (!pairs.Next())
            return kDxfEnd;
        if (pairs.Code() == kDxfCodeEntity)
            return GetDxfEntityKind(pairs.Value());
        take(pairs);
    }
}

std::unique_ptr<CGItem> ReadDxfLine(CDxfPairs& pairs, DxfEntityKind* pNext)
{
    DxfValue x0, y0, x1, y1;
    *pNext = DxfReadEntity(pairs, [&](CDxfPairs& p) {
        switch (p.Code()) {
        case kDxfCodeX: x0.Set(p.Length()); break;
        case kDxfCodeY: y0.Set(p.Length()); break;
        case kDxfCodeX2: x1.Set(p.Length()); break;
        case kDxfCodeY2: y1.Set(p.Length()); break;
        default: break;
        }
    });
    auto path = std::make_unique<CPolyLine>();
    DxfAppend(*path, CFPoint(x0.v, y0.v), PL_MOVETO);
    DxfAppend(*path, CFPoint(x1.v, y1.v), PL_LINETO);
    return path;
}

// A circle needs its centre and radius; without them it makes nothing.
std::unique_ptr<CGItem> ReadDxfCircle(CDxfPairs& pairs, DxfEntityKind* pNext)
{
    DxfValue cx, cy, r;
    *pNext = DxfReadEntity(pairs, [&](CDxfPairs& p) {
        switch (p.Code()) {
        case kDxfCodeX: cx.Set(p.Length()); break;
        case kDxfCodeY: cy.Set(p.Length()); break;
        case kDxfCodeRadius: r.Set(p.Length()); break;
        default: break;
        }
    });
    if (!cx.read || !cy.read || !r.read)
        return nullptr;
    return std::make_unique<CEllipse>(CFPoint(cx.v - r.v, cy.v), CFPoint(cx.v + r.v, cy.v), r.v);
}

// The whole ellipse: an ellipse object has no start and end parameters.
std::unique_ptr<CGItem> ReadDxfEllipse(CDxfPairs& pairs, DxfEntityKind* pNext)
{
    DxfValue cx, cy, vx, vy, ratio;
    *pNext = DxfReadEntity(pairs, [&](CDxfPairs& p) {
        switch (p.Code()) {
        case kDxfCodeX: cx.Set(p.Length()); break;
        case kDxfCodeY: cy.Set(p.Length()); break;
        case kDxfCodeX2: vx.Set(p.Length()); break;
        case kDxfCodeY2: vy.Set(p.Length()); break;
        case kDxfCodeRadius: ratio.Set(p.Number()); break;
        default: break;
        }
    });
    if (!cx.read || !cy.read || !vx.read || !vy.read || !ratio.read)
        return nullptr;
    const CFPoint c(cx.v, cy.v);
    const double minor = std::fabs(ratio.v) * std::hypot(vx.v, vy.v);
    return std::make_unique<CEllipse>(CFPoint(c.x + vx.v, c.y + vy.v), CFPoint(c.x - vx.v, c.y - vy.v), minor);
}

std::unique_ptr<CGItem> ReadDxfArc(CDxfPairs& pairs, DxfEntityKind* pNext)
{
    DxfValue cx, cy, r, a0, a1;
    *pNext = DxfReadEntity(pairs, [&](CDxfPairs& p) {
        switch (p.Code()) {
        case kDxfCodeX: cx.Set(p.Length()); break;
        case kDxfCodeY: cy.Set(p.Length()); break;
        case kDxfCodeRadius: r.Set(p.Length()); break;
        case kDxfCodeStartAngle: a0.Set(p.Number()); break;
        case kDxfCodeEndAngle: a1.Set(p.Number()); break;
        default: break;
        }
    });
    auto path = std::make_unique<CPolyLine>();
    BuildArcPath(cx.v, cy.v, r.v, a0.v, a1.v, *path);
    return path;
}

struct DxfVertex {
    CFPoint pt;
    double bulge = 0.0;
};

// The segment from a to b: the arc of a's bulge, else a line.
void DxfAppendPolySegment(CPolyLine& path, const DxfVertex& a, const DxfVertex& b)
{
    if (std::fabs(a.bulge) > kDxfFlatBulge)
        BuildBulgeArc(path, a.pt, b.pt, a.bulge);
    else
        DxfAppend(path, b.pt, PL_LINETO);
}

// A vertex's bulge follows its y, so every segment is built once the entity is read.
std::unique_ptr<CGItem> ReadDxfLwPolyline(CDxfPairs& pairs, DxfEntityKind* pNext)
{
    std::vector<DxfVertex> vertices;
    long nFlags = 0;
    *pNext = DxfReadEntity(pairs, [&](CDxfPairs& p) {
        switch (p.Code()) {
        case kDxfCodeX: vertices.push_back(DxfVertex{CFPoint(p.Length(), 0.0)}); break;
        case kDxfCodeY:
            if (!vertices.empty())
                vertices.back().pt.y = p.Length();
            break;
        case kDxfCodeBulge:
            if (!vertices.empty())
                vertices.back().bulge = p.Number();
            break;
        case kDxfCodeFlags: nFlags = p.Integer(); break;
        default: break;
        }
    });
    auto path = std::make_unique<CPolyLine>();
    if (vertices.empty())
        return path;
    DxfAppend(*path, vertices.front().pt, PL_MOVETO);
    for (size_t i = 1; i < vertices.size(); i++)
        DxfAppendPolySegment(*path, vertices[i - 1], vertices[i]);
    if ((nFlags & kDxfPolylineClosed) && vertices.size() > 1)
        DxfAppendPolySegment(*path, vertices.back(), vertices.front());
    return path;
}

// A B-spline of degree p: knots and control points.
struct DxfSplineData {
    int degree = kDxfCubic;
    std::vector<double> knots;
    std::vector<CFPoint> ctrl;
};

// Inserts knot u once (Boehm); u lies in the curve's domain.
void DxfInsertKnot(DxfSplineData& s, double u)
{
    const int p = s.degree;
    const int n = static_cast<int>(s.ctrl.size()) - 1;
    const std::vector<double>& U = s.knots;
    int k = p;
    for (int i = p; i <= n; i++)
        if (U[i] <= u && U[i] < U[i + 1])
            k = i;
    std::vector<CFPoint> q(s.ctrl.size() + 1);
    for (int i = 0; i <= k - p; i++)
        q[i] = s.ctrl[i];
    for (int i = k - p + 1; i <= k; i++) {
        const double a = (u - U[i]) / (U[i + p] - U[i]);
        q[i] = CFPoint((1.0 - a) * s.ctrl[i - 1].x + a * s.ctrl[i].x, (1.0 - a) * s.ctrl[i - 1].y + a * s.ctrl[i].y);
    }
    for (int i = k + 1; i <= n + 1; i++)
        q[i] = s.ctrl[i - 1];
    s.ctrl.swap(q);
    s.knots.insert(s.knots.begin() + k + 1, u);
}

// Every knot value of the domain brought to multiplicity p, so that each span's p + 1 control
// points are exactly its Bezier.
void DxfSaturateKnots(DxfSplineData& s)
{
    const int p = s.degree;
    const double lo = s.knots[p];
    const double hi = s.knots[s.ctrl.size()];
    std::vector<double> values;
    for (double u : s.knots)
        if (u >= lo && u <= hi && (values.empty() || values.back() != u))
            values.push_back(u);
    for (double u : values) {
        int m = static_cast<int>(std::count(s.knots.begin(), s.knots.end(), u));
        for (; m < p; m++)
            DxfInsertKnot(s, u);
    }
}

// One span's Bezier of degree 1 to 3 raised to a cubic.
std::array<CFPoint, 4> DxfCubicOf(const CFPoint* b, int p)
{
    auto lerp = [](CFPoint a, CFPoint c, double t) { return CFPoint(a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t); };
    if (p == 1)
        return {b[0], lerp(b[0], b[1], 1.0 / 3.0), lerp(b[0], b[1], 2.0 / 3.0), b[1]};
    if (p == 2)
        return {b[0], lerp(b[0], b[1], 2.0 / 3.0), lerp(b[2], b[1], 2.0 / 3.0), b[2]};
    return {b[0], b[1], b[2], b[3]};
}

void DxfAppendSplineBeziers(CPolyLine& path, DxfSplineData& s)
{
    DxfSaturateKnots(s);
    const int p = s.degree;
    const int n = static_cast<int>(s.ctrl.size()) - 1;
    bool bStarted = false;
    CFPoint pen;
    for (int k = p; k <= n; k++) {
        if (!(s.knots[k] < s.knots[k + 1]))
            continue;
        const std::array<CFPoint, 4> c = DxfCubicOf(&s.ctrl[k - p], p);
        if (!bStarted || !IsSamePoint(pen, c[0]))
            DxfAppend(path, c[0], PL_MOVETO);
        DxfAppend(path, c[1], PL_BEZIERTO);
        DxfAppend(path, c[2], PL_BEZIERTO);
        DxfAppend(path, c[3], PL_BEZIERTO);
        pen = c[3];
        bStarted = true;
    }
}

// Checks what the file says of a spline before the knots are used; a spline without knots
// is taken as clamped and uniform.
void DxfCheckSpline(DxfSplineData& s)
{
    const size_t nCtrl = s.ctrl.size();
    if (s.degree < 1 || s.degree > kDxfCubic)
        throw DxfDamage{"a spline of degree " + std::to_string(s.degree) + " cannot be read"};
    if (nCtrl < static_cast<size_t>(s.degree) + 1)
        throw DxfDamage{"a spline has too few control points for its degree"};
    const size_t nKnots = nCtrl + s.degree + 1;
    if (s.knots.empty()) {
        const size_t nInner = nCtrl - s.degree;
        for (size_t i = 0; i < nKnots; i++)
            s.knots.push_back(static_cast<double>(std::clamp<size_t>(i, s.degree, nCtrl) - s.degree) / nInner);
    }
    if (s.knots.size() != nKnots)
        throw DxfDamage{"a spline's knots do not match its control points"};
    if (!std::is_sorted(s.knots.begin(), s.knots.end()) || !(s.knots[s.degree] < s.knots[nCtrl]))
        throw DxfDamage{"a spline's knots do not increase"};
}

std::unique_ptr<CGItem> ReadDxfSpline(CDxfPairs& pairs, DxfEntityKind* pNext)
{
    DxfSplineData s;
    *pNext = DxfReadEntity(pairs, [&](CDxfPairs& p) {
        switch (p.Code()) {
        case kDxfCodeDegree: s.degree = static_cast<int>(std::clamp(p.Integer(), -1L, 100L)); break;
        case kDxfCodeRadius: s.knots.push_back(p.Number()); break;
        case kDxfCodeX: s.ctrl.push_back(CFPoint(p.Length(), 0.0)); break;
        case kDxfCodeY:
            if (!s.ctrl.empty())
                s.ctrl.back().y = p.Length();
            break;
        default: break;
        }
    });
    auto path = std::make_unique<CPolyLine>();
    if (s.ctrl.empty())
        return path; // a spline given by fit points only
    DxfCheckSpline(s);
    DxfAppendSplineBeziers(*path, s);
    return path;
}

std::unique_ptr<CGItem> SkipDxfEntity(CDxfPairs& pairs, DxfEntityKind* pNext)
{
    *pNext = DxfReadEntity(pairs, [](CDxfPairs&) {});
    return std::make_unique<CPolyLine>();
}

std::unique_ptr<CGItem> ReadDxfEntityOfKind(CDxfPairs& pairs, DxfEntityKind kind, DxfEntityKind* pNext)
{
    switch (kind) {
    case kDxfLine: return ReadDxfLine(pairs, pNext);
    case kDxfCircle: return ReadDxfCircle(pairs, pNext);
    case kDxfEllipse: return ReadDxfEllipse(pairs, pNext);
    case kDxfArc: return ReadDxfArc(pairs, pNext);
    case kDxfLwPolyline: return ReadDxfLwPolyline(pairs, pNext);
    case kDxfSpline: return ReadDxfSpline(pairs, pNext);
    default: return SkipDxfEntity(pairs, pNext);
    }
}

// Up to the first entity of the ENTITIES section; kDxfEnd when there is none.
DxfEntityKind DxfFindFirstEntity(CDxfPairs& pairs)
{
    for (;;) {
        if (!pairs.Next())
            return kDxfEnd;
        if (pairs.Code() == kDxfCodeName && DxfTrimmed(pairs.Value()) == "ENTITIES")
            break;
    }
    for (;;) {
        if (!pairs.Next())
            return kDxfEnd;
        if (pairs.Code() == kDxfCodeEntity)
            return GetDxfEntityKind(pairs.Value());
    }
}

CGItem* DxfReadAll(std::istream& in)
{
    CDxfPairs pairs(in);
    DxfEntityKind kind = DxfFindFirstEntity(pairs);
    std::unique_ptr<CGItem> first;
    std::unique_ptr<CGroupItem> group;
    while (kind != kDxfEnd) {
        std::unique_ptr<CGItem> item = ReadDxfEntityOfKind(pairs, kind, &kind);
        if (!item)
            continue;
        if (!first && !group) {
            first = std::move(item);
            continue;
        }
        if (!group) {
            group = std::make_unique<CGroupItem>();
            group->AddItem(CGExtItem(first.release()));
        }
        group->AddItem(CGExtItem(item.release()));
    }
    CGItem* pResult = group ? group.release() : first.release();
    if (pResult)
        pResult->InvalidateBounds();
    return pResult;
}

} // namespace

DxfEntityKind GetDxfEntityKind(const std::string& name)
{
    for (const DxfEntityName& e : kDxfEntityNames)
        if (name == e.name)
            return e.kind;
    return kDxfEnd;
}

bool ReadDxfPair(std::istream& in, std::string& code, std::string& value)
{
    value.clear();
    if (!std::getline(in, code))
        return false;
    if (!std::getline(in, value))
        return false;
    if (!value.empty() && value.back() == '\r')
        value.pop_back();
    if (!code.empty() && code.back() == '\r')
        code.pop_back();
    return value != "EOF";
}

CGItem* ReadDxfEntities(std::istream& in, std::string* pstrError)
{
    try {
        return DxfReadAll(in);
    } catch (const DxfDamage& damage) {
        TRACE("DXF file damaged: %s\n", damage.why.c_str());
        if (pstrError)
            *pstrError = "The DXF file is damaged: " + damage.why + ".";
    } catch (const std::bad_alloc&) {
        if (pstrError)
            *pstrError = "The DXF file is too large to read.";
    }
    return nullptr;
}

CGItem* DxfImport(const std::string& path, std::string* pstrError)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int nCause = errno;
        TRACE("File could not be opened %d\n", nCause);
        if (pstrError)
            *pstrError = "The DXF file could not be opened: " + std::string(std::strerror(nCause)) + ".";
        return nullptr;
    }
    return ReadDxfEntities(in, pstrError);
}

void BuildArcPath(double cx, double cy, double r, double a0, double a1, CPolyLine& path)
{
    if (a0 == a1 || !(r > 0.0))
        return;
    // Counter-clockwise from a0 to a1, within one turn whatever angles the file gives (a
    // difference of a whole turn is the whole circle).
    double sweep = std::fmod(a1 - a0, 360.0);
    if (!std::isfinite(sweep))
        return;
    if (sweep <= 0.0)
        sweep += 360.0;
    // The start within a turn too: a far angle in radians has no room left in its digits for
    // the pieces' steps, which would come out empty.
    const double start = std::fmod(a0, 360.0) * std::numbers::pi / 180.0;
    const CFPoint c(cx, cy);
    DxfAppend(path, CFPoint(cx + r * std::cos(start), cy + r * std::sin(start)), PL_MOVETO);
    DxfAppendArcPieces(path, c, r, start, sweep * std::numbers::pi / 180.0);
}

void BuildBulgeArc(CPolyLine& path, CFPoint p, CFPoint q, double bulge)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double chord = std::hypot(dx, dy);
    if (std::fabs(bulge) <= kDxfFlatBulge || !(chord > 0.0)) {
        DxfAppend(path, q, PL_LINETO);
        return;
    }
    // The centre lies off the chord's middle, to the left of p -> q for a counter-clockwise
    // arc of less than a half turn, by chord/2 * cot(angle/2) = chord/2 * (1 - b^2) / (2b).
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge);
    const CFPoint c(p.x + dx / 2.0 - dy * offset, p.y + dy / 2.0 + dx * offset);
    const double r = std::hypot(p.x - c.x, p.y - c.y);
    const double start = std::atan2(p.y - c.y, p.x - c.x);
    DxfAppendArcPieces(path, c, r, start, 4.0 * std::atan(bulge));
    // The arc ends on the next vertex itself, not a rounding away from it.
    path.m_PointList.SetAt(path.m_PointList.GetTailPosition(), CPLPoint(q, PL_BEZIERTO));
}

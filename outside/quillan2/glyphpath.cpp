/*
 * Turns a character of the DC's current font into a path of lines and cubic curves in logical
 * units, and fills such a path in the text colour. The LOGFONT's face name is resolved to a cached
 * FreeType face; the glyph is loaded unscaled, its outline collected in font units, then scaled
 * and passed through the caller's matrix. A caller can ask for the point count first and fetch the
 * points with a second call.
 */
#include "outside/quillan2/glyphpath.h"

#include "outside/quillan2/enginefonts.h"
#include "outside/quillan2/systemfonts.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The faces opened so far, by face name: a page reads the same few faces for every glyph.
class FaceCache {
public:
    // Faces go before the library, since FT_Done_FreeType destroys those still open and would
    // leave later FT_Done_Face calls with dead handles.
    ~FaceCache()
    {
        for (auto& [name, face] : m_faces)
            if (face)
                FT_Done_Face(face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    // Null when the face cannot be found or opened. That failure is cached as well, so a font file
    // that appears later goes unnoticed. The cache owns the face; callers must not release it.
    FT_Face Find(const char* pszFace)
    {
        if (!m_library && FT_Init_FreeType(&m_library) != 0)
            return nullptr;
        RegisterEngineFonts();
        auto it = m_faces.find(pszFace);
        if (it != m_faces.end())
            return it->second;
        FT_Face face = nullptr;
        SYSTEMFONT font;
        if (const CString shipped = EngineFontFile(pszFace); !shipped.IsEmpty()) {
            font.strFile = shipped;
            font.nFaceIndex = 0;
        } else if (!FindSystemFont(pszFace, font)) {
            font.strFile.Empty();
        }
        if (!font.strFile.IsEmpty() && FT_New_Face(m_library, font.strFile, font.nFaceIndex, &face) != 0)
            face = nullptr;
        m_faces.emplace(pszFace, face);
        return face;
    }

private:
    FT_Library m_library = nullptr;
    std::map<std::string, FT_Face> m_faces;
};

FaceCache& Faces()
{
    static FaceCache cache;
    return cache;
}

// The fraction is unsigned and adds to the whole part, so -0.5 is held as value -1 with fract
// 32768.
double FixedValue(FIXED f)
{
    return f.value + f.fract / 65536.0;
}

// The outline's points collected in font units, quadratic pieces raised to cubic ones.
struct OutlineCollector {
    std::vector<double> xs, ys;
    std::vector<BYTE> types;
    double lastX = 0, lastY = 0;

    void Add(double x, double y, BYTE type)
    {
        xs.push_back(x);
        ys.push_back(y);
        types.push_back(type);
        lastX = x;
        lastY = y;
    }
    void CloseLast()
    {
        // The guard covers the first contour, which has nothing before it to close.
        if (!types.empty())
            types.back() |= PT_CLOSEFIGURE;
    }
    static OutlineCollector* Of(void* p) { return static_cast<OutlineCollector*>(p); }
    static int MoveTo(const FT_Vector* to, void* p)
    {
        OutlineCollector* c = Of(p);
        c->CloseLast();
        c->Add(to->x, to->y, PT_MOVETO);
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* p)
    {
        Of(p)->Add(to->x, to->y, PT_LINETO);
        return 0;
    }
    static int ConicTo(const FT_Vector* ctl, const FT_Vector* to, void* p)
    {
        OutlineCollector* c = Of(p);
        // The start point is read before the first Add overwrites it. Each cubic control point
        // lies two thirds of the way from an end to the quadratic one: x from 0 over 30 to 60
        // gives 20, 40 and 60.
        const double x0 = c->lastX, y0 = c->lastY;
        c->Add(x0 + 2.0 / 3.0 * (ctl->x - x0), y0 + 2.0 / 3.0 * (ctl->y - y0), PT_BEZIERTO);
        c->Add(to->x + 2.0 / 3.0 * (ctl->x - to->x), to->y + 2.0 / 3.0 * (ctl->y - to->y), PT_BEZIERTO);
        c->Add(to->x, to->y, PT_BEZIERTO);
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* p)
    {
        OutlineCollector* c = Of(p);
        c->Add(c1->x, c1->y, PT_BEZIERTO);
        c->Add(c2->x, c2->y, PT_BEZIERTO);
        c->Add(to->x, to->y, PT_BEZIERTO);
        return 0;
    }
};

// The scale from font units to logical units along x and y for the LOGFONT.
void FontScale(FT_Face face, const LOGFONT& lf, double& sx, double& sy)
{
    const double upem = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    double em = std::fabs(double(lf.lfHeight));
    if (lf.lfHeight > 0) {
        // A positive height is the whole cell.
        const double cell = double(face->ascender) - face->descender;
        // The descender is normally negative, so subtracting it enlarges the cell. With height 24,
        // 1000 units per em, ascender 900 and descender -300, the cell is 1200 and em becomes 20.
        if (cell > 0)
            em = em * upem / cell;
    }
    if (lf.lfHeight == 0)
        em = 16.0;
    sy = em / upem;
    sx = sy;
    // A nonzero width sets the x scale on its own: 10 over an average of 500 units gives 0.02
    // whatever the height.
    if (lf.lfWidth != 0) {
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const double average = os2 != nullptr && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2.0;
        sx = std::fabs(double(lf.lfWidth)) / average;
    }
}

LONG Round(double v)
{
    return LONG(std::lround(v));
}

} // namespace

MAT2 IdentityMat2()
{
    MAT2 m;
    m.eM11.value = 1;
    m.eM22.value = 1;
    return m;
}

// Returns -1 without a usable font or face, 0 when the glyph is missing or has no outline,
// otherwise a point count. The metrics are scaled but not passed through the matrix, and are
// filled before the outline is examined, so a space can return 0 and still report its advance.
int GetTrueTypePathInLP(HDC hdc, WORD wCode, const MAT2* pMatrix, GLYPHMETRICS* pMetrics, POINT* pPoints,
                        BYTE* pTypes, int nCapacity)
{
    CDC* pDC = CDC::FromHandle(hdc);
    CFont* pFont = pDC != nullptr ? pDC->GetCurrentFont() : nullptr;
    LOGFONT lf;
    if (pFont == nullptr || pFont->GetLogFont(&lf) == 0)
        return -1;
    // The engine's private characters are outlined from GBK_S whatever the font.
    const bool bGbkS = std::strcmp(lf.lfFaceName, GBKS_FACENAME) == 0 || IsGbkUserDefined(wCode);
    FT_Face face = Faces().Find(bGbkS ? GBKS_FACENAME : lf.lfFaceName);
    if (face == nullptr)
        return -1;
    const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(TarvoCharOf(wCode, bGbkS)));
    // Index 0 is FreeType's missing glyph. FT_LOAD_NO_SCALE keeps the coordinates in font units,
    // which the factors from FontScale expect.
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return 0;
    double sx, sy;
    FontScale(face, lf, sx, sy);
    const double m11 = pMatrix ? FixedValue(pMatrix->eM11) : 1, m12 = pMatrix ? FixedValue(pMatrix->eM12) : 0;
    const double m21 = pMatrix ? FixedValue(pMatrix->eM21) : 0, m22 = pMatrix ? FixedValue(pMatrix->eM22) : 1;
    if (pMetrics != nullptr) {
        const FT_Glyph_Metrics& gm = face->glyph->metrics;
        pMetrics->gmBlackBoxX = UINT(Round(gm.width * sx));
        pMetrics->gmBlackBoxY = UINT(Round(gm.height * sy));
        pMetrics->gmptGlyphOrigin.x = Round(gm.horiBearingX * sx);
        pMetrics->gmptGlyphOrigin.y = Round(gm.horiBearingY * sy);
        pMetrics->gmCellIncX = SHORT(Round(face->glyph->advance.x * sx));
        pMetrics->gmCellIncY = 0;
    }
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return 0;
    OutlineCollector collector;
    FT_Outline_Funcs funcs{};
    funcs.move_to = &OutlineCollector::MoveTo;
    funcs.line_to = &OutlineCollector::LineTo;
    funcs.conic_to = &OutlineCollector::ConicTo;
    funcs.cubic_to = &OutlineCollector::CubicTo;
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &collector) != 0)
        return 0;
    // MoveTo closes only the contour before it, so the last one is closed here.
    collector.CloseLast();
    const int n = int(collector.types.size());
    if (pPoints == nullptr || pTypes == nullptr || nCapacity <= 0)
        return n;
    const int nWrite = std::min(n, nCapacity);
    for (int i = 0; i < nWrite; ++i) {
        const double x = collector.xs[i] * sx, y = collector.ys[i] * sy;
        // With m21 at 0.5 and the rest identity, (10, 20) becomes (20, 20), a lean to the right.
        pPoints[i].x = Round(m11 * x + m21 * y);
        pPoints[i].y = Round(m12 * x + m22 * y);
        pTypes[i] = collector.types[i];
    }
    return nWrite;
}

// FillPath uses the brush and fill mode selected when it runs, so both are restored only
// afterwards, and the old brush must be back in the DC before the local one is destroyed. WINDING
// keeps overlapping contours of one direction solid, while a hole drawn the opposite way stays
// open.
void FillOutlineInTextColor(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    CBrush brush;
    brush.CreateSolidBrush(pDC->GetTextColor());
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    const int nOldFill = pDC->SetPolyFillMode(WINDING);
    pDC->BeginPath();
    pDC->PolyDraw(pPoints, pTypes, nCount);
    pDC->CloseFigure();
    pDC->EndPath();
    pDC->FillPath();
    pDC->SetPolyFillMode(nOldFill);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

/*
 * Evaluates formula texts into a sampled polyline and places it with a matrix. CurvePoint computes
 * one point from the texts and maps it through the matrix; GetSamples walks the range with it, and
 * both DrawPath and GetPath take their points from there, so the drawn curve and its outline
 * agree. Moving or stretching an item changes its matrix and leaves the formula record alone,
 * because other items may share that record. An item that takes a record adds a reference, and
 * CurveFuncRelease gives it back.
 */
#include "Dudoviza/items/generalcurve.h"

#include "Dudoviza/geometry/formula.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/itemview.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/exception.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

#include <cmath>
#include <cstring>

// Schema 1 stored the item part alone, which lost the curve; schema 2 stores the curve too.
IMPLEMENT_SERIAL(CGeneralCurve, CGItem, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr int kSampleSteps = 100;

// The target must have room for kTextSize bytes. A null source counts as an empty text.
void CopyText(char* target, const char* source)
{
    if (source == nullptr)
        source = "";
    // At most 1023 bytes are kept: a text of 2000 bytes is cut there, and its terminator lands at
    // index 1023, the last byte of the buffer.
    const size_t n = strnlen(source, CCurveParamFunc::kTextSize - 1);
    std::memcpy(target, source, n);
    target[n] = '\0';
}

// A text as its byte count and its bytes.
void StoreText(CArchive& ar, const char* text)
{
    // The terminator is neither counted nor written, so LoadText has to add it. The count lies
    // between 0 and 1023, which is the range LoadText accepts.
    const int n = static_cast<int>(strnlen(text, CCurveParamFunc::kTextSize - 1));
    ar << n;
    ar.Write(text, static_cast<UINT>(n));
}

// A damaged count is refused before anything is read into the fixed-size text.
void LoadText(CArchive& ar, char* text)
{
    int n = 0;
    ar >> n;
    if (n < 0 || n > CCurveParamFunc::kTextSize - 1)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (ar.Read(text, static_cast<UINT>(n)) != static_cast<UINT>(n))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    text[n] = '\0';
}

} // namespace

CCurveParamFunc::CCurveParamFunc(double tMin, double tMax, int kind, const char* exprX, const char* exprY)
    : m_nKind(kind), m_dTMin(tMin), m_dTMax(tMax), m_Rect(0, 0, 0, 0)
{
    CopyText(m_szExprX, exprX);
    CopyText(m_szExprY, exprY);
    m_szName[0] = '\0';
}

void CCurveParamFunc::SetName(const char* name)
{
    CopyText(m_szName, name);
}

CCurveParamFunc* CCurveParamFunc::AddRef()
{
    ++m_nRefCount;
    return this;
}

// The count stops at 0 instead of going negative, so a record that nobody has referenced yet can
// also be disposed of through CurveFuncRelease.
int CCurveParamFunc::Release()
{
    if (m_nRefCount < 2) {
        m_nRefCount = 0;
        return 0;
    }
    return --m_nRefCount;
}

void CurveFuncAddRef(CCurveParamFunc* pFunc)
{
    pFunc->AddRef();
}

void CurveFuncRelease(CCurveParamFunc** ppFunc)
{
    if (*ppFunc != nullptr && (*ppFunc)->Release() == 0) {
        delete *ppFunc;
        *ppFunc = nullptr;
    }
}

CGeneralCurve::CGeneralCurve(CCurveParamFunc* pFunc)
{
    m_nType = ITEM_GENERALCURVE;
    if (pFunc != nullptr) {
        m_pFunc = pFunc->AddRef();
        m_rcBounds = pFunc->GetRect();
    }
}

// The copy shares the formula record and adds a reference to it; the parameters and the matrix are
// its own, so moving the copy leaves the original in place.
CGeneralCurve::CGeneralCurve(const CGeneralCurve& other)
    : CGItem(other), m_dK1(other.m_dK1), m_dK2(other.m_dK2), m_dK3(other.m_dK3), m_dK4(other.m_dK4),
      m_Matrix(other.m_Matrix)
{
    m_nType = ITEM_GENERALCURVE;
    if (other.m_pFunc != nullptr)
        m_pFunc = other.m_pFunc->AddRef();
    m_rcBounds = other.m_rcBounds;
}

CGeneralCurve::~CGeneralCurve()
{
    CurveFuncRelease(&m_pFunc);
}

void CGeneralCurve::RotateMatrix(double angle)
{
    m_Matrix.Rotate(angle);
    InvalidateBounds();
}

void CGeneralCurve::ScaleMatrix(double sx, double sy)
{
    m_Matrix.Scale(sx, sy);
    InvalidateBounds();
}

void CGeneralCurve::MirrorMatrix()
{
    m_Matrix.MirrorY();
    InvalidateBounds();
}

void CGeneralCurve::Serialize(CArchive& ar)
{
    // Taken before the item part reads anything, which could ask for it.
    const UINT nSchema = ar.IsLoading() ? ar.GetObjectSchema() : 2;
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        const int bHasFunc = m_pFunc != nullptr;
        ar << bHasFunc;
        if (bHasFunc) {
            // The order of these fields is the file format and must match the loading branch
            // below. The record's name is not stored, so a loaded record has an empty one.
            ar << m_pFunc->m_nKind;
            StoreText(ar, m_pFunc->m_szExprX);
            StoreText(ar, m_pFunc->m_szExprY);
            ar << m_pFunc->m_dTMin << m_pFunc->m_dTMax << m_pFunc->m_Rect;
        }
        ar << m_dK1 << m_dK2 << m_dK3 << m_dK4 << m_Matrix;
        return;
    }
    CurveFuncRelease(&m_pFunc);
    if (nSchema < 2)
        return;
    int bHasFunc = 0;
    ar >> bHasFunc;
    if (bHasFunc) {
        // Owned here until the whole record is read, so that a damaged archive leaks nothing.
        CCurveParamFunc* pFunc = new CCurveParamFunc(0.0, 0.0, 0, "", "");
        try {
            ar >> pFunc->m_nKind;
            LoadText(ar, pFunc->m_szExprX);
            LoadText(ar, pFunc->m_szExprY);
            ar >> pFunc->m_dTMin >> pFunc->m_dTMax >> pFunc->m_Rect;
        } catch (...) {
            delete pFunc;
            throw;
        }
        // A new record starts with count 0, so this first reference makes it 1. From here the
        // item's destructor releases the record, even if the read below throws.
        m_pFunc = pFunc->AddRef();
    }
    ar >> m_dK1 >> m_dK2 >> m_dK3 >> m_dK4 >> m_Matrix;
}

CGItem* CGeneralCurve::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CGeneralCurve(*this);
}

void CGeneralCurve::Offset(double dx, double dy)
{
    m_Matrix.tx += dx;
    m_Matrix.ty += dy;
    OffsetBounds(dx, dy);
}

// The matrix turns about the document origin, so the centre is moved there first and back
// afterwards. A placement whose origin is the centre keeps its translation and only changes
// direction.
CGItem* CGeneralCurve::Rotate(CFPoint centre, double angle)
{
    Offset(-centre.x, -centre.y);
    RotateMatrix(angle);
    Offset(centre.x, centre.y);
    return this;
}

// The axis is turned onto the x direction, so that the stretch becomes a plain y scaling, and is
// then turned back. With centre (0, 10), angle 0 and factor 2, the point (5, 12) goes to (5, 2),
// (5, 4) and finally (5, 14).
CGItem* CGeneralCurve::AxisScale(CFPoint centre, double angle, double factor)
{
    Offset(-centre.x, -centre.y);
    RotateMatrix(-angle);
    ScaleMatrix(1.0, factor);
    RotateMatrix(angle);
    Offset(centre.x, centre.y);
    return this;
}

void CGeneralCurve::RecalcBoundRect()
{
    if (m_pFunc == nullptr)
        return;
    const CFRect r = m_pFunc->GetRect();
    m_rcBounds = CFRect(r.left + m_Matrix.tx, r.top + m_Matrix.ty, r.right + m_Matrix.tx, r.bottom + m_Matrix.ty);
    m_bBoundsValid = 1;
}

CFPoint CGeneralCurve::CurvePoint(double t) const
{
    double x, y;
    // Kind 0 takes x and y from the two texts. Otherwise the first text gives a radius and t is
    // the angle in radians: radius 2 at t = pi / 2 gives about (0, 2) before the matrix. The
    // caller must make sure there is a record.
    if (m_pFunc->m_nKind == 0) {
        x = EvaluateFormula(m_pFunc->m_szExprX, t, m_dK1, m_dK2, m_dK3, m_dK4);
        y = EvaluateFormula(m_pFunc->m_szExprY, t, m_dK1, m_dK2, m_dK3, m_dK4);
    } else {
        const double rho = EvaluateFormula(m_pFunc->m_szExprX, t, m_dK1, m_dK2, m_dK3, m_dK4);
        x = rho * std::cos(t);
        y = rho * std::sin(t);
    }
    return m_Matrix.TransformPoint(CFPoint(x, y));
}

void CGeneralCurve::GetSamples(CArray<CFPoint>& samples) const
{
    samples.RemoveAll();
    if (m_pFunc == nullptr)
        return;
    // A range from 0 to 10 gives a step of 0.1, so sample 37 lies at t = 3.7. The loop includes
    // both ends, hence one sample more than there are steps.
    const double step = (m_pFunc->m_dTMax - m_pFunc->m_dTMin) / kSampleSteps;
    for (int i = 0; i <= kSampleSteps; ++i) {
        // The last sample exactly at the end of the range, so that a full turn closes.
        const double t = i == kSampleSteps ? m_pFunc->m_dTMax : m_pFunc->m_dTMin + i * step;
        samples.Add(CurvePoint(t));
    }
}

BOOL CGeneralCurve::Draw(CDC* pDC, CItemView* pView)
{
    const BOOL bResult = DrawInOwnLine(pDC, pView);
    DrawTracker(pView, pDC);
    return bResult;
}

BOOL CGeneralCurve::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    // The test uses the bounds without the line width. An item outside the update area counts as
    // drawn, not as failed.
    if (!RectsOverlap(GetBoundRect(TRUE), rcUpdate))
        return TRUE;
    return DrawInOwnLine(pDC, pView);
}

BOOL CGeneralCurve::DrawInOwnLine(CDC* pDC, CItemView* pView)
{
    // The polyline paints with the pen it finds; drawn alone the curve lends it its own line.
    // It is never filled: an open polyline has no inside.
    CPen pen;
    CreateLineCharacterPen(&pen, &m_LineCharacter, pView);
    CPen* pOld = pDC->SelectObject(&pen);
    const BOOL bResult = DrawPath(pDC, pView);
    // The old pen must go back before the local pen is destroyed on return, since GDI does not
    // delete a pen that is still selected.
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    return bResult;
}

BOOL CGeneralCurve::DrawPath(CDC* pDC, CItemView* pView)
{
    CArray<CFPoint> samples;
    GetSamples(samples);
    // No bracket of its own: a path a caller has begun takes the polyline as one more figure.
    for (INT_PTR i = 0; i < samples.GetSize(); ++i) {
        const CPoint p = pView->DocToLogical(samples[i]);
        if (i == 0)
            pDC->MoveTo(p);
        else
            pDC->LineTo(p);
    }
    return TRUE;
}

// The first sample starts the figure and the others continue it with lines. Without samples no
// figure is added, so the base's DrawPathMatrix finds nothing to draw and opens no path.
void CGeneralCurve::GetPath(CPath& path)
{
    CArray<CFPoint> samples;
    GetSamples(samples);
    if (samples.GetSize() == 0)
        return;
    CFigure figure;
    for (INT_PTR i = 0; i < samples.GetSize(); ++i)
        figure.m_PointArray.Add(CPLPoint(samples[i], i == 0 ? PL_MOVETO : PL_LINETO));
    path.m_FigureArray.Add(figure);
}

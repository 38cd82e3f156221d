// CGeneralCurve: the parametric curve item (type 16). Its shape comes from a shared formula
// record, CCurveParamFunc: a parametric pair x(t), y(t) or a polar radius r(t) over a range
// of t, evaluated with the item's own parameters k1 .. k4 and placed by its matrix. Many
// curve items may draw one record; the view's curve command holds one for the application.
//
// The curve draws itself by sampling, and its outline (for PostScript and the outline
// operations of the base) is the polyline through the same samples. It has no distance of its
// own; it moves, rotates and stretches along an axis through its matrix, and the other
// transforms are the base's. Its bounds are the record's declared rectangle moved by the
// matrix's translation.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/array.h"

// The formula record, shared by reference count. Created with new and destroyed only
// through CurveFuncRelease (or the release of the last curve item that holds it).
class CCurveParamFunc {
public:
    static constexpr int kTextSize = 1024;

    // Texts longer than kTextSize - 1 bytes are cut. Rectangle (0, 0, 0, 0), count 0.
    CCurveParamFunc(double tMin, double tMax, int kind, const char* exprX, const char* exprY);

    void SetRect(const CFRect& rect) { m_Rect = rect; }
    CFRect GetRect() const { return m_Rect; }
    void SetName(const char* name);
    int GetKind() const { return m_nKind; }
    const char* GetExprX() const { return m_szExprX; }
    const char* GetExprY() const { return m_szExprY; }
    double GetTMin() const { return m_dTMin; }
    double GetTMax() const { return m_dTMax; }

    CCurveParamFunc* AddRef();
    // A count of 0 or 1 both give 0: the caller that sees 0 deletes the record.
    int Release();

    // 0 parametric, anything else polar (radius from the x formula).
    int m_nKind;
    char m_szExprX[kTextSize];
    char m_szExprY[kTextSize];
    double m_dTMin;
    double m_dTMax;
    // The curve's extent in its own frame, as its creator declares it.
    CFRect m_Rect;
    char m_szName[kTextSize];
    int m_nRefCount = 0;
};

void CurveFuncAddRef(CCurveParamFunc* pFunc);
// Deletes the record and empties *ppFunc when its count reaches 0.
void CurveFuncRelease(CCurveParamFunc** ppFunc);

class CGeneralCurve : public CGItem {
    DECLARE_SERIAL(CGeneralCurve)
public:
    // With a record the item holds one reference and takes its rectangle as bounds; loading
    // creates the item without one.
    explicit CGeneralCurve(CCurveParamFunc* pFunc = nullptr);
    CGeneralCurve(const CGeneralCurve& other);
    ~CGeneralCurve() override;

    // Steps after the placement's current mapping; each moves the placement's origin, so the
    // bounds are computed again.
    void RotateMatrix(double angle);
    void ScaleMatrix(double sx, double sy);
    void MirrorMatrix();

    // The item part; then, from schema 2 on, the formula record (when the item has one),
    // k1 .. k4 and the placement. Schema 1 archives hold only the item part: such a curve
    // has no record and draws nothing.
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    void RecalcBoundRect() override;
    // Drawn alone, the curve is its polyline in its own line, never filled.
    BOOL Draw(CDC* pDC, CItemView* pView) override;
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate) override;
    // 101 samples over the range as one polyline on the DC: it opens no GDI path of its own,
    // so it paints with the DC's pen, or joins a path a caller has begun as one more figure.
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    // The open polyline through the samples; nothing without a record.
    void GetPath(CPath& path) override;

    // The document point of the sample at t.
    CFPoint CurvePoint(double t) const;
    // The 101 samples over the range, the last exactly at its end; none without a record.
    void GetSamples(CArray<CFPoint>& samples) const;

    CCurveParamFunc* m_pFunc = nullptr;
    double m_dK1 = 0.0;
    double m_dK2 = 0.0;
    double m_dK3 = 0.0;
    double m_dK4 = 0.0;
    CFMatrix m_Matrix;

private:
    // DrawPath with the item's line pen selected.
    BOOL DrawInOwnLine(CDC* pDC, CItemView* pView);
};

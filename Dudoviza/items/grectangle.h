// CRectangle: the axis-parallel rectangle item (type 2): two opposite corners, a corner radius
// and a corner style. Its corners are rounded outward (convex, quarter circles as Beziers) or
// cut inward (concave, quarter circles centred on the corners themselves). Outline, hit test,
// closed paths and PostScript all come from one outline construction.
//
// A rectangle cannot hold a tilt: a rotation, a general transform or a one-axis stretch along
// a slanted axis first puts an equivalent path item in its place (ConvertToPolyLine) and
// applies the operation to that; callers go on with the item returned.
#pragma once

#include "Dudoviza/items/gitem.h"

#include <cstddef>

class CRectangle : public CGItem {
    DECLARE_SERIAL(CRectangle)
public:
    // Both corners (0, 0) and radius 0; the corner style from the profile.
    CRectangle();
    CRectangle(CFPoint c1, CFPoint c2, double dRadius);
    CRectangle(const CRectangle& other);
    // A copy of the prototype with other corners (put in order) and radius 0, as the copy
    // followed by SetShape(c1, c2, 0, its corner style) leaves it: its bounds to be worked out.
    CRectangle(const CRectangle& prototype, CFPoint c1, CFPoint c2);
    CRectangle& operator=(const CRectangle& other);
    // Rectangles come and go by the dozen (a barcode's bars): their blocks are kept by the
    // thread for its next ones (keptblocks.h).
    static void* operator new(std::size_t nSize);
    static void operator delete(void* p, std::size_t nSize) noexcept;

    CFPoint GetCorner1() const { return m_ptCorner1; }
    CFPoint GetCorner2() const { return m_ptCorner2; }
    double GetRadius() const { return m_dRadius; }
    // The radius as an undo record exchanges it; the bounds do not depend on it.
    void SetRadius(double dRadius) { m_dRadius = dRadius; }
    int GetCornerStyle() const { return m_nCornerStyle; }
    CFPoint GetCenterPoint() const;
    void NormalizeCorners();
    void SetCorner1(CFPoint p);
    void SetCorner2(CFPoint p);
    // Returns the style.
    int SetShape(CFPoint c1, CFPoint c2, double dRadius, int nCornerStyle);

    // The eight radius handles where the corner arcs meet the sides, whatever the style.
    void DrawRadiusHandles(CDC* pDC, CItemView* pView);
    // The index (1..8) of the nearest handle closer than 8 pixels into nIndex; a miss leaves
    // nIndex as it was.
    void HitTestRadiusHandle(CItemView* pView, CPoint point, BYTE& nIndex);

    // The item part, then a version byte (1), the radius, both corners and the corner style.
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    // About the centre; the radius follows the factors, at most half the width and height.
    void Scale(double sx, double sy) override;
    // Along a horizontal or vertical axis the corners move (radius kept); along any other
    // axis the rectangle turns into a path item first.
    CGItem* AxisScaleCS(CFPoint centre, CFComplex direction, double factor) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    // The two corners; the radius never widens them.
    void RecalcBoundRect() override;
    void GetClosePaths(CClosePathList& list) override;
    void GetPath(CPath& path) override;
    // The transform preview: the axis-parallel box of the two transformed corners.
    BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    double GetDistance(CFPoint point) override;
    BOOL OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport) override;
    // The radius drag of node editing; the release records the radius before the drag.
    void OnEditLButtonDown(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditLButtonUp(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point) override;

    // Puts a path item with the outline and attributes in the rectangle's place (in the
    // drawing and in the undo history) and hands it out; afterwards the rectangle belongs to
    // the history or is deleted, so callers go on with *ppOut only. Returns 1.
    int ConvertToPolyLine(CGItem** ppOut, int nUnused);

    // The radius when the current radius drag began; neither stored nor copied.
    double m_dRadiusAtPress = 0.0;
    // 0 convex corners, any other value concave (the settings page writes 1).
    int m_nCornerStyle = 0;
    // Smaller x and y.
    CFPoint m_ptCorner1;
    // Larger x and y.
    CFPoint m_ptCorner2;
    double m_dRadius = 0.0;
    BYTE m_byVersion = 1;

private:
    // The handle points in drawing and hit-test order, with their indices.
    void GetRadiusHandles(CFPoint points[8]) const;
};

// The profile setting of the corner style of new rectangles.
extern const char kRectProfileSection[];
extern const char kRectCornerStyleKey[];

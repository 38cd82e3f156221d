// The rubber-band figures (CMouseMoveItem) of the view's basic shapes and selection, and of
// the polygon and spiral tools. All coordinates are client pixels.
#pragma once

#include <vector>

#include "Dudoviza/tools/mousemoveitem.h"
#include "platform/core/pointrect.h"

// A straight line start-end.
class CTempLine : public CMouseMoveItem {
public:
    using CMouseMoveItem::CMouseMoveItem;
    void Draw(CDC* pDC) override;

    CPoint m_ptStart;
    CPoint m_ptEnd;
};

// A rectangle outline; with the owner's Shift a square, with its Ctrl centred on the first
// corner.
class CTempRectangle : public CMouseMoveItem {
public:
    using CMouseMoveItem::CMouseMoveItem;
    void Draw(CDC* pDC) override;
    // Taken only while the figure is shown.
    void SetRect(const CRect& rect);

    CRect m_rect;
};

// A circle with its radius line.
class CTempCircle : public CMouseMoveItem {
public:
    using CMouseMoveItem::CMouseMoveItem;
    void Draw(CDC* pDC) override;

    CPoint m_ptCentre;
    CPoint m_ptRim;
};

// An ellipse whose first axis runs from the centre to the axis end and whose second axis is
// as long as the distance to the current point, with the line centre-current point.
class CTempEllipse : public CMouseMoveItem {
public:
    using CMouseMoveItem::CMouseMoveItem;
    void Draw(CDC* pDC) override;
    // The 13 points of the four-arc ellipse, relative to the client origin; empty while the
    // axis end is the centre.
    std::vector<CPoint> EllipsePoints() const;

    CPoint m_ptCentre;
    CPoint m_ptAxisEnd;
    CPoint m_ptCurrent;
};

// A Bezier segment being placed: handle lines and marks, and with four points the curve.
class CTempBezier : public CMouseMoveItem {
public:
    static constexpr int kHandleOnly = 2;
    static constexpr int kWholeSegment = 4;

    using CMouseMoveItem::CMouseMoveItem;
    void Draw(CDC* pDC) override;

    int m_nCount = kHandleOnly;
    CPoint m_pt[4];
};

// The polygon modes of the polygon tool.
constexpr int kPolygonPlain = 0;
constexpr int kPolygonStar = 1;
constexpr int kPolygonStarLike = 2;

// A figure in the box dragged from the first to the second point, built again whenever either
// point or the owner's Shift and Ctrl change. It has no hidden state: it always draws.
class CTempBoxFigure : public CMouseMoveItem {
public:
    using CMouseMoveItem::CMouseMoveItem;

    void SetFirstPoint(const CPoint& point);
    void SetSecondPoint(const CPoint& point);
    // The owner's Shift or Ctrl changed: the box is built again at the next drawing.
    void Recompute() { m_bRecompute = 1; }

    CPoint m_ptFirst;
    CPoint m_ptSecond;
    int m_bRecompute = 1;
};

// A polygon, star or star-like polygon in the box.
class CTempPolygon : public CTempBoxFigure {
public:
    CTempPolygon(const CModifierKeys* pOwner, int nSides, int nMode, int nRatio);
    void Draw(CDC* pDC) override;

    // The outline as drawn: one or two closed point runs (each ends on its start).
    std::vector<std::vector<CPoint>> Outline();

    int m_nMode;
    int m_nSides;
    // Not shown by the figure.
    int m_nRatio;
    CRect m_rcBox;

private:
    void UpdateBox();
    CPoint Vertex(float fAngle) const;
};

// A spiral in the box; clockwise mirrors the box, which reverses the winding.
class CTempSpiral : public CTempBoxFigure {
public:
    CTempSpiral(const CModifierKeys* pOwner, int nRings, BOOL bClockwise);
    void Draw(CDC* pDC) override;

    // The points as drawn: a start point, then 12 per ring (empty for a flat box).
    const std::vector<CPoint>& Points();

    int m_nRings;
    int m_bClockwise;

private:
    std::vector<CPoint> m_Points;
};

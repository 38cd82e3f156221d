// A figure is one subpath: a moveto, then lines, Bezier triples and at most one closing
// segment. Items hand out their outlines as figures (in paths), the walkers and the cutting
// code read them, the view draws them and the PostScript export writes them.
//
// Well formed, with n points pt[0..n-1]:
// - pt[0] has type 0 and no other point does;
// - after a node come one point of type 1 (a line to it) or three of type 3 (control 1,
//   control 2, end);
// - a closed figure ends with a lone type-4 point (the line back to pt[0]) or with a Bezier
//   triple whose third point has type 4 (the curve ends at pt[0]). Walkers never use the
//   coordinates of a type-4 point as a segment end, they use pt[0].
// Figures loaded from a file carry whatever types were stored, so every walk here checks
// what it reads and ends on a damaged figure instead of reading past it.
#pragma once

#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/array.h"
#include "platform/core/object.h"

class CDC;
class CFile;
class CPathSink;
class CPSPathWriter;
class CViewMapping;

class CFigure : public CObject {
    DECLARE_SERIAL(CFigure)
public:
    CFigure() = default;
    CFigure(const CFigure& other);
    CFigure& operator=(const CFigure& other);

    // Stores the point array: its count, then x, y and type of every point.
    void Serialize(CArchive& ar) override;
    // Hands the outline to the sink, operator by operator (see pathsink.h). Draw and
    // WritePostScript are this with the screen's and the PostScript writer's sinks.
    void FeedPath(CPathSink& sink) const;
    // Puts the outline into the DC (as a path when one is open) in the view's logical
    // coordinates: MoveTo, LineTo, PolyBezierTo and CloseFigure.
    virtual BOOL Draw(CDC* pDC, CViewMapping* pView);

    BOOL IsClosed() const;
    // Writes the outline as moveto, lineto, curveto and closepath lines; painting operators
    // are the owner's.
    BOOL WritePostScript(CFile* pFile, int nUnused, CPSPathWriter* pExport) const;

    // Bounds of the curve (exact Bezier extremes) and of every stored point.
    CFRect GetBoundRect() const;
    CFRect GetPointsBoundRect() const;
    // Lines by their true distance, Beziers by the axis probe; 32767.0 without a segment.
    double GetDistance(double x, double y) const;
    double GetLength() const;

    void Offset(double dx, double dy);
    void RotateCS(const CFPoint& centre, const CFComplex& cs);
    void Scale(double sx, double sy);
    void Transform(const CFMatrix& matrix);

    // The indexes of the nodes that are the same point as (x, y).
    BOOL FindNodes(double x, double y, CArray<int, int>& indices) const;
    // For a closed figure: PL_BEZIERTO when it closes with a Bezier, PL_LINETO with a line.
    int GetClosingKind() const;
    // Makes a closed figure start at the first node equal to point (same place and type).
    BOOL StartAtPoint(const CPLPoint& point);
    BOOL StartAtNode(int a);
    void CloseIfEndsAtStart();
    // Closes a figure whose ends meet; with bForce also one whose ends differ, by a Bezier
    // that continues the tangents at both ends.
    void CloseFigure(BOOL bForce);
    // Continues an open figure with other, which must start where this one ends.
    void AppendFigure(const CFigure& other);
    // For an open figure: TRUE when its signed crossings with a ray from P add up to zero.
    // The ray points from P towards the midpoint of the figure's ends when the ends turn
    // counterclockwise about P (first to last), and away from it otherwise.
    BOOL IsRayFree(const CFPoint& P) const;

    CArray<CPLPoint> m_PointArray;
};

// The index of the node after node i; n at the end.
void NextNodeIndex(const CFigure& figure, int& i);

// Hands a typed point array to the sink as CFigure::FeedPath does; closed paths feed their
// points this way.
void FeedPointArray(const CArray<CPLPoint>& points, CPathSink& sink);

// Reverses a point array of one or more subpaths in place, so that every segment keeps its
// kind and runs the other way; closed subpaths stay closed and start at the same point.
void ReversePointArray(CArray<CPLPoint>& points);

// Figures and paths store their arrays with the figures' own stored form.
template <>
void SerializeElements<CFigure>(CArchive& ar, CFigure* pElements, INT_PTR nCount);

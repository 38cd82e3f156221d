// A path: an ordered array of figures. Items hand out their outlines as paths.
#pragma once

#include "Dudoviza/geometry/figure.h"

class CPath : public CObject {
    DECLARE_SERIAL(CPath)
public:
    CPath() = default;
    CPath(const CPath& other);
    CPath& operator=(const CPath& other);

    // Stores the figure array: its count, then every figure's stored form (no class tags).
    void Serialize(CArchive& ar) override;
    // Each figure's outline in order.
    void FeedPath(CPathSink& sink) const;
    // Every figure in order; both always succeed.
    virtual BOOL Draw(CDC* pDC, CViewMapping* pView);
    BOOL WritePostScript(CFile* pFile, int nUnused, CPSPathWriter* pExport) const;

    CFRect GetBoundRect() const;
    CFRect GetPointsBoundRect() const;
    double GetDistance(double x, double y) const;

    void Offset(double dx, double dy);
    void RotateCS(const CFPoint& centre, const CFComplex& cs);
    void Scale(double sx, double sy);
    void Transform(const CFMatrix& matrix);

    void CloseFigures(BOOL bForce);
    // The same outline with every line written as a Bezier (a line that closes a figure
    // after a Bezier stays a closing line).
    void ToBeziers(CPath& out) const;
    // Moves every further subpath of a figure into a figure of its own, at the end.
    void SplitSubpaths();
    void GetAllPoints(CArray<CPLPoint>& points) const;
    // Reverses every figure that does not run from left to right (closed ones every time).
    void OrientLeftToRight();

    CArray<CFigure> m_FigureArray;
};

// CVein: a vein item (type 13), line work of any number of open and closed figures held as
// one path. Drawings store veins and load them back; nothing creates new ones, and Explode
// turns one into a path item. Drawing, filling, hit tests and PostScript all go through the
// outline that GetPath and DrawPath supply.
#pragma once

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gitem.h"

class CVein : public CGItem {
    DECLARE_SERIAL(CVein)
public:
    CVein();
    explicit CVein(const CPath& path);
    CVein(const CVein& other);
    ~CVein() override;

    // Copies of the path's figures replace the vein's; the bounds are recomputed on demand.
    void SetPath(const CPath& path);
    const CPath& GetVeinPath() const { return m_VeinPath; }

    // The item part, then the path.
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    // About the centre of the bounds.
    void Scale(double sx, double sy) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    // Points and Bezier extremes.
    void RecalcBoundRect() override;
    // The closed figures only.
    void GetClosePaths(CClosePathList& list) override;
    void GetPath(CPath& path) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    double GetDistance(CFPoint point) override;

    CPath m_VeinPath;
};

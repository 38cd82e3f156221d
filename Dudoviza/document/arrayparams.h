// The values the array commands hand to the drawing: one class per command, holding the
// members its modal dialog shows (lengths in the dialog's unit, angles in degrees) and the
// getters that give the lengths in points. The dialogs derive from these, so the drawing reads
// a dialog without knowing windows, and tests fill the values in code.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "outside/general/colorstruct.h"
#include "platform/core/types.h"

// The unit list every array dialog shows and the length conversion behind its getters.
class CArrayUnitParam {
public:
    // The unit code of a unit list entry: points, mm, cm, inch, quarter point, pica; any
    // other index counts as points.
    static int UnitCodeFromIndex(int nIndex);

    // The list entry the lengths are held in (0: points).
    int m_nLastUnitIndex = 0;

    // A length of the dialog's unit in points.
    double ToPoints(double fValue) const;
};

// MultiCopy: a chain of copies with growing offsets, sizes and turns.
class CMultiCopyParam : public CArrayUnitParam {
public:
    double GetOffsetX() const { return ToPoints(m_fOffsetX); }
    double GetOffsetY() const { return ToPoints(m_fOffsetY); }
    double GetOffsetXInc() const { return ToPoints(m_fOffsetXInc); }
    double GetOffsetYInc() const { return ToPoints(m_fOffsetYInc); }
    double GetWidthInc() const { return ToPoints(m_fWidthInc); }
    double GetHeightInc() const { return ToPoints(m_fHeightInc); }
    double GetLineFrom() const { return ToPoints(m_fLineFrom); }
    double GetLineTo() const { return ToPoints(m_fLineTo); }
    // Plain factors, whatever the unit.
    double GetScaleX() const { return m_fScaleX; }
    double GetScaleY() const { return m_fScaleY; }

    COLORSTRUCT m_colorFrom;
    COLORSTRUCT m_colorTo;
    double m_fAngle = 0.0;
    double m_fHeightInc = 0.0;
    double m_fOffsetXInc = 0.0;
    double m_fOffsetYInc = 0.0;
    double m_fOffsetX = 20.0;
    double m_fOffsetY = 20.0;
    double m_fScaleX = 1.0;
    double m_fScaleY = 1.0;
    double m_fWidthInc = 0.0;
    // "Proportional": the copies scale by the ratios instead of growing by the increments.
    BOOL m_bEquMultipy = FALSE;
    int m_nNum = 10;
    BOOL m_bColorBlend = FALSE;
    double m_fLineFrom = 0.0;
    double m_fLineTo = 0.0;
    BOOL m_bWidthBlend = FALSE;

};

// Array: rows and columns of copies, or continuous stripes.
class CRectArrayParam : public CArrayUnitParam {
public:
    double GetRowOffsetX() const { return ToPoints(m_fRowOffsetX); }
    double GetRowOffsetY() const { return ToPoints(m_fRowOffsetY); }
    double GetColumnOffsetX() const { return ToPoints(m_fColumnOffsetX); }
    double GetColumnOffsetY() const { return ToPoints(m_fColumnOffsetY); }
    double GetLineFrom() const { return ToPoints(m_fLineFrom); }
    double GetLineToX() const { return ToPoints(m_fLineToX); }
    double GetLineToY() const { return ToPoints(m_fLineToY); }

    // The selection bounds in points, which the "Dense" offsets come from.
    CFRect m_rcSelection;
    COLORSTRUCT m_colorFrom;
    COLORSTRUCT m_colorToX;
    COLORSTRUCT m_colorToY;
    double m_fColumnOffsetX = 40.0;
    double m_fColumnOffsetY = 0.0;
    double m_fRowOffsetX = 0.0;
    double m_fRowOffsetY = 40.0;
    BOOL m_bContinuous = FALSE;
    int m_nColumnNum = 5;
    int m_nRowNum = 5;
    BOOL m_bColumnDense = FALSE;
    BOOL m_bRowDense = FALSE;
    BOOL m_bColorBlend = FALSE;
    BOOL m_bWidthBlend = FALSE;
    double m_fLineFrom = 0.0;
    double m_fLineToX = 0.0;
    double m_fLineToY = 0.0;

};

// Array around a Circle.
class CArrayCircleParam : public CArrayUnitParam {
public:
    double GetLineFrom() const { return ToPoints(m_fLineFrom); }
    double GetLineTo() const { return ToPoints(m_fLineTo); }
    double GetCenterX() const { return ToPoints(m_fCenterX); }
    double GetCenterY() const { return ToPoints(m_fCenterY); }

    COLORSTRUCT m_colorFrom;
    COLORSTRUCT m_colorTo;
    // Degrees between neighbouring copies.
    double m_fAngle = 12.0;
    // The copies turn with the circle.
    BOOL m_bRotate = FALSE;
    int m_nNum = 30;
    BOOL m_bColorBlend = FALSE;
    double m_fCenterX = 0.0;
    double m_fCenterY = 0.0;
    // The centre is (GetCenterX, GetCenterY) rather than a clicked point.
    BOOL m_bSetCenterByNum = FALSE;
    BOOL m_bWidthBlend = FALSE;
    double m_fLineFrom = 0.0;
    double m_fLineTo = 0.0;

};

// Array around an Ellipse.
class CArrayEllipseParam : public CArrayUnitParam {
public:
    double GetLineFrom() const { return ToPoints(m_fLineFrom); }
    double GetLineTo() const { return ToPoints(m_fLineTo); }

    COLORSTRUCT m_colorFrom;
    COLORSTRUCT m_colorTo;
    BOOL m_bRotate = TRUE;
    double m_fAngle = 12.0;
    // The copies are squeezed to follow the ellipse.
    BOOL m_bCompact = TRUE;
    int m_nNum = 30;
    BOOL m_bColorBlend = FALSE;
    BOOL m_bWidthBlend = FALSE;
    double m_fLineFrom = 0.0;
    double m_fLineTo = 0.0;

};

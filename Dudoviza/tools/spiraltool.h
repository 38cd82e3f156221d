// CSpiralTool: drags a spiral of semicircular Bezier arcs into a box. Its ring count and
// direction start from the profile and are changed through the tool property sheet.
#pragma once

#include "Dudoviza/tools/boxdragtool.h"
#include "platform/core/types.h"

class CSpiralTool : public CBoxDragTool {
public:
    // Reads the ring count and the direction from the profile.
    CSpiralTool();

    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;

    int GetRings() const { return m_nRings; }
    // Kept within the accepted ring counts.
    void SetRings(int nRings);
    BOOL GetClockwise() const { return m_bClockwise; }
    void SetClockwise(BOOL bClockwise) { m_bClockwise = bClockwise != FALSE; }

    int m_nRings;
    int m_bClockwise;

protected:
    CTempBoxFigure* NewFigure() override;
};

// The profile section and keys the property sheet keeps the spiral's values under.
extern const char kSpiralProfileSection[];
extern const char kSpiralRingsKey[];
extern const char kSpiralClockwiseKey[];
// A stored ring count: the default when it is empty or no number, else clamped.
int ParseSpiralRings(const char* pszText);

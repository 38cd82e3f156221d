// The block objects of a host: BLOCK, a placed frame with its transform and outline, and
// RECTTXTBLOCK, a block of formatted text. The library reads the members declared here; the
// block classes of the host interface own and fill them.
#pragma once

#include "outside/quillanrecords/lineenv.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"
#include "textengine/include/quillan3api.h"

struct HWND__;

class QUILLAN3_API BLOCK {
public:
    RECT m_rcFrame{};              // the frame on the page, engine units
    int m_nRotate = 0;             // the two transform values: rotation and skew, degrees
    int m_nSkew = 0;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    HGLOBAL m_hPolygon = nullptr;  // the outline of the transformed frame, an array of POINT
    int m_nPolyCount = 0;

    // The block's outer frame: the frame itself when the block is neither transformed nor
    // scaled, else the bounds of its outline.
    RECT GetOrgFrame() const;
};

class QUILLAN3_API RECTTXTBLOCK : public BLOCK {
public:
    HGLOBAL m_hText = nullptr;      // the formatted output
    int m_nTextLen = 0;             // its length in cells
    LINEENV m_LineEnv;              // the environment at the start of the output
    int m_nOrgY = 0;                // vertical origin of the first line
    HGLOBAL m_hTabStops = nullptr;  // 16-bit x positions in ascending order
    int m_nTabCount = 0;
    int m_nMargin = 0;              // the frame shrinks by it on every side when positive
    BOOL m_bVertical = FALSE;
    BOOL m_bReverse = FALSE;

    HGLOBAL GetTabStops(int* pCount) const
    {
        *pCount = m_nTabCount;
        return m_hTabStops;
    }
    // The page point of the engine point (x, y) inside rc, by the block's direction.
    void GetPtCoor(POINT* pPoint, RECT rc, int x, int y) const;
    // Draws the block's output (DispPdl of dispinfo.h) with its environment, direction and
    // vertical origin.
    void DispPdl(HDC hdc, struct DISPINFO* pInfo, HWND__* hOwner, int nReserved);
};

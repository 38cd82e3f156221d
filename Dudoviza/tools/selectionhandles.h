// CSelectionHandles: the marks the select tool shows around one selected item (eight scale
// handles, or the rotate and skew marks with the rotation centre), and the mark drawing they
// use. The marks are inverting: every change is Draw (taking them off), the change, and Draw
// (showing them).
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/gextitem.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"

class CDC;
class CItemView;

// m_nMode: no marks, the scale handles, the rotate and skew marks.
constexpr int kHandlesNone = 0;
constexpr int kHandlesScale = 1;
constexpr int kHandlesRotate = 2;

// The 16 x 16, one bit per pixel marks of the rotate and skew handles: the four corners, the
// source bitmap the blit reads (an inverting blit does not), the upper and lower sides, the
// left and right sides, and the rotation centre.
constexpr UINT kMarkLowerRight = 10018;
constexpr UINT kMarkUpperRight = 10019;
constexpr UINT kMarkUpperLeft = 10021;
constexpr UINT kMarkLowerLeft = 10022;
constexpr UINT kMarkSource = 10023;
constexpr UINT kMarkUpperLowerSide = 10024;
constexpr UINT kMarkLeftRightSide = 10025;
constexpr UINT kMarkCentre = 10026;
constexpr int kMarkSize = 16;

// How far the handles stand out of the item's client bounds, and their half size.
constexpr int kHandleOutset = 4;
constexpr int kScaleHandleHalf = 4;

class CSelectionHandles {
public:
    CSelectionHandles() = default;
    // The marks of the held item by the mode, inverted on a DC of the view; nothing unless
    // shown with an item.
    void Draw(CItemView* pView);
    void Draw(CDC* pDC, CItemView* pView);

    int m_bShown = 0;
    // Stays set while the handles are hidden.
    CGExtItem m_Item;
    int m_nMode = kHandlesNone;
};

// The eight scale handles of the bounds, filled, in the raster operation nRop2.
void DrawScaleHandles(CDC* pDC, CItemView* pView, const CFRect& bounds, int nRop2);
// The rotate and skew marks of the bounds and the rotation centre, blitted through their masks
// with dwRop.
void DrawRotateMarks(CDC* pDC, CItemView* pView, const CFRect& bounds, const CFPoint& centre, DWORD dwRop);

// BitBlt of the set pixels of a one bit per pixel mask: FALSE, drawing nothing, for a mask of
// another depth or smaller than the area asked for.
BOOL MaskedBitBlt(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc,
                  HBITMAP hMaskBitmap, int xMask, int yMask, DWORD dwRop);

/*
 * Defines the one copy of the shared drag state, starting with no button down, no first step
 * pending, no drag mode and no handle hit.
 */
#include "Dudoviza/items/dragstate.h"

int CDragState::s_bButtonDown = 0;
int CDragState::s_bFirstMove = 0;
int CDragState::s_nDragMode = kNodeDragNone;
UINT CDragState::s_nDownFlags = 0;
CPoint CDragState::s_ptDown;
CPoint CDragState::s_ptLast;
CFPoint CDragState::s_fptAnchor;
CPoint CDragState::s_ptAnchorClient;
CPoint CDragState::s_ptTrackClient;
CFPoint CDragState::s_fptLastRaw;
CFPoint CDragState::s_fptLastSnapped;
CGExtItem CDragState::s_HitItem;
int CDragState::s_nHitHandle = 0;
CPoint CDragState::s_ptRotated[kRotatedCorners];

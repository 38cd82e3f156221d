// Caret positions: where a cell index of a block's formatted output stands on the page.
#pragma once

#include "platform/core/pointrect.h"
#include "textengine/include/textblock.h"

// The bits of OP_POS::m_dwFlags that GetCoorPos reads and sets.
constexpr DWORD OPPOS_VERTICAL = 0x04;  // vertical text
constexpr DWORD OPPOS_REVERSED = 0x40;  // reversed direction
constexpr DWORD OPPOS_INBOX = 0x80;     // set by GetCoorPos: the position lies inside a math box

// A host's caret position record.
class QUILLAN3_API OP_POS {
public:
    // OPPOS_VERTICAL, OPPOS_REVERSED, OPPOS_INBOX; other bits are the host's own.
    DWORD m_dwFlags = 0;
    int m_nBoxDepth = 0;
    int m_nHostValue1 = 0;          // the host's own
    int m_nTextPos = 0;             // cell index in the block's formatted output
    int m_x = 0;                    // the result, page coordinates
    int m_y = 0;
    LINEENV m_LineEnv;              // the environment in force at the position
    int m_nYOffset = 0;             // the last vertical offset (TC_YOFFSET) met
    int m_nHostValue2 = 0;          // the host's own
    RECTTXTBLOCK* m_pBlock = nullptr;

    // Fills m_x and m_y with the page coordinates of m_nTextPos.
    void GetCoorPos();
};

// Maps (x, y) inside rc by the turn and reverse flags of the text and of a second, outer
// direction; the result is relative to the rectangle.
QUILLAN3_API POINT GetCoor(RECT rc, int x, int y, int bTurn, int bReverse, int bTurn2, int bReverse2);
// GetCoor with no outer direction, moved by the rectangle's left and top.
QUILLAN3_API POINT GetPtCoor(RECT rc, int x, int y, int bTurn, int bReverse);

// CTextEditState: on-canvas text editing in a view: whether it is on, the open text object
// and where the text tool was clicked.
#pragma once

#include "Dudoviza/geometry/fpoint.h"

class CGItem;

class CTextEditState {
public:
    // The open text object, or null.
    CGItem* m_pTextItem = nullptr;
    int m_bEditing = 0;
    // Where a new text goes.
    CFPoint m_ptInsert;
};

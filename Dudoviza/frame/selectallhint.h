// CSelectAllHint: the tracker hint's object from Select All. The selection it carries holds
// every item of the visible, unlocked layers; for many of them the views repaint the whole
// window rather than the area the items cover, which only reading every item again would
// give: the repaint draws every item in the window either way, and the picture is the same.
#pragma once

#include "platform/core/object.h"

class CSELECTEDITEMLIST;

class CSelectAllHint : public CObject {
public:
    explicit CSelectAllHint(CSELECTEDITEMLIST* pSelection) : m_pSelection(pSelection) {}

    CSELECTEDITEMLIST* m_pSelection;
};

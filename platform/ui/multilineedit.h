// BRIDGE FOR THE DIALOG LAYER ONLY: the behaviour of an edit made with ES_MULTILINE, which
// CEdit::Create chooses by that style.
#pragma once

#include "platform/ui/ctldefs.h"

class CWnd;

namespace platform::ui {

BOOL CreateMultiLineEdit(CWnd* pWnd, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

} // namespace platform::ui

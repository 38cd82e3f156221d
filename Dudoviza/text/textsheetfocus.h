// Where the focus sits, for the character attribute pages: a field confirms its value only when
// the user moves on within the same sheet.
#pragma once

class CWnd;

// Whether the focus is on a control of the page's sheet.
bool IsFocusInSheet(const CWnd* pPage);

// Helpers the dialogs of the text library use on their controls, by id. A missing control is
// left alone.
#pragma once

#include "platform/core/types.h"

class CWnd;

// Tells the user that the entry of a field is not valid (a warning box over the dialog), then
// focuses the field with its text selected, so the user can type it again.
void SendErrorMessage(CWnd* pDialog, int nID);
// Enables or disables a control.
void EnableCtr(CWnd* pDialog, int nID, BOOL bEnable);
// Focuses a control and selects its whole text.
void SetSelFocus(CWnd* pDialog, int nID);
// Readies the edit of an effect that was switched: enabled, an empty edit takes the lowest
// value of its field (nLowest: 0 or 1); disabled, the edit is emptied, as an effect that is
// off has no value.
void InitEditCtr(CWnd* pDialog, int nID, BOOL bEnable, int nLowest);

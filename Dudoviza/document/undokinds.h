// The names of the undo record kinds (string IDS_UNDOKIND_BASE + kind, English and Chinese)
// and the Undo and Redo menu texts built from the history.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CUndoManager;

constexpr UINT IDS_UNDOKIND_BASE = 51472;

// Adds the names to the program's string table; called at start-up, and by the menu texts
// themselves so that they never miss a name.
void RegisterUndoKindNames();
// The kind's name in the current language; empty for a kind without a name (0 in English,
// 49, and any unknown code).
CString GetUndoKindName(int nKind);
// "&Undo " + the current record's name + "(&U)\tCtrl+Z", or "&Undo\tCtrl+Z" with nothing to
// undo.
CString GetUndoMenuText(const CUndoManager& manager);
// "&Redo " + the name of the record Redo would apply + "\tCtrl+Y", or "&Redo\tCtrl+Y".
CString GetRedoMenuText(const CUndoManager& manager);

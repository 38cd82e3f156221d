// The main window's placement in the profile: section "Settings", key "WindowPos", ten
// comma-separated numbers (flags, show command, minimised position, maximised position,
// normal rectangle).
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/windefs.h"

constexpr const char* kSectionSettings = "Settings";
constexpr const char* kKeyWindowPos = "WindowPos";

// The text of a placement.
CString FormatWindowPlacement(const WINDOWPLACEMENT& wp);
// Reads a placement text; TRUE only when all ten fields are there (wp untouched otherwise).
BOOL ParseWindowPlacement(LPCTSTR lpszText, WINDOWPLACEMENT& wp);

// The placement stored in the profile; FALSE when there is none or it is malformed.
BOOL LoadWindowPlacement(WINDOWPLACEMENT* pwp);
void SaveWindowPlacement(const WINDOWPLACEMENT* pwp);

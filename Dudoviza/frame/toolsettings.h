// The drawing tools' settings sheet as the palette opens it: the pages preset from the tools,
// the clicked tool's page shown first, and after OK the values handed to the tools and kept
// in the profile.
#pragma once

#include "platform/core/types.h"

// The sheet's page of a palette command (Rectangle, Polygon, Spiral Curve, Free Hand), or -1
// for a command that has no settings.
int ToolSettingsPage(UINT nCommand);

// Runs the sheet for a palette command; FALSE, showing nothing, for a command without
// settings. The result is the sheet's (IDOK or IDCANCEL) otherwise.
INT_PTR OpenToolSettings(UINT nCommand);

// The dialog templates of the dialogs module, registered on first use by the dialogs that
// need them (a second call does nothing).
#pragma once

// Dialog template ids.
constexpr unsigned kIdPageSetupDialog = 115;
constexpr unsigned kIdExportOptions = 162;
constexpr unsigned kIdImageInfoDialog = 166;

void RegisterDialogTemplatesOfDialogs();

// The dialog templates of the array dialogs and the array-along-curves panel, registered on
// first use (a second call does nothing).
#pragma once

constexpr unsigned kIdRectArrayDialog = 132;
constexpr unsigned kIdMultiCopyDialog = 133;
constexpr unsigned kIdArrayCircleDialog = 135;
constexpr unsigned kIdArrayEllipseDialog = 136;
constexpr unsigned kIdArrayCurvePanel = 139;

void RegisterArrayDialogTemplates();

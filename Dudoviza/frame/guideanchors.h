// Where in the user's guide each help context is answered: the guide page's section (the
// anchor the guide's HTML gives its heading) for a command (HID_BASE_COMMAND + its id), a
// dialog (HID_BASE_RESOURCE + its template) or a window (HID_BASE_RESOURCE + its resource).
// A context the guide does not treat gets no anchor: the guide opens at its start.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <vector>

// The guide's sections the program points into (the heading ids the guide's HTML carries).
constexpr const char kGuideEmptyPage[] = "1-the-empty-page";
constexpr const char kGuideShapes[] = "2-drawing-shapes";
constexpr const char kGuideRosette[] = "a-rosette-guilloche";
constexpr const char kGuideRelief[] = "a-relief";
constexpr const char kGuideLace[] = "a-lace";
constexpr const char kGuideText[] = "4-text";
constexpr const char kGuideBarcodes[] = "5-barcodes";
constexpr const char kGuideLayers[] = "6-layers";
constexpr const char kGuideFiles[] = "7-saving-exporting-and-printing";
constexpr const char kGuideWindows[] = "8-bars-windows-and-help";

// The anchor of a help context; empty when the guide has no section for it.
CString GuideAnchorOf(DWORD_PTR dwContext);
// Every anchor the table names (for checking them against the guide).
std::vector<CString> GuideAnchors();

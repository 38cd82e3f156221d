// The rulers' dialog templates: empty bars, one a strip along the top, the other along the
// left; the bars stretch them along the frame.
#include "Dudoviza/frame/rulerbar.h"

#include "platform/ui/dlgtemplate.h"
#include "platform/ui/windefs.h"

namespace {

// Dialog units across the strip; along it the frame decides.
constexpr short kRulerThickness = 11;
constexpr short kRulerLength = 100;

const DLGTEMPLATEDEF kRulerTemplates[] = {
    {.nID = IDD_RULERX, .pszEnglish = "", .dwStyle = WS_CHILD, .cx = kRulerLength, .cy = kRulerThickness},
    {.nID = IDD_RULERY, .pszEnglish = "", .dwStyle = WS_CHILD, .cx = kRulerThickness, .cy = kRulerLength},
};

} // namespace

void RegisterRulerTemplates()
{
    platform::ui::RegisterDialogTemplates(kRulerTemplates);
}

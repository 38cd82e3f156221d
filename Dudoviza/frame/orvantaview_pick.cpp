// Picking a point: a command or a panel waits until the user clicks a point of the drawing,
// or gives up with Escape, the right button or the loss of the mouse capture. The wait lets
// painting, timers and posted messages go on and takes in only the user's input; a quit
// request ends it and stays posted for the loops outside.
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/message.h"
#include "platform/ui/winapp.h"

namespace {

// The cursor shown while waiting when the caller names none.
constexpr UINT kPickCursor = 10015;

} // namespace

BOOL COrvantaView::PickPoint(CFPoint* pPoint, HCURSOR hCursor)
{
    if (hCursor == nullptr && AfxGetApp() != nullptr)
        hCursor = AfxGetApp()->LoadCursor(kPickCursor);
    CPoint ptClick;
    const BOOL bPicked = platform::ui::RunPickLoop(this, hCursor, &ptClick,
                                                   [this](CPoint point) { ShowStatusPosition(ClientToDoc(point)); });
    if (!bPicked)
        return FALSE;
    CFPoint point = ClientToDoc(ptClick);
    SnapPoint(point, &point);
    if (pPoint != nullptr)
        *pPoint = point;
    return TRUE;
}

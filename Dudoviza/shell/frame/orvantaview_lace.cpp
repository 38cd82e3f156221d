// COrvantaView: the lace-unit commands.
#include "Dudoviza/generators/lacemirror.h"
#include "Dudoviza/generators/laceselection.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

void COrvantaView::OnLaceMirror()
{
    MakeLaceMirror(this);
}

void COrvantaView::OnUpdateLaceMirror(CCmdUI* pCmdUI)
{
    // Enabled straight from the selection test, so the command follows a changed selection at the
    // next command update.
    pCmdUI->Enable(SelectionHasOpenFigure(this));
}

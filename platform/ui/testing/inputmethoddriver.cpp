// The test driver's input method: a commit event carries finished text to the window as the
// desktop's input method sends it after the user chose the characters.
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

namespace platform::ui {

void CTestDriver::CommitInputMethod(CWnd* pWnd, LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        return;
    if (pWnd == nullptr)
        pWnd = CWnd::GetFocus();
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr)
        return;
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(lpszText));
    QCoreApplication::sendEvent(w, &event);
}

} // namespace platform::ui

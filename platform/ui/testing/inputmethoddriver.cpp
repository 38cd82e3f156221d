// The test driver's input method: a commit event carries finished text to the window as the
// desktop's input method sends it after the user chose the characters; the query it makes for
// the cursor rectangle, beside which it opens the candidate list.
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

CRect CTestDriver::QueryInputCursor(CWnd* pWnd)
{
    if (pWnd == nullptr)
        pWnd = CWnd::GetFocus();
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr)
        return CRect();
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(w, &query);
    const QRect r = query.value(Qt::ImCursorRectangle).toRect();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

} // namespace platform::ui

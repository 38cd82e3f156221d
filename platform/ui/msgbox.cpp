/*
 * Asks the user a question and returns the id of the button chosen. The overload taking a string
 * id loads the text and calls the other one, which goes through the application object if there is
 * one and otherwise straight to MessageBox with the active window as owner. MessageBox settles
 * null arguments and then lets either the script or a Qt box answer. MessageBoxButtons is the one
 * list of buttons per type: the default button, the buttons shown and the translation of the click
 * all come from it.
 */
#include "platform/ui/msgbox.h"

#include "platform/core/cstring.h"
#include "platform/ui/focus.h"
#include "platform/ui/message.h"
#include "platform/ui/modalscript.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

// Fills pResults from the left and returns the count; the array needs room for three. The order
// matters, since MessageBoxDefault picks by index. MB_OK and unknown types share the default case.
int MessageBoxButtons(UINT nType, int* pResults)
{
    int n = 0;
    auto add = [&](int nResult) { pResults[n++] = nResult; };
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        add(IDOK);
        add(IDCANCEL);
        break;
    case MB_ABORTRETRYIGNORE:
        add(IDABORT);
        add(IDRETRY);
        add(IDIGNORE);
        break;
    case MB_YESNOCANCEL:
        add(IDYES);
        add(IDNO);
        add(IDCANCEL);
        break;
    case MB_YESNO:
        add(IDYES);
        add(IDNO);
        break;
    case MB_RETRYCANCEL:
        add(IDRETRY);
        add(IDCANCEL);
        break;
    default:
        add(IDOK);
        break;
    }
    return n;
}

// The default-button bits shifted down by 8 are a zero-based index: MB_YESNO with MB_DEFBUTTON2
// gives 1 and so IDNO, while MB_OKCANCEL with MB_DEFBUTTON3 gives 2, past its two buttons, and so
// IDOK.
int MessageBoxDefault(UINT nType)
{
    int results[3];
    const int n = MessageBoxButtons(nType, results);
    const int nIndex = static_cast<int>((nType & MB_DEFMASK) >> 8);
    // A default beyond the last button falls back to the first, as on Windows.
    return nIndex < n ? results[nIndex] : results[0];
}

} // namespace platform::ui

namespace {

// IDNO takes the default case. Each id maps to a different Qt button, so the click can be matched
// back to its id.
QMessageBox::StandardButton QtButtonOf(int nResult)
{
    switch (nResult) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

int ShowQtMessageBox(HWND hWnd, const CString& strText, const CString& strCaption, UINT uType)
{
    platform::ui::EnsureApplication();
    // Declared before the box, so its destructor runs after the box is gone.
    const platform::ui::CActivationReturn activationReturn;
    // The active window stays the parent when no CWnd is found for the owner.
    QMessageBox box(QApplication::activeWindow());
    // The box belongs to its owner's own window (a panel, not the frame owning the panel): as
    // the box goes, the window manager gives the keyboard back to that window.
    if (CWnd* pOwner = CWnd::FromHandle(platform::ui::TopLevelOf(hWnd)); pOwner != nullptr)
        box.setParent(platform::ui::WidgetOf(pOwner), Qt::Dialog);
    box.setWindowTitle(QString::fromUtf8(strCaption.c_str()));
    box.setText(QString::fromUtf8(strText.c_str()));
    switch (uType & MB_ICONMASK) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    int results[3];
    const int n = platform::ui::MessageBoxButtons(uType, results);
    QAbstractButton* pEscape = nullptr;
    for (int i = 0; i < n; ++i) {
        QPushButton* pButton = box.addButton(QtButtonOf(results[i]));
        if (results[i] == platform::ui::MessageBoxDefault(uType))
            box.setDefaultButton(pButton);
        // Escape stands for Cancel, or for OK when that is the only button.
        if (results[i] == IDCANCEL || (n == 1 && results[i] == IDOK))
            pEscape = pButton;
    }
    // Boxes without Cancel (Yes/No, Abort/Retry/Ignore) cannot be escaped, as on Windows.
    box.setEscapeButton(pEscape);
    box.exec();
    QAbstractButton* pClicked = box.clickedButton();
    for (int i = 0; i < n; ++i) {
        if (pClicked != nullptr && box.standardButton(pClicked) == QtButtonOf(results[i]))
            return results[i];
    }
    // Reached when no button of the list was clicked. A lone OK gives IDOK, a box with Cancel
    // gives IDCANCEL, and one with neither, such as Yes/No, gives its default button.
    return pEscape != nullptr ? (n == 1 ? IDOK : IDCANCEL) : platform::ui::MessageBoxDefault(uType);
}

} // namespace

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    const CString strText = lpText != nullptr ? lpText : "";
    // Windows names a box without a caption "Error".
    const CString strCaption = lpCaption != nullptr ? lpCaption : "Error";
    if (platform::ui::CModalScript* pScript = platform::ui::GetModalScript(); pScript != nullptr)
        return pScript->OnMessageBox(hWnd, strText, strCaption, uType);
    return ShowQtMessageBox(hWnd, strText, strCaption, uType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    HWND hOwner = ::GetActiveWindow();
    return ::MessageBox(hOwner, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // A help id of -1, the declared default, means that the prompt's own id serves as the help id.
    return AfxMessageBox(strPrompt, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

// The sound type is ignored, and the answer is TRUE even when there is no application to beep.
BOOL MessageBeep(UINT)
{
    if (platform::ui::CModalScript* pScript = platform::ui::GetModalScript())
        pScript->OnBeep();
    else if (QApplication::instance() != nullptr)
        QApplication::beep();
    return TRUE;
}

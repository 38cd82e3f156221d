/*
 * Opens a file or address through the opener that was set or, when there is none and no modal
 * script is active, through Qt's desktop services, and builds encoded file addresses.
 */
#include "platform/ui/shellopen.h"

#include "platform/ui/modalscript.h"
#include "platform/ui/message.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cstring>

namespace {

platform::ui::UrlOpener s_pfnUrlOpener = nullptr;

// A path without a scheme is a local file; anything else is taken as the address it is.
QUrl UrlOf(const CString& strFile)
{
    const QString str = QString::fromUtf8(strFile.c_str());
    const QUrl url(str);
    // A scheme of one letter is taken for a drive: "C:/a.txt" parses with the scheme "c", whose
    // length 1 sends it on to fromLocalFile, while "http" or "mailto" passes.
    if (url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(str);
}

BOOL OpenWithDesktop(const CString& strFile)
{
    platform::ui::EnsureApplication();
    return QDesktopServices::openUrl(UrlOf(strFile)) ? TRUE : FALSE;
}

} // namespace

HINSTANCE ShellExecute(HWND, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR, LPCTSTR, int)
{
    const bool bOpen = lpOperation == nullptr || std::strcmp(lpOperation, "open") == 0;
    BOOL bDone = FALSE;
    if (bOpen && lpFile != nullptr && *lpFile != '\0') {
        const CString strFile(lpFile);
        if (s_pfnUrlOpener != nullptr)
            bDone = s_pfnUrlOpener(strFile);
        else if (platform::ui::GetModalScript() == nullptr)
            bDone = OpenWithDesktop(strFile);
    }
    // Gives 33 when opened and 2 when not, so callers can test for a result above 32.
    return reinterpret_cast<HINSTANCE>(bDone ? kShellOpenLastError + 1 : kShellOpenFailed);
}

namespace platform::ui {

CString LocalFileUrl(LPCTSTR lpszPath, LPCTSTR lpszFragment)
{
    QUrl url = QUrl::fromLocalFile(QString::fromUtf8(lpszPath != nullptr ? lpszPath : ""));
    if (lpszFragment != nullptr && *lpszFragment != '\0')
        url.setFragment(QString::fromUtf8(lpszFragment));
    // FullyEncoded escapes what an address cannot hold, so a space in the path becomes %20.
    return CString(url.toString(QUrl::FullyEncoded).toUtf8().constData());
}

void SetUrlOpener(UrlOpener pfnOpen)
{
    s_pfnUrlOpener = pfnOpen;
}

} // namespace platform::ui

/*
 * Finds the guide in the program folder, checks that it can be read and hands it to the desktop.
 * OpenUserGuide asks FindUserGuide first, so a guide that is not there gets its own message and
 * the desktop is not called.
 */
#include "Dudoviza/frame/helpguide.h"

#include "platform/core/file.h"
#include "platform/core/folders.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/msgbox.h"

namespace {

constexpr char kMsgGuideMissing[] = "The user's guide is not installed. It is looked for here:\n";
constexpr char kMsgGuideNotOpened[] = "The user's guide could not be opened:\n";

BOOL IsReadableFile(const CString& strPath)
{
    CFile file;
    return !strPath.IsEmpty() && file.Open(strPath, CFile::modeRead | CFile::shareDenyNone);
}

} // namespace

CString FindUserGuide()
{
    const CString strPath = platform::GetProgramFilePath(kUserGuideName, platform::FileUse::Read);
    return IsReadableFile(strPath) ? strPath : CString();
}

BOOL OpenUserGuide(LPCTSTR lpszAnchor)
{
    const CString strGuide = FindUserGuide();
    if (strGuide.IsEmpty()) {
        // FindUserGuide gave back an empty string, so the path is worked out again for the
        // message.
        const CString strExpected = platform::GetProgramFilePath(kUserGuideName, platform::FileUse::Read);
        AfxMessageBox(CString(kMsgGuideMissing) + strExpected, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    const bool bAnchored = lpszAnchor != nullptr && *lpszAnchor != '\0';
    // A plain path cannot carry an anchor, so a URL is built when there is one.
    const CString strTarget = bAnchored ? platform::ui::LocalFileUrl(strGuide, lpszAnchor) : strGuide;
    const HINSTANCE hResult = ShellExecute(nullptr, "open", strTarget, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success as a number above its error codes, not as a real handle.
    if (reinterpret_cast<INT_PTR>(hResult) > kShellOpenLastError)
        return TRUE;
    AfxMessageBox(CString(kMsgGuideNotOpened) + strGuide, MB_OK | MB_ICONSTOP);
    return FALSE;
}

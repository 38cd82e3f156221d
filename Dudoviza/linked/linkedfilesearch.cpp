/*
 * Finds a linked file again when its stored path no longer leads to one. FindLinkedFile tries that
 * path, then the same name in the drawing's folder, then asks the user, and rewrites the caller's
 * path when another file is taken. The helpers cut paths at the last separator of either kind.
 */
#include "Dudoviza/linked/linkedfilesearch.h"

#include "outside/general/messages.h"
#include "platform/ui/filedialog.h"

#include <unistd.h>

#include <algorithm>

namespace {

constexpr const char* kSearchTitlePrefix = "寻找文件-->>>>>       ";
constexpr const char* kImageFilterPrefix = "图象文件|*";

// Tests existence only; LoadPixels checks for itself that the picture can be read.
bool FileExists(const CString& strPath)
{
    return !strPath.IsEmpty() && access(strPath, F_OK) == 0;
}

CString SeparatorAndName(const CString& strPath)
{
    const int nAt = LastPathSeparator(strPath);
    return nAt < 0 ? strPath : strPath.Mid(nAt);
}

} // namespace

int LastPathSeparator(const CString& strPath)
{
    // A search without a match gives -1, so the larger value is the later separator, or -1 for
    // none.
    return std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
}

// "C:\art\a.tif" with the drawing "/home/d/x" gives "/home/d" and "\a.tif", joined as
// "/home/d/a.tif".
CString PathBesideDrawing(const CString& strPath, const CString& strDrawingPath)
{
    const int nFolder = LastPathSeparator(strDrawingPath);
    const CString strFolder = nFolder < 0 ? CString() : strDrawingPath.Left(nFolder);
    CString strName = SeparatorAndName(strPath);
    // A name stored with a separator of another system is looked for under this system's.
    if (!strName.IsEmpty() && strName[0] == '\\')
        strName = "/" + strName.Mid(1);
    else if (LastPathSeparator(strPath) < 0 && !strFolder.IsEmpty())
        strName = "/" + strName;
    return strFolder + strName;
}

CString LinkedImageFilter(const CString& strPath)
{
    const int nDot = strPath.ReverseFind('.');
    // A dot in a folder name does not count: "/a.b/pic" has no extension.
    const CString strExt = nDot > LastPathSeparator(strPath) ? strPath.Mid(nDot) : CString();
    return CString(kImageFilterPrefix) + strExt + "|";
}

CString LinkedSearchTitle(const CString& strPath)
{
    return CString(kSearchTitlePrefix) + SeparatorAndName(strPath);
}

BOOL FindLinkedFile(CString& strPath, const CString& strDrawingPath, const char* pszSeparator,
                    const CString& strFilter)
{
    if (FileExists(strPath))
        return TRUE;
    const CString strBeside = PathBesideDrawing(strPath, strDrawingPath);
    if (FileExists(strBeside)) {
        strPath = strBeside;
        return TRUE;
    }
    GShowMessage(GLoadResourceFromGeneral(IDS_GENERAL_FILEERROR) + pszSeparator + strPath);
    // Kept in a local because the dialog holds only a pointer to the text while it runs.
    const CString strTitle = LinkedSearchTitle(strPath);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, strFilter);
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}

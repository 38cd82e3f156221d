#include "Dudoviza/document/guidelinefile.h"

#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/items/ownedlist.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr char kGuideLineExtension[] = "gln";

void DeleteGuideLineList(CTypedPtrList<CObList, GUIDELINE*>& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

void RemoveQuietly(const CString& strPath)
{
    try {
        CFile::Remove(strPath);
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

CString GuideLineFilePath(const CString& strPath, const CString& strExtension)
{
    // Case matters: "a.GLN" becomes "a.GLN.gln", so the file always ends as the others do.
    if (strExtension == kGuideLineExtension)
        return strPath;
    return strPath + "." + kGuideLineExtension;
}

BOOL StoreGuideLineFile(const CString& strPath, const CTypedPtrList<CObList, GUIDELINE*>& list)
{
    // Written beside the file and put in its place only when whole, so a failed write leaves
    // the file that was there.
    const CString strTemp = strPath + ".tmp";
    CFile file;
    if (!file.Open(strTemp, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store);
        ar.WriteCount(static_cast<DWORD_PTR>(list.GetCount()));
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            ar << list.GetNext(pos);
        ar.Close();
        file.Close();
        // Replaces the old file in one step (CFile::Rename refuses an existing name).
        if (std::rename(static_cast<LPCTSTR>(strTemp), static_cast<LPCTSTR>(strPath)) != 0)
            AfxThrowFileException(CFileException::accessDenied, errno, strPath);
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        RemoveQuietly(strTemp);
        return FALSE;
    }
    return TRUE;
}

GuideLineFileResult ReadGuideLineFile(const CString& strPath, CTypedPtrList<CObList, GUIDELINE*>& list)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return GuideLineFileResult::CannotOpen;
    // Read aside first: a fault half way must not leave part of the file in the document.
    CTypedPtrList<CObList, GUIDELINE*> read{10};
    BOOL bWhole = TRUE;
    try {
        CArchive ar(&file, CArchive::load);
        LoadOwnedList(ar, read);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        bWhole = FALSE;
    }
    file.Abort();
    for (POSITION pos = read.GetHeadPosition(); bWhole && pos != nullptr;) {
        if (read.GetNext(pos) == nullptr)
            bWhole = FALSE;
    }
    if (!bWhole) {
        DeleteGuideLineList(read);
        return GuideLineFileResult::Damaged;
    }
    list.AddTail(&read);
    read.RemoveAll();
    return GuideLineFileResult::Read;
}

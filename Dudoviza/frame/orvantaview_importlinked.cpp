// COrvantaView: the Import command's file choice, linked pictures and placed EPS files.
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/linked/gepsitem.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/picturereadprogress.h"
#include "outside/general/messages.h"
#include "outside/general/progress.h"
#include "outside/picfile/epsbbox.h"
#include "outside/picfile/epspreview.h"
#include "outside/picfile/pictureopendlg.h"
#include "platform/core/file.h"
#include "platform/ui/msgbox.h"

#include <cmath>
#include <memory>

namespace {

constexpr char kMsgPictureUnread[] = "The picture could not be read:\n";
constexpr char kMsgNoBoundingBox[] = "The EPS file has no bounding box and cannot be placed:\n";

// general's file error with the path, as a stop box.
void ReportFileError(const CString& strPath)
{
    AfxMessageBox(GLoadResourceFromGeneral(IDS_GENERAL_FILEERROR) + "\n" + strPath, MB_OK | MB_ICONSTOP);
}

// The loader has shown these itself.
bool IsReported(ImageLoadResult result)
{
    // ImportPicture shows no box of its own for these, or the user would be told twice. Other
    // results, Cancelled among them, are left for it to report.
    return result == ImageLoadResult::OpenFailed || result == ImageLoadResult::BadColorMode ||
           result == ImageLoadResult::NoMemory;
}

} // namespace

CString COrvantaView::ChooseImportFile(BOOL* pbPlace)
{
    // An empty path means that nothing is to be imported, and OnFileImport then stops. The place
    // flag matters later for EPS files only: it chooses between placing and converting.
    return ChoosePictureFile(pbPlace, this);
}

void COrvantaView::ImportPicture(const CString& strPath, int nFormat)
{
    auto pItem = std::make_unique<CGImageItem>();
    // The view's detail switch is applied before LoadPixels, so a new picture is read in the same
    // state as those already in the drawing.
    pItem->SetFullResolution(m_bImageDetail);
    pItem->SetFileName(strPath);
    pItem->SetFileFormat(nFormat);
    BOOL bLoaded = FALSE;
    {
        // A long read shows its window with Cancel; a cancelled read is refused, saying so.
        const CPictureReadProgress progress(this);
        ProgressBegin();
        bLoaded = pItem->LoadPixels(kImagePlace, kImageDisplaySize);
        ProgressEnd();
    }
    // The progress object's scope has ended by now, before any message box opens. On failure the
    // unique_ptr deletes the item, and the drawing has not been touched.
    if (!bLoaded) {
        if (!IsReported(pItem->GetLoadResult())) {
            // The reader's reason, where it gave one, on a line of its own.
            const CString& strWhy = pItem->GetLoadRefusal();
            AfxMessageBox(CString(kMsgPictureUnread) + strPath + (strWhy.IsEmpty() ? CString() : "\n" + strWhy),
                          MB_OK | MB_ICONSTOP);
        }
        return;
    }
    // Ownership leaves the unique_ptr only here, after a successful read; the item is then added
    // and recorded as one creation.
    AddImportedItem(pItem.release());
}

void COrvantaView::PlaceEps(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead) || file.GetLength() == 0) {
        ReportFileError(strPath);
        return;
    }
    BYTE magic[4] = {};
    // The four bytes are joined lowest first: 1, 2, 3, 4 would give 0x04030201. A file shorter
    // than four bytes fails the length test and counts as having no preview. The DWORD casts keep
    // the top byte's shift unsigned.
    const BOOL bPreview = file.Read(magic, sizeof magic) == sizeof magic &&
                          (DWORD(magic[0]) | DWORD(magic[1]) << 8 | DWORD(magic[2]) << 16 | DWORD(magic[3]) << 24) == kDosEpsMagic;
    float box[4] = {};
    // Reading the magic moved the file position, and the bounding box search has to start from the
    // beginning.
    file.SeekToBegin();
    const BOOL bBox = ReadEpsBoundingBox(&file, box);
    file.Close();
    if (!bBox) {
        AfxMessageBox(CString(kMsgNoBoundingBox) + strPath, MB_OK | MB_ICONSTOP);
        return;
    }
    auto pItem = std::make_unique<CGEpsItem>();
    pItem->SetFileName(strPath);
    // The placed file's box may hold any number: held in int's range.
    pItem->SetBoundingBox(TruncToInt(box[0]), TruncToInt(box[1]), TruncToInt(box[2]), TruncToInt(box[3]));
    pItem->SetPosition(0, 0);
    pItem->RecalcBoundRect();
    if (bPreview) {
        pItem->LoadPreview();
        // A FALSE here drops the item through the unique_ptr, so nothing is added.
        if (!AddEpsClipPath(*pItem, strPath))
            return;
    }
    AddImportedItem(pItem.release());
}

BOOL COrvantaView::AddEpsClipPath(CGEpsItem& item, const CString& strPath)
{
    CEpsPreviewReader reader;
    if (!reader.OpenFile(strPath)) {
        GReportGenaralErrMSG(IDS_GENERAL_FILEERROR);
        return FALSE;
    }
    // Each step runs only if the one before it succeeded, and the path count is read after the
    // paths. A file without clip data is no failure: the item is placed unclipped and the result
    // is still TRUE.
    if (reader.HasClipInfo() && reader.ReadClipInfo() && reader.ReadClipPaths() && reader.GetClipPathCount() > 0) {
        // The clip path is shifted by the item's own translation so that it lies over the placed
        // picture.
        const CFPoint translation = item.GetTranslation();
        if (CPath* pClip = item.CreateClipPath(&reader, this))
            pClip->Offset(translation.x, translation.y);
    }
    // The reader stays open until here because CreateClipPath is given it as its source.
    reader.CloseFile();
    return TRUE;
}

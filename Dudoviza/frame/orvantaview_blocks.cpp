// The block file commands of the view: Save as a block writes the selection into a block file
// beside the chosen name and renames it over that name only when it is whole; Load a Block
// checks a block file and hands it to the load-block tool, which places it with a click.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/blockfile.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/export/temporaryoutput.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/loadblocktool.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/ui/capture.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

namespace {

const char kBlockFilter[] = "块格式文件(*.blk)|*.blk||";
const char kSaveBlockTitle[] = "存为块";
const char kLoadBlockTitle[] = "读入块文件";
const char kBlockExtension[] = ".blk";
constexpr DWORD kBlockDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXTENSIONDIFFERENT;
constexpr int kBlockArchiveBuffer = 4096;

// The chosen path, or empty when the dialog was cancelled.
CString ChooseBlockPath(COrvantaView* pView, BOOL bOpen)
{
    CFileDialog dlg(bOpen, nullptr, nullptr, kBlockDialogFlags, kBlockFilter, pView);
    dlg.m_ofn.lpstrTitle = bOpen ? kLoadBlockTitle : kSaveBlockTitle;
    if (dlg.DoModal() != IDOK)
        return CString();
    return BlockFilePath(dlg.GetPathName());
}

} // namespace

CString BlockFilePath(const CString& strChosen)
{
    // The search is case-sensitive: "NAME.BLK" gets the extension after it.
    if (strChosen.Find(kBlockExtension) >= 0)
        return strChosen;
    return strChosen + kBlockExtension;
}

BOOL SaveBlockFile(CAllLayer& drawing, const CString& strPath, COrvantaDoc* pDoc)
{
    // Written beside the chosen name; anything short of Commit removes it again.
    CTemporaryOutput output(strPath.str());
    if (!output.Open()) {
        AfxMessageBox(kCannotOpenFile, MB_OK);
        return FALSE;
    }
    CWaitCursor wait;
    try {
        CArchive ar(output.File(), CArchive::store | CArchive::bNoFlushOnDelete, kBlockArchiveBuffer);
        StoreBlockFile(ar, drawing, drawing.GetSelectionRect());
        ar.Close();
        // On the disk before it replaces an older block of that name.
        output.File()->Flush();
        if (!output.Commit())
            CFileException::ThrowErrno(errno, strPath);
    } catch (CException* e) {
        if (pDoc != nullptr)
            pDoc->ReportSaveLoadException(strPath, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void COrvantaView::OnSaveBlock()
{
    const CString strPath = ChooseBlockPath(this, FALSE);
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (strPath.IsEmpty() || pDrawing == nullptr)
        return;
    SaveBlockFile(*pDrawing, strPath, GetDocument());
}

void COrvantaView::OnUpdateSaveBlock(CCmdUI* pCmdUI)
{
    // Enabled again as soon as something is selected: the menu keeps an item's state, and an
    // item only ever disabled stayed grey for good once the File menu had opened on an empty
    // selection.
    CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
}

void COrvantaView::OnLoadBlock()
{
    const CString strPath = ChooseBlockPath(this, TRUE);
    if (strPath.IsEmpty())
        return;
    CFile file;
    if (!file.Open(strPath, CFile::modeRead)) {
        AfxMessageBox(kCannotOpenFile, MB_OK);
        return;
    }
    CFRect bounds;
    BOOL bBlock = FALSE;
    try {
        CArchive ar(&file, CArchive::load, kBlockArchiveBuffer);
        bBlock = LoadBlockHeader(ar, bounds);
        ar.Close();
    } catch (CException* e) {
        // A file too short for the header and the bounds is no block file either.
        e->Delete();
    }
    file.Close();
    if (!bBlock) {
        AfxMessageBox(kNotBlockFile, MB_OK);
        return;
    }
    ResetEditState();
    ClearEditMarks();
    CDrawTool::s_nCurrentShape = kShapeLoadBlock;
    CDrawTool::s_bFirstMove = 1;
    CLoadBlockTool::s_rcBlock = bounds;
    CLoadBlockTool::s_szBlockFile = strPath;
    SetCapture();
}

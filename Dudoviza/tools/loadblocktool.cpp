#include "Dudoviza/tools/loadblocktool.h"

#include <memory>

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/blockfile.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/gdi/dc.h"
#include "platform/ui/document.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

const char kCannotOpenFile[] = "不能打开文件";
const char kNotBlockFile[] = "打开文件不是块文件";

namespace {

// The archive buffer of block files.
constexpr int kBlockBufferSize = 4096;
// The placed block's repaint reaches this many pixels beyond its bounds.
constexpr int kPlacedBlockMargin = 2;

// Reads the block into a drawing of its own, its objects grouped into one; null (after
// telling the user) when the file is not a block file. Read errors are the archive's
// exceptions.
std::unique_ptr<CAllLayer> ReadBlock(CFile& file, CFRect& rBounds)
{
    CArchive ar(&file, CArchive::load, kBlockBufferSize);
    auto pBlock = std::make_unique<CAllLayer>();
    if (!LoadBlockFile(ar, *pBlock, rBounds)) {
        ar.Close();
        return nullptr;
    }
    ar.Close();
    return pBlock;
}

// The one object the block drawing's current layer holds after grouping, taken out of it
// (not deleted); null when it holds none.
CGItem* TakeBlockObject(CAllLayer& block)
{
    block.Group();
    CLayer* pLayer = block.m_pCurLayer;
    if (pLayer == nullptr || pLayer->m_Graphes.m_ItemList.IsEmpty())
        return nullptr;
    CGItem* pItem = pLayer->m_Graphes.m_ItemList.GetHead().m_pItem;
    block.ClearSelection();
    pLayer->m_Graphes.m_ItemList.RemoveAll();
    return pItem;
}

} // namespace

CFRect CLoadBlockTool::s_rcBlock;
CString CLoadBlockTool::s_szBlockFile;

CLoadBlockTool::CLoadBlockTool() : CDrawTool(kShapeLoadBlock) {}

void CLoadBlockTool::DrawBlockFrame(CToolView* pView, const CPoint& centre)
{
    CRect rc = pView->DocToClientRect(s_rcBlock);
    const CPoint mid = rc.CenterPoint();
    rc.OffsetRect(centre.x - mid.x, centre.y - mid.y);
    if (CDC* pDC = pView->GetViewDC(); pDC != nullptr) {
        pDC->DrawFocusRect(&rc);
        pView->ReleaseViewDC(pDC);
    }
}

void CLoadBlockTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    CFPoint q;
    CPoint c;
    SnapClientPoint(pView, point, &q, &c);
    if (!s_bFirstMove)
        DrawBlockFrame(pView, s_ptTrackClient);
    s_bFirstMove = 0;
    DrawBlockFrame(pView, c);
    s_ptTrackClient = c;
    s_fptLastSnapped = q;
    CDrawTool::OnMouseMove(pView, nFlags, point);
}

void CLoadBlockTool::OnLButtonDown(CToolView* pView, UINT /*nFlags*/, const CPoint& point)
{
    pView->ReleaseMouse();
    // No tool takes the mouse while the block is read.
    s_nCurrentShape = kShapeNone;
    CFPoint q = pView->ClientToDoc(point);
    pView->SnapPoint(q, &q);
    if (!s_bFirstMove)
        DrawBlockFrame(pView, s_ptTrackClient);

    CFile file;
    if (!file.Open(s_szBlockFile, CFile::modeRead)) {
        AfxMessageBox(kCannotOpenFile, MB_OK);
        return;
    }
    std::unique_ptr<CAllLayer> pBlock;
    {
        CWaitCursor wait;
        try {
            pBlock = ReadBlock(file, s_rcBlock);
        } catch (CException* e) {
            // The window layer has no handler of its own to pass this on to: the failure is
            // reported here as the document reports a file it cannot read.
            file.Abort();
            s_nCurrentShape = kShapeSelect;
            if (COrvantaDoc* pDoc = pView->GetDrawingDocument(); pDoc != nullptr)
                pDoc->ReportSaveLoadException(s_szBlockFile, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
            e->Delete();
            return;
        }
    }
    file.Close();
    if (pBlock == nullptr) {
        AfxMessageBox(kNotBlockFile, MB_OK);
        return;
    }
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    COrvantaDoc* pDoc = pView->GetDrawingDocument();
    CGItem* pItem = pDrawing != nullptr && pDrawing->m_pCurLayer != nullptr ? TakeBlockObject(*pBlock) : nullptr;
    if (pItem == nullptr)
        return;
    pDrawing->AddItem(pItem);
    pDrawing->m_SelectedList.AddSelectedItem(pDrawing->GetLastItem());
    auto* pRecord = new CUndoCreateParam;
    pRecord->m_AffectedList.AddTail(pItem);
    pDoc->GetUndoManager().AddUndo(pRecord);
    const CFPoint centre = s_rcBlock.CenterPoint();
    pItem->Offset(q.x - centre.x, q.y - centre.y);
    pDoc->SetModifiedFlag();
    pView->InvalidateDocRectInEveryView(pItem->GetBoundRect(FALSE), kPlacedBlockMargin);
    pView->ChooseSelectTool();
}

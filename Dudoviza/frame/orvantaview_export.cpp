// COrvantaView: the Export, Page Setup and Image Info commands.
#include "Dudoviza/dialogs/exportdlg.h"
#include "Dudoviza/dialogs/imageinfodlg.h"
#include "Dudoviza/dialogs/ppagesetupdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/papersize.h"
#include "Dudoviza/export/bitmapexport.h"
#include "Dudoviza/export/bitmapfile.h"
#include "Dudoviza/export/inkbounds.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "outside/general/colorstruct.h"
#include "platform/ui/waitcursor.h"

namespace {

constexpr double kMillimetresPerInchOfPage = 25.3995;
constexpr char kExportTitle[] = "输出";

// Selects every item of the visible, unlocked layers; TRUE when anything was selected.
BOOL SelectEverythingEditable(CAllLayer* pAll)
{
    BOOL bAny = FALSE;
    for (CLayer* pLayer : pAll->m_LayerList) {
        if (!pLayer->IsVisible() || pLayer->IsLocked())
            continue;
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList) {
            pAll->m_SelectedList.AddSelectedItem(link);
            bAny = TRUE;
        }
    }
    return bAny;
}

// The selection the command made for itself is taken away again when it ends.
class CExportSelection {
public:
    explicit CExportSelection(CAllLayer* pAll) : m_pAll(pAll)
    {
        if (pAll->IsSelectionEmpty())
            m_bMade = SelectEverythingEditable(pAll);
    }
    ~CExportSelection()
    {
        if (m_bMade)
            m_pAll->m_SelectedList.RemoveAllSelected();
    }
    CExportSelection(const CExportSelection&) = delete;
    CExportSelection& operator=(const CExportSelection&) = delete;

private:
    CAllLayer* m_pAll;
    BOOL m_bMade = FALSE;
};

} // namespace

void COrvantaView::OnExport()
{
    COrvantaDoc* pDoc = GetDocument();
    CAllLayer* pAll = GetCurrentDrawing();
    if (pDoc == nullptr || pAll == nullptr)
        return;
    const CExportSelection selection(pAll);
    if (pAll->IsSelectionEmpty())
        return;
    // The picture holds all the selection's ink: a glyph may pass its text's box.
    CFRect bounds = SelectionInkBounds(pAll);
    CExportDlg dialog(bounds.Width(), bounds.Height(), pDoc->GetTitle(), kExportFilter);
    dialog.m_ofn.lpstrTitle = kExportTitle;
    dialog.m_pView = this;
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.GetFileType() == kExportBMP) {
        const double dEdge = dialog.m_dWhiteEdgePoints;
        bounds.InflateRect(dEdge, dEdge);
        CWaitCursor wait;
        if (m_pBitmapWriter == nullptr)
            m_pBitmapWriter = std::make_unique<CBitmapFileWriter>();
        ExportBitmapFile(dialog.GetPathName(), dialog.m_nResolution, bounds, pAll, GetColorRGB(&dialog.m_BackColor),
                         m_pBitmapWriter.get());
        return;
    }
    CPSExport exporter(dialog.GetPathName());
    exporter.m_bCMYKImages = 1;
    CWaitCursor wait;
    exporter.ExportPostScript(pDoc, dialog.MakeRequest());
}

void COrvantaView::OnPageSetup()
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CPaperSize& paper = pDoc->m_PaperSize;
    CPPageSetupDlg dialog(paper.m_strName, paper.m_dWidth * kMillimetresPerInchOfPage,
                          paper.m_dHeight * kMillimetresPerInchOfPage, paper.m_bLandscape, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    paper.m_strName = dialog.m_strPaper;
    paper.m_bLandscape = dialog.m_nOrientation;
    paper.m_dWidth = dialog.m_dWidth / kMillimetresPerInchOfPage;
    paper.m_dHeight = dialog.m_dHeight / kMillimetresPerInchOfPage;
    if (dialog.m_bDefault) {
        if (COrvantaApp* pApp = GetOrvantaApp()) {
            pApp->m_DefaultPaper = paper;
            pApp->ApplyDefaultPaper();
        }
    }
    // The page is stored in the drawing file: a changed page is a change to save.
    pDoc->SetModifiedFlag(TRUE);
    ZoomPageToWindow();
    Invalidate(TRUE);
    RefreshRulers();
    // The page belongs to the drawing: the other windows draw its new frame where they are.
    RepaintOtherViews();
}

void COrvantaView::OnImageInfo()
{
    CImageInfoDlg dialog(this, nullptr);
    dialog.DoModal();
}

/*
 * Shows the layers of a document's current drawing as list rows and turns the pop-up's commands
 * into messages for that document's view, which changes the drawing. UpdateLayerManager fills the
 * rows and stores the document in the list box; GetDocument and ViewWindow start from that
 * pointer, so no message reaches a view before a document has been given. Row numbers become layer
 * indices through LayerIndexOfRow before they are sent. After the view has answered, creating and
 * deleting refill the list and the settings command repaints one row, while moving and copying
 * first run an input loop that waits for a press on a row.
 */
#include "Dudoviza/panels/playermanager.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "Dudoviza/document/orvantadoc.h"
#include "platform/core/debug.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/button.h"
#include "platform/ui/capture.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/message.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPLayerManager, CRollDialog)

BEGIN_MESSAGE_MAP(CPLayerManager, CRollDialog)
    ON_MESSAGE(WM_LAYERPANEL_SHOW_CURRENT, OnShowCurrentLayer)
    ON_MESSAGE(WM_LAYERPANEL_REPAINT_CELLS, OnRepaintLayerCells)
    ON_CONTROL(BN_CLICKED, IDC_LAYER_MENU_BUTTON, OnMenuButton)
    ON_COMMAND(ID_LAYER_CREATE, OnLayerCreate)
    ON_COMMAND(ID_LAYER_DELETE, OnLayerDelete)
    ON_COMMAND(ID_LAYER_SETTINGS, OnLayerSettings)
    ON_COMMAND(ID_LAYER_MOVE_TO, OnLayerMoveTo)
    ON_COMMAND(ID_LAYER_COPY_TO, OnLayerCopyTo)
    ON_COMMAND(ID_LAYER_CROSS_EDIT, OnLayerCrossEdit)
END_MESSAGE_MAP()

namespace {

// The list fills the client area below this line (under the caption strip).
constexpr int kListTop = 30;
// The menu button sits this far from the right edge, at this height.
constexpr int kMenuButtonRight = 10;
constexpr int kMenuButtonTop = 8;

} // namespace

// The pop-up belongs to the object and not to the window, so it is built once here and serves each
// window the panel gets. The resources are registered before the first LoadLayerManagerString
// call.
CPLayerManager::CPLayerManager() : CRollDialog(IDD_LAYER_MANAGER, nullptr)
{
    RegisterLayerManagerResources();
    m_menuLayer.CreatePopupMenu();
    m_menuLayer.AppendMenu(MF_STRING, ID_LAYER_CREATE, LoadLayerManagerString(IDS_LAYER_CREATE));
    m_menuLayer.AppendMenu(MF_STRING, ID_LAYER_DELETE, LoadLayerManagerString(IDS_LAYER_DELETE));
    m_menuLayer.AppendMenu(MF_SEPARATOR);
    m_menuLayer.AppendMenu(MF_STRING, ID_LAYER_SETTINGS, LoadLayerManagerString(IDS_LAYER_SETTINGS));
    m_menuLayer.AppendMenu(MF_SEPARATOR);
    m_menuLayer.AppendMenu(MF_STRING, ID_LAYER_MOVE_TO, LoadLayerManagerString(IDS_LAYER_MOVE_TO));
    m_menuLayer.AppendMenu(MF_STRING, ID_LAYER_COPY_TO, LoadLayerManagerString(IDS_LAYER_COPY_TO));
}

// The window can still exist here, since object and window have separate lives. It is destroyed
// while this class is still whole: in the base destructor virtual calls no longer reach the
// OnDestroy below, and the button picture would not be deleted.
CPLayerManager::~CPLayerManager()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CPLayerManager::CreatePanel()
{
    return Create(IDD_LAYER_MANAGER, nullptr);
}

void CPLayerManager::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    // The exchange runs again with each UpdateData, for instance from CRollDialog::OnOK, and a
    // control that is already attached must not be subclassed a second time.
    if (m_staticCurLayer.GetSafeHwnd() == nullptr)
        m_staticCurLayer.SubclassDlgItem(IDC_LAYER_CURRENT_NAME, this);
}

BOOL CPLayerManager::OnInitDialog()
{
    // The base call resets the caption state and, through DoDataExchange, attaches
    // m_staticCurLayer.
    CRollDialog::OnInitDialog();
    m_wndLayerList.SubclassDlgItem(IDC_LAYER_LIST, this);
    m_bmpMenuButton = ::LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_LAYER_MENU_BUTTON));
    ASSERT(m_bmpMenuButton != nullptr);
    if (auto* pButton = static_cast<CButton*>(GetDlgItem(IDC_LAYER_MENU_BUTTON)))
        pButton->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bmpMenuButton));
    CRect rc;
    GetClientRect(&rc);
    // A size message that comes before the list is attached leaves the list alone, so the first
    // layout is done here by hand.
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    return TRUE;
}

void CPLayerManager::OnSize(UINT nType, int cx, int cy)
{
    CRollDialog::OnSize(nType, cx, cy);
    const int nTop = GetControlOrigin().y;
    // Rolled up, the window is only as high as its strip; the list keeps its last place and size
    // until the window unrolls.
    if (m_wndLayerList.GetSafeHwnd() != nullptr && !IsRolledUp()) {
        // With a control origin of 25 and a client height of 300 the list starts at 55 and is 245
        // high. A client height below 55 gives 0 instead of a negative height.
        m_wndLayerList.MoveWindow(0, nTop + kListTop, cx, std::max(0, cy - nTop - kListTop));
        m_wndLayerList.Invalidate();
    }
    if (CWnd* pButton = GetDlgItem(IDC_LAYER_MENU_BUTTON)) {
        CRect rcButton;
        pButton->GetWindowRect(&rcButton);
        // SWP_NOSIZE makes the two zeros count for nothing. With a client width of 200 and a
        // button 20 wide, the left edge lands at 170.
        pButton->SetWindowPos(nullptr, cx - kMenuButtonRight - rcButton.Width(), nTop + kMenuButtonTop, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER);
    }
}

void CPLayerManager::OnDestroy()
{
    if (m_bmpMenuButton != nullptr) {
        ::DeleteObject(m_bmpMenuButton);
        // The object may get another window, whose OnInitDialog loads the picture afresh.
        m_bmpMenuButton = nullptr;
    }
    // The list box object survives its window, so a drag cut short here must not seem to be
    // running in the next one.
    m_wndLayerList.m_bDragging = FALSE;
    CRollDialog::OnDestroy();
}

// Emptying the list also drops the selection, so SelectedLayerIndex gives -1 until a row is
// selected again. The rows hold bare CLayer pointers: after layers are deleted or another drawing
// becomes current, the list must be refilled before its rows are used.
void CPLayerManager::UpdateLayerManager(COrvantaDoc* pDoc)
{
    if (m_wndLayerList.GetSafeHwnd() == nullptr)
        return;
    m_wndLayerList.ResetContent();
    // Set before WM_LAYERPANEL_SHOW_CURRENT is sent, because its handler finds the current layer
    // through this pointer.
    m_wndLayerList.m_pDoc = pDoc;
    CAllLayer* pDrawing = pDoc != nullptr ? pDoc->GetCurAllLayer() : nullptr;
    if (pDrawing != nullptr) {
        // Walking from the tail gives the row order LayerIndexOfRow expects: of the layers 0, 1
        // and 2, row 0 gets layer 2, as 3 - 0 - 1 = 2.
        for (POSITION pos = pDrawing->m_LayerList.GetTailPosition(); pos != nullptr;) {
            CLayer* pLayer = pDrawing->m_LayerList.GetPrev(pos);
            // An owner-drawn list without strings keeps what it is given as the row's data.
            m_wndLayerList.AddString(reinterpret_cast<LPCTSTR>(pLayer));
        }
    }
    SendMessage(WM_LAYERPANEL_SHOW_CURRENT);
    m_wndLayerList.Invalidate();
}

// ---- The panel's messages

LRESULT CPLayerManager::OnShowCurrentLayer(WPARAM, LPARAM)
{
    COrvantaDoc* pDoc = GetDocument();
    const CLayer* pLayer = pDoc != nullptr ? pDoc->GetCurrentLayer() : nullptr;
    if (m_staticCurLayer.GetSafeHwnd() != nullptr)
        m_staticCurLayer.SetWindowText(pLayer != nullptr ? pLayer->GetName() : "");
    return 0;
}

LRESULT CPLayerManager::OnRepaintLayerCells(WPARAM wParam, LPARAM lParam)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    auto* pLayer = reinterpret_cast<CLayer*>(lParam);
    const int nRow = m_wndLayerList.RowOfLayer(pLayer);
    // A layer without a row in the list is ignored.
    if (nRow < 0)
        return 0;
    const struct {
        UINT nBit;
        LayerColumn column;
    } cells[] = {
        {LAYERCELL_VISIBLE, LAYERCOL_VISIBLE}, {LAYERCELL_LOCK, LAYERCOL_LOCK},     {LAYERCELL_OUTPUT, LAYERCOL_OUTPUT},
        {LAYERCELL_CURRENT, LAYERCOL_CURRENT}, {LAYERCELL_NAME, LAYERCOL_NAME},
    };
    for (const auto& cell : cells) {
        if (wParam & cell.nBit)
            m_wndLayerList.RepaintCell(nRow, cell.column);
    }
    // The colour cell has no bit of its own and follows the lock and name bits: a wParam of 0x12
    // repaints the lock, name and colour cells.
    if (wParam & (LAYERCELL_LOCK | LAYERCELL_NAME))
        m_wndLayerList.RepaintCell(nRow, LAYERCOL_COLOUR);
    m_wndLayerList.UpdateWindow();
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc != nullptr && pDoc->GetCurrentLayer() == pLayer)
        SendMessage(WM_LAYERPANEL_SHOW_CURRENT);
    return 0;
}

// ---- The view

CWnd* CPLayerManager::ViewWindow() const
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return nullptr;
    // A drawing document has one view.
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    return pView != nullptr && pView->GetSafeHwnd() != nullptr ? pView : nullptr;
}

// A 0 can mean that there is no view or that the view did not do the work; handlers that must know
// the difference ask ViewWindow first.
LRESULT CPLayerManager::SendToView(UINT message, WPARAM wParam, LPARAM lParam) const
{
    CWnd* pView = ViewWindow();
    return pView != nullptr ? pView->SendMessage(message, wParam, lParam) : 0;
}

int CPLayerManager::SelectedLayerIndex() const
{
    return LayerIndexOfRow(m_wndLayerList.GetCurSel(), m_wndLayerList.GetCount());
}

// ---- The menu

void CPLayerManager::PrepareMenu()
{
    const int nRow = m_wndLayerList.GetCurSel();
    const CLayer* pSelected = m_wndLayerList.LayerOfRow(nRow);
    // A locked layer cannot be deleted, nor can the only one left.
    const BOOL bCanDelete = pSelected != nullptr && !pSelected->IsLocked() && m_wndLayerList.GetCount() > 1;
    m_menuLayer.EnableMenuItem(ID_LAYER_DELETE, bCanDelete ? MF_ENABLED : MF_GRAYED);
    m_menuLayer.EnableMenuItem(ID_LAYER_SETTINGS, pSelected != nullptr ? MF_ENABLED : MF_GRAYED);
    COrvantaDoc* pDoc = GetDocument();
    const CAllLayer* pDrawing = pDoc != nullptr ? pDoc->GetCurAllLayer() : nullptr;
    // This depends on the objects selected in the drawing and not on the selected row, because the
    // target layer is picked afterwards.
    const BOOL bSelection = pDrawing != nullptr && !pDrawing->IsSelectionEmpty();
    m_menuLayer.EnableMenuItem(ID_LAYER_MOVE_TO, bSelection ? MF_ENABLED : MF_GRAYED);
    m_menuLayer.EnableMenuItem(ID_LAYER_COPY_TO, bSelection ? MF_ENABLED : MF_GRAYED);
}

void CPLayerManager::OnMenuButton()
{
    PrepareMenu();
    CRect rcButton;
    if (CWnd* pButton = GetDlgItem(IDC_LAYER_MENU_BUTTON))
        pButton->GetWindowRect(&rcButton);
    // The panel owns the pop-up while it is shown, so the chosen item arrives as a command in the
    // message map above.
    m_menuLayer.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rcButton.right, rcButton.bottom, this);
}

void CPLayerManager::OnLayerCreate()
{
    if (ViewWindow() == nullptr)
        return;
    SendToView(WM_LAYER_NEW);
    // The list is refilled whatever the view answered, so that rows and layer indices agree again.
    UpdateLayerManager(GetDocument());
}

void CPLayerManager::OnLayerDelete()
{
    if (ViewWindow() == nullptr)
        return;
    // The index is read before the refill clears the selection.
    SendToView(WM_LAYER_DELETE, static_cast<WPARAM>(SelectedLayerIndex()));
    UpdateLayerManager(GetDocument());
}

void CPLayerManager::OnLayerSettings()
{
    if (ViewWindow() == nullptr)
        return;
    // The list is not refilled here, so this row number still holds after the dialog and one
    // repaint is enough.
    const int nRow = m_wndLayerList.GetCurSel();
    SendToView(WM_LAYER_SETTINGS, static_cast<WPARAM>(SelectedLayerIndex()));
    SendMessage(WM_LAYERPANEL_SHOW_CURRENT);
    m_wndLayerList.RepaintRow(nRow);
}

void CPLayerManager::OnLayerMoveTo()
{
    PickAndSend(IDC_CURSOR_LAYER_MOVE, WM_LAYER_MOVE_OBJECTS);
}

void CPLayerManager::OnLayerCopyTo()
{
    PickAndSend(IDC_CURSOR_LAYER_COPY, WM_LAYER_COPY_OBJECTS);
}

void CPLayerManager::OnLayerCrossEdit()
{
    SendToView(WM_LAYER_CROSS_EDIT);
}

// ---- Picking a layer

void CPLayerManager::PickAndSend(UINT nIDCursor, UINT message)
{
    // Without a view the pick would lead nowhere, so the user is not asked for one.
    if (ViewWindow() == nullptr)
        return;
    CWinApp* pApp = AfxGetApp();
    const int nIndex = PickLayer(pApp != nullptr ? pApp->LoadCursor(nIDCursor) : nullptr);
    // Index 0 is the bottom layer and a valid target; only a pick that was given up sends nothing.
    if (nIndex >= 0)
        SendToView(message, static_cast<WPARAM>(nIndex));
}

// Captures the mouse and reads the input itself until TakePickedRow ends the pick or the user
// gives up. Each way out of the loop passes through the restoring of capture and cursor, and nRow
// is -1 unless a row was accepted. With four rows, a press on row 1 gives layer 4 - 1 - 1 = 2.
int CPLayerManager::PickLayer(HCURSOR hCursor)
{
    if (GetSafeHwnd() == nullptr)
        return -1;
    const HWND hWnd = GetSafeHwnd();
    ::SetCapture(hWnd);
    const HCURSOR hPrevious = hCursor != nullptr ? ::SetCursor(hCursor) : ::GetCursor();
    int nRow = -1;
    MSG msg;
    // Only the user's input is taken here; painting, timers and posted messages go on.
    while (platform::ui::WaitForInputMessage(&msg)) {
        // Another window has taken the capture, so the pick ends without a row.
        if (::GetCapture() != hWnd)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        // Other input is dropped and not dispatched, so it has no effect on the windows during the
        // pick.
        if (msg.message != WM_LBUTTONDOWN)
            continue;
        // The position is relative to the window the message was meant for, while TakePickedRow
        // works in screen coordinates.
        CPoint pt(static_cast<DWORD>(msg.lParam));
        if (CWnd* pTarget = CWnd::FromHandle(msg.hwnd))
            pTarget->ClientToScreen(&pt);
        if (TakePickedRow(pt, &nRow))
            break;
    }
    // A capture that another window holds by now is left to it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    ::SetCursor(hPrevious);
    return LayerIndexOfRow(nRow, m_wndLayerList.GetCount());
}

BOOL CPLayerManager::TakePickedRow(CPoint ptScreen, int* pnRow)
{
    *pnRow = -1;
    const int nRow = m_wndLayerList.ItemFromPt(ptScreen, TRUE);
    const CLayer* pLayer = m_wndLayerList.LayerOfRow(nRow);
    // A press outside the rows neither picks nor cancels; the loop waits for the next one.
    if (pLayer == nullptr)
        return FALSE;
    if (pLayer->IsVisible() && !pLayer->IsLocked()) {
        *pnRow = nRow;
        return TRUE;
    }
    // Yes lets the user pick another layer; any other answer ends the pick with *pnRow still at
    // -1.
    const int nAnswer = AfxMessageBox(LoadLayerManagerString(IDS_LAYER_NOT_EDITABLE), MB_YESNO | MB_ICONQUESTION);
    if (nAnswer != IDYES)
        return TRUE;
    // The message box had the mouse; the pick goes on with it.
    ::SetCapture(GetSafeHwnd());
    return FALSE;
}

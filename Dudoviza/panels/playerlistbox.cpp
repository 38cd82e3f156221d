/*
 * Shows the layers of the current drawing as an owner-drawn list with the topmost layer in row 0,
 * and turns clicks and drags into messages to the document's view. Each row's item data is a
 * pointer to its layer, and from it the painting code reads the flags, name and colour afresh. The
 * view works with layer indices that count from the bottom, so rows pass through LayerIndexOfRow
 * before they are sent. A press starts in BeginDrag, which either acts on an icon column or begins
 * a drag that ends in Dropped or CancelDrag. m_pDoc may be null; the list then sends nothing and
 * marks no current layer.
 */
#include "Dudoviza/panels/playerlistbox.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "Dudoviza/document/orvantadoc.h"
#include "outside/general/colorstruct.h"
#include "platform/core/debug.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/message.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNAMIC(CPLayerListBox, CDragListBox)

namespace {

// The row rectangle is drawn shrunk by these amounts on each side.
constexpr int kRowInsetX = 1;
constexpr int kRowInsetY = 3;
// The name starts this far into its column and ends this far before the colour column.
constexpr int kNameIndent = 8;
constexpr int kNameGap = 3;
constexpr COLORREF kSelectedNameBack = RGB(0, 0, 128);
constexpr COLORREF kSelectedNameText = RGB(255, 255, 255);
constexpr COLORREF kNameBack = RGB(255, 255, 255);
constexpr COLORREF kNameText = RGB(0, 0, 0);
constexpr COLORREF kSeparator = RGB(0, 0, 0);
constexpr COLORREF kIconBack = RGB(255, 255, 255);


// The flag message of each of the three switch columns.
constexpr UINT kToggleOfColumn[] = {WM_LAYER_TOGGLE_VISIBLE, WM_LAYER_TOGGLE_LOCKED, WM_LAYER_TOGGLE_OUTPUT};

} // namespace

// Rows count from the top and layer indices from the bottom: of 5 rows, row 0 is layer 4 and row 4
// is layer 0. The same sum turns an index back into a row. A row outside the list gives -1.
int LayerIndexOfRow(int nRow, int nRows)
{
    if (nRow < 0 || nRow >= nRows)
        return -1;
    return nRows - nRow - 1;
}

// nTarget is the row before which the dragged one is to stand, and the result is its row after the
// move. Dragging row 1 to 4 gives 3, dragging row 3 to 1 gives 1. Dropping on itself or just
// before the next row changes nothing and gives -1, as does a point on no row.
int LayerDropRow(int nDragged, int nTarget)
{
    if (nDragged < 0 || nTarget < 0 || nTarget == nDragged || nTarget == nDragged + 1)
        return -1;
    // Taking the dragged row out moves every row below it up by one.
    return nDragged < nTarget ? nTarget - 1 : nTarget;
}

CPLayerListBox::CPLayerListBox()
{
    // The pictures can be rendered by number only after they are registered.
    RegisterLayerManagerResources();
    // The pictures stand on the list's white rows.
    auto load = [](UINT nID) { return platform::ui::RenderBitmapResource(nID, 0, 0, kIconBack); };
    // Each picture is rendered once and kept for the life of the list, which owns the handles and
    // deletes them in its destructor.
    m_hbmVisible = load(IDB_LAYER_VISIBLE);
    m_hbmHidden = load(IDB_LAYER_HIDDEN);
    m_hbmUnlocked = load(IDB_LAYER_UNLOCKED);
    m_hbmLocked = load(IDB_LAYER_LOCKED);
    m_hbmOutput = load(IDB_LAYER_OUTPUT);
    m_hbmNoOutput = load(IDB_LAYER_NO_OUTPUT);
    m_hbmCurrent = load(IDB_LAYER_CURRENT);
    ASSERT(m_hbmVisible != nullptr && m_hbmHidden != nullptr && m_hbmUnlocked != nullptr && m_hbmLocked != nullptr &&
           m_hbmOutput != nullptr && m_hbmNoOutput != nullptr && m_hbmCurrent != nullptr);
}

CPLayerListBox::~CPLayerListBox()
{
    for (HBITMAP hBitmap : {m_hbmVisible, m_hbmHidden, m_hbmUnlocked, m_hbmLocked, m_hbmOutput, m_hbmNoOutput,
                            m_hbmCurrent}) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
}

// ---- Geometry

LayerColumn CPLayerListBox::ColumnAt(int x) const
{
    // The colour column is measured from the right edge and tested first, so it wins when a narrow
    // list makes the columns overlap. The other four add up from the left: if each were 20 wide, x
    // = 45 would pass 20 and 40, stop at 60 and give the third. The cast needs the LAYERCOL values
    // of these four to run from 0 in the order of the widths. What is left over is the name.
    CRect rc;
    GetClientRect(&rc);
    if (x < 0 || x >= rc.right)
        return LAYERCOL_NONE;
    if (x >= rc.right - m_nColColor)
        return LAYERCOL_COLOUR;
    const int widths[] = {m_nColVisible, m_nColLock, m_nColOutput, m_nColCurrent};
    int nRight = 0;
    for (int i = 0; i < 4; ++i) {
        nRight += widths[i];
        if (x < nRight)
            return static_cast<LayerColumn>(i);
    }
    return LAYERCOL_NAME;
}

CRect CPLayerListBox::CellRect(int nRow, LayerColumn column) const
{
    CRect rcRow;
    if (GetItemRect(nRow, &rcRow) == LB_ERR)
        return CRect();
    // Left edges of the first five columns, indexed by the column's value. The right edge of an
    // icon column is the next entry; the name is the last entry and ends at the colour column
    // instead.
    const int lefts[] = {0, m_nColVisible, m_nColVisible + m_nColLock, m_nColVisible + m_nColLock + m_nColOutput,
                         NameLeft() - kNameIndent};
    switch (column) {
    case LAYERCOL_VISIBLE:
    case LAYERCOL_LOCK:
    case LAYERCOL_OUTPUT:
    case LAYERCOL_CURRENT:
    case LAYERCOL_NAME: {
        const int nLeft = lefts[column];
        const int nRight = column == LAYERCOL_NAME ? rcRow.right - m_nColColor : lefts[column + 1];
        return CRect(nLeft, rcRow.top, nRight, rcRow.bottom);
    }
    case LAYERCOL_COLOUR: return CRect(rcRow.right - m_nColColor, rcRow.top, rcRow.right, rcRow.bottom);
    case LAYERCOL_NONE: break;
    }
    // An empty rectangle, also returned for a row that does not exist, tells RepaintCell to do
    // nothing.
    return CRect();
}

int CPLayerListBox::NameLeft() const
{
    return m_nColVisible + m_nColLock + m_nColOutput + m_nColCurrent + kNameIndent;
}

CLayer* CPLayerListBox::LayerOfRow(int nRow) const
{
    if (nRow < 0 || nRow >= GetCount())
        return nullptr;
    // The list box stores no strings, so the pointer given to InsertString is itself the item
    // data. The list does not own the layer.
    return static_cast<CLayer*>(GetItemDataPtr(nRow));
}

int CPLayerListBox::RowOfLayer(const CLayer* pLayer) const
{
    for (int nRow = 0; nRow < GetCount(); ++nRow) {
        if (LayerOfRow(nRow) == pLayer)
            return nRow;
    }
    return -1;
}

void CPLayerListBox::RepaintCell(int nRow, LayerColumn column)
{
    const CRect rc = CellRect(nRow, column);
    // FALSE leaves the background unerased, which spares the cell a flash before DrawItem paints
    // over it.
    if (!rc.IsRectEmpty())
        InvalidateRect(&rc, FALSE);
}

void CPLayerListBox::RepaintRow(int nRow)
{
    CRect rc;
    if (GetItemRect(nRow, &rc) != LB_ERR)
        InvalidateRect(&rc, FALSE);
}

// Returns 0 where there is nothing to show, such as the marker column of a layer that is not
// current. BitmapOf turns 0 into a null handle and DrawImage skips that, so DrawItem needs no test
// of its own.
UINT CPLayerListBox::ImageOfCell(const CLayer* pLayer, LayerColumn column) const
{
    if (pLayer == nullptr)
        return 0;
    switch (column) {
    case LAYERCOL_VISIBLE: return LayerStateImage(pLayer->IsVisible(), IDB_LAYER_VISIBLE, IDB_LAYER_HIDDEN);
    case LAYERCOL_LOCK: return LayerStateImage(pLayer->IsLocked(), IDB_LAYER_LOCKED, IDB_LAYER_UNLOCKED);
    case LAYERCOL_OUTPUT: return LayerStateImage(pLayer->IsOutput(), IDB_LAYER_OUTPUT, IDB_LAYER_NO_OUTPUT);
    case LAYERCOL_CURRENT: {
        const CAllLayer* pDrawing = m_pDoc != nullptr ? m_pDoc->GetCurAllLayer() : nullptr;
        return pDrawing != nullptr && pDrawing->m_pCurLayer == pLayer ? IDB_LAYER_CURRENT : 0;
    }
    default: return 0;
    }
}

HBITMAP CPLayerListBox::BitmapOf(UINT nID) const
{
    switch (nID) {
    case IDB_LAYER_VISIBLE: return m_hbmVisible;
    case IDB_LAYER_HIDDEN: return m_hbmHidden;
    case IDB_LAYER_UNLOCKED: return m_hbmUnlocked;
    case IDB_LAYER_LOCKED: return m_hbmLocked;
    case IDB_LAYER_OUTPUT: return m_hbmOutput;
    case IDB_LAYER_NO_OUTPUT: return m_hbmNoOutput;
    case IDB_LAYER_CURRENT: return m_hbmCurrent;
    default: return nullptr;
    }
}

// ---- Talking to the view

LRESULT CPLayerListBox::SendToView(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Without a document, a view or a view window the message is dropped and 0 comes back.
    // SendMessage returns only after the view has handled the message, and the callers rely on
    // this when they repaint straight afterwards.
    if (m_pDoc == nullptr)
        return 0;
    // A drawing document has one view.
    POSITION pos = m_pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? m_pDoc->GetNextView(pos) : nullptr;
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return 0;
    return ::SendMessage(pView->GetSafeHwnd(), message, wParam, lParam);
}

// ---- The mouse

BOOL CPLayerListBox::ClickIconColumn(int nRow, LayerColumn column)
{
    // TRUE means the column was one of the four icon columns and the click is used up; FALSE
    // leaves the name and colour columns to the caller.
    switch (column) {
    case LAYERCOL_VISIBLE:
    case LAYERCOL_LOCK:
    case LAYERCOL_OUTPUT:
        // The message goes out before the repaint, because ImageOfCell reads the flag from the
        // layer and would otherwise draw the old state. kToggleOfColumn is indexed by the column,
        // so its order must follow the first three LAYERCOL values.
        SendToView(kToggleOfColumn[column], static_cast<WPARAM>(LayerIndexOfRow(nRow, GetCount())));
        RepaintCell(nRow, column);
        UpdateWindow();
        return TRUE;
    case LAYERCOL_CURRENT: MakeCurrent(nRow); return TRUE;
    default: return FALSE;
    }
}

// Changes the drawing's current layer directly, without a message to the view, and then tells the
// panel. Nothing happens when the layer is already current.
void CPLayerListBox::MakeCurrent(int nRow)
{
    CAllLayer* pDrawing = m_pDoc != nullptr ? m_pDoc->GetCurAllLayer() : nullptr;
    CLayer* pLayer = LayerOfRow(nRow);
    if (pDrawing == nullptr || pLayer == nullptr || pDrawing->m_pCurLayer == pLayer)
        return;
    // The old row has to be found before m_pCurLayer is overwritten; both marker cells are
    // repainted afterwards, when ImageOfCell compares with the new layer.
    const int nOldRow = RowOfLayer(pDrawing->m_pCurLayer);
    ASSERT(nOldRow >= 0);
    pDrawing->m_pCurLayer = pLayer;
    if (CWnd* pPanel = GetParent())
        pPanel->SendMessage(WM_LAYERPANEL_SHOW_CURRENT);
    if (nOldRow >= 0)
        RepaintCell(nOldRow, LAYERCOL_CURRENT);
    RepaintCell(nRow, LAYERCOL_CURRENT);
    UpdateWindow();
}

// Called with the mouse button going down and a point in screen coordinates, which ItemFromPt
// takes as they are but ColumnAt does not. Only the name column starts a drag. On an icon column
// the press itself is the click, and FALSE stops the drag list from tracking the mouse. A single
// press on the colour column does nothing.
BOOL CPLayerListBox::BeginDrag(CPoint pt)
{
    CPoint ptClient = pt;
    ScreenToClient(&ptClient);
    const int nRow = ItemFromPt(pt, FALSE);
    if (nRow < 0)
        return FALSE;
    const LayerColumn column = ColumnAt(ptClient.x);
    if (column != LAYERCOL_NAME) {
        ClickIconColumn(nRow, column);
        return FALSE;
    }
    m_bDragging = TRUE;
    return CDragListBox::BeginDrag(pt);
}

void CPLayerListBox::CancelDrag(CPoint pt)
{
    m_bDragging = FALSE;
    CDragListBox::CancelDrag(pt);
}

UINT CPLayerListBox::Dragging(CPoint pt)
{
    if (!m_bDragging)
        return DL_STOPCURSOR;
    return CDragListBox::Dragging(pt);
}

// Moves the row itself and does not call the base class, whose own handling moves items as text.
void CPLayerListBox::Dropped(int nSrcIndex, CPoint pt)
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    DrawInsert(-1);
    // The count and the layer pointer are taken while the row is still in the list; after
    // DeleteString that row number belongs to another layer.
    const int nRows = GetCount();
    const int nNewRow = LayerDropRow(nSrcIndex, ItemFromPt(pt, FALSE));
    CLayer* pLayer = LayerOfRow(nSrcIndex);
    if (nNewRow < 0 || pLayer == nullptr)
        return;
    // With 5 rows, dragging row 0 to row 3 gives the new row 2: the layer is taken out, put in at
    // 2, and the view is told to move layer 4 to 2. LayerDropRow has already allowed for the
    // missing row, so its result fits the list after the deletion.
    DeleteString(static_cast<UINT>(nSrcIndex));
    InsertString(nNewRow, reinterpret_cast<LPCTSTR>(pLayer));
    SetCurSel(nNewRow);
    SendToView(WM_LAYER_MOVE, static_cast<WPARAM>(LayerIndexOfRow(nSrcIndex, nRows)),
               static_cast<LPARAM>(LayerIndexOfRow(nNewRow, nRows)));
    // The view refills the list from the drawing, which clears the selection: the moved
    // layer's row is selected again, where the drop put it.
    SetCurSel(RowOfLayer(pLayer));
    Invalidate(FALSE);
}

void CPLayerListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Here the point is in client coordinates, hence ItemFromPoint and not ItemFromPt.
    BOOL bOutside = FALSE;
    const int nRow = static_cast<int>(ItemFromPoint(point, bOutside));
    if (bOutside || nRow < 0 || nRow >= GetCount()) {
        CDragListBox::OnLButtonDblClk(nFlags, point);
        return;
    }
    const LayerColumn column = ColumnAt(point.x);
    const WPARAM nIndex = static_cast<WPARAM>(LayerIndexOfRow(nRow, GetCount()));
    // Windows sends a double click in place of the second press, so BeginDrag does not see it.
    // Passing it to ClickIconColumn makes two quick clicks on a switch count as two. The colour
    // and name columns react to the double click alone.
    if (!ClickIconColumn(nRow, column)) {
        if (column == LAYERCOL_COLOUR) {
            SendToView(WM_LAYER_COLOUR, nIndex);
        } else if (column == LAYERCOL_NAME) {
            SendToView(WM_LAYER_SETTINGS, nIndex);
            if (CWnd* pPanel = GetParent())
                pPanel->SendMessage(WM_LAYERPANEL_SHOW_CURRENT);
        }
    }
    RepaintRow(nRow);
    UpdateWindow();
}

// ---- Painting

void CPLayerListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CRect rc;
    GetClientRect(&rc);
    // Every row has the same height, although the list's style would allow each its own.
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nRowHeight);
    lpMeasureItemStruct->itemWidth = static_cast<UINT>(rc.Width());
}

void CPLayerListBox::DrawImage(CDC* pDC, HBITMAP hBitmap, const CRect& rcCell) const
{
    if (hBitmap == nullptr)
        return;
    BITMAP bm{};
    CBitmap* pBitmap = CBitmap::FromHandle(hBitmap);
    if (pBitmap == nullptr || pBitmap->GetBitmap(&bm) == 0)
        return;
    CDC dcImage;
    if (!dcImage.CreateCompatibleDC(pDC))
        return;
    // A bitmap can be selected into one device context at a time. The old one is put back before
    // dcImage goes away, so the shared picture is free for the next row.
    CBitmap* pOld = dcImage.SelectObject(pBitmap);
    // Centred without scaling: a picture 14 wide in a cell 20 wide starts 3 pixels in.
    const int x = rcCell.left + (rcCell.Width() - bm.bmWidth) / 2;
    const int y = rcCell.top + (rcCell.Height() - bm.bmHeight) / 2;
    pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
    dcImage.SelectObject(pOld);
}

// Paints the whole row whatever part of it has changed. Windows may also ask for an item that has
// no layer, as with the focus in an empty list, and that is skipped.
void CPLayerListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    auto* pLayer = reinterpret_cast<CLayer*>(lpDrawItemStruct->itemData);
    if (pLayer == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcRow = lpDrawItemStruct->rcItem;
    rcRow.DeflateRect(kRowInsetX, kRowInsetY);
    const int nDC = pDC->SaveDC();

    // The three switches and the marker, each centred in its column.
    int nLeft = rcRow.left;
    const int widths[] = {m_nColVisible, m_nColLock, m_nColOutput, m_nColCurrent};
    int nSeparators[4] = {};
    for (int i = 0; i < 4; ++i) {
        const CRect rcCell(nLeft, rcRow.top, nLeft + widths[i], rcRow.bottom);
        DrawImage(pDC, BitmapOf(ImageOfCell(pLayer, static_cast<LayerColumn>(i))), rcCell);
        nLeft += widths[i];
        nSeparators[i] = nLeft;
    }

    // The name, in navy with white text on the selected row.
    const CRect rcName(nLeft + kNameIndent, rcRow.top, rcRow.right - m_nColColor - kNameGap, rcRow.bottom);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    CBrush nameBrush(bSelected ? kSelectedNameBack : kNameBack);
    pDC->FillRect(&rcName, &nameBrush);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bSelected ? kSelectedNameText : kNameText);
    const CString strName = pLayer->GetName();
    const CSize sizeText = pDC->GetTextExtent(strName);
    // Cuts a long name off before the colour column. RestoreDC below lifts this clip along with
    // the text settings, and it must come before the colour is filled, since that rectangle lies
    // outside the clip.
    pDC->IntersectClipRect(&rcName);
    pDC->TextOut(rcName.left, rcName.top + (rcName.Height() - sizeText.cy) / 2, strName);
    pDC->RestoreDC(nDC);

    // The layer colour.
    const CRect rcColour(rcRow.right - m_nColColor, rcRow.top, rcRow.right, rcRow.bottom);
    CBrush colourBrush(GetColorRGB(pLayer->GetColor()));
    pDC->FillRect(&rcColour, &colourBrush);

    CPen pen(PS_SOLID, 1, kSeparator);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int x : nSeparators) {
        pDC->MoveTo(x, rcRow.top);
        pDC->LineTo(x, rcRow.bottom);
    }
    // The pen has to leave the device context before its destructor deletes it.
    pDC->SelectObject(pOldPen);
}

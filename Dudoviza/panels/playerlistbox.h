// CPLayerListBox: the layer manager's list. One row per layer of the shown document's current
// drawing, topmost layer first, each row's item data its CLayer. A row shows, from the left,
// the visible, locked and output pictures, the current-layer marker, the name and, at the
// right edge, the layer colour.
//
// A click on the first three cells asks the view to switch that flag; on the marker's cell it
// makes the layer current itself (no undo record: the current layer is not part of the
// history); a press on the name starts dragging the row, and a drop asks the view to move
// the layer there. A double click on the name asks for the layer settings, on the colour for
// the colour dialog. The view does the work and is reached only by the messages below.
//
// Rows run opposite to the layer list: with n rows, row r shows layer n - r - 1.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/ui/listbox.h"

class CLayer;
class COrvantaDoc;

// What the layer manager asks of the document's view. wParam is a layer index in the
// current drawing's layer list (0 the bottom layer); the view answers 1 when it did the work.
enum LayerViewMessage : UINT {
    WM_LAYER_NEW = 0x464,            // no parameters: a new layer on top
    WM_LAYER_DELETE = 0x465,         // the layer, or -1
    WM_LAYER_SETTINGS = 0x466,       // the layer properties dialog
    WM_LAYER_MOVE_OBJECTS = 0x467,   // the selected objects into the layer
    WM_LAYER_COPY_OBJECTS = 0x468,   // copies of the selected objects into the layer
    WM_LAYER_CROSS_EDIT = 0x469,     // editing across layers (no view handles it)
    WM_LAYER_TOGGLE_VISIBLE = 0x46A, // the visible flag
    WM_LAYER_TOGGLE_LOCKED = 0x46B,  // the locked flag
    WM_LAYER_TOGGLE_OUTPUT = 0x46C,  // the output flag
    WM_LAYER_COLOUR = 0x46D,         // the layer colour dialog
    WM_LAYER_MOVE = 0x46E,           // wParam the layer, lParam the index it is to have
};

// The panel's own messages.
enum LayerPanelMessage : UINT {
    // The current layer's name shown above the list again.
    WM_LAYERPANEL_SHOW_CURRENT = 0x464,
    // wParam LayerCell bits, lParam the CLayer: those cells of its row repainted.
    WM_LAYERPANEL_REPAINT_CELLS = 0x465,
};

// The columns of a row, from the left.
enum LayerColumn {
    LAYERCOL_NONE = -1,
    LAYERCOL_VISIBLE = 0,
    LAYERCOL_LOCK,
    LAYERCOL_OUTPUT,
    LAYERCOL_CURRENT,
    LAYERCOL_NAME,
    LAYERCOL_COLOUR,
};

// The cells of WM_LAYERPANEL_REPAINT_CELLS.
enum LayerCell : UINT {
    LAYERCELL_VISIBLE = 0x01,
    LAYERCELL_LOCK = 0x02,
    LAYERCELL_OUTPUT = 0x04,
    LAYERCELL_CURRENT = 0x08,
    LAYERCELL_NAME = 0x10,
};

// The layer index of a row of a list of nRows rows; -1 outside the rows.
int LayerIndexOfRow(int nRow, int nRows);
// The row a dragged row takes when dropped on row nTarget: -1 for no move (no target, the
// row itself or the row just below it).
int LayerDropRow(int nDragged, int nTarget);

class CPLayerListBox : public CDragListBox {
    DECLARE_DYNAMIC(CPLayerListBox)
public:
    CPLayerListBox();
    ~CPLayerListBox() override;
    CPLayerListBox(const CPLayerListBox&) = delete;
    CPLayerListBox& operator=(const CPLayerListBox&) = delete;

    // The column at x of the client area.
    LayerColumn ColumnAt(int x) const;
    // A cell of a row in client coordinates (the row's full height).
    CRect CellRect(int nRow, LayerColumn column) const;
    // The layer shown in a row, or null.
    CLayer* LayerOfRow(int nRow) const;
    // The row of a layer, or -1.
    int RowOfLayer(const CLayer* pLayer) const;
    // Repaints one cell of a row now.
    void RepaintCell(int nRow, LayerColumn column);
    void RepaintRow(int nRow);
    // The picture of an icon column for a layer (0 when the cell shows none).
    UINT ImageOfCell(const CLayer* pLayer, LayerColumn column) const;

    // The drag list.
    BOOL BeginDrag(CPoint pt) override;
    void CancelDrag(CPoint pt) override;
    UINT Dragging(CPoint pt) override;
    void Dropped(int nSrcIndex, CPoint pt) override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    COrvantaDoc* m_pDoc = nullptr;
    // The pictures, in the order visible, hidden, unlocked, locked, output on, output off,
    // current layer.
    HBITMAP m_hbmVisible = nullptr;
    HBITMAP m_hbmHidden = nullptr;
    HBITMAP m_hbmUnlocked = nullptr;
    HBITMAP m_hbmLocked = nullptr;
    HBITMAP m_hbmOutput = nullptr;
    HBITMAP m_hbmNoOutput = nullptr;
    HBITMAP m_hbmCurrent = nullptr;
    int m_nRowHeight = 20;
    int m_nColVisible = 24;
    int m_nColLock = 24;
    int m_nColOutput = 24;
    int m_nColCurrent = 24;
    int m_nColColor = 24;
    BOOL m_bDragging = FALSE;

protected:
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;

private:
    // The view's answer; 0 when the document has no view.
    LRESULT SendToView(UINT message, WPARAM wParam, LPARAM lParam = 0) const;
    // What a click (and each half of a double click) does in the icon columns; TRUE when
    // the column was one of them.
    BOOL ClickIconColumn(int nRow, LayerColumn column);
    void MakeCurrent(int nRow);
    void DrawImage(CDC* pDC, HBITMAP hBitmap, const CRect& rcCell) const;
    HBITMAP BitmapOf(UINT nID) const;
    int NameLeft() const;
};

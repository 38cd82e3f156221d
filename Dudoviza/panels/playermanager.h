// CPLayerManager: the roll-up panel that lists the layers of the active document's current
// drawing (CPLayerListBox) under the current layer's name, with a menu button whose pop-up
// creates, deletes and sets up layers and moves or copies the selected objects to a layer
// picked in the list.
//
// One panel serves the whole program; the main frame owns the object and the Layer Manager
// command makes its window. Apart from choosing the current layer the panel never changes
// the drawing: it asks the document's view with the messages of playerlistbox.h, and the
// view does the work.
#pragma once

#include "Dudoviza/panels/playerlistbox.h"
#include "Dudoviza/panels/rolldialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/static.h"

class COrvantaDoc;

class CPLayerManager : public CRollDialog {
    DECLARE_DYNAMIC(CPLayerManager)
public:
    CPLayerManager();
    ~CPLayerManager() override;
    CPLayerManager(const CPLayerManager&) = delete;
    CPLayerManager& operator=(const CPLayerManager&) = delete;

    // Makes the window (template IDD_LAYER_MANAGER, no parent).
    BOOL CreatePanel();
    // Refills the list with the layers of the document's current drawing, topmost first;
    // null leaves it empty. Only while the panel has a window.
    void UpdateLayerManager(COrvantaDoc* pDoc);
    COrvantaDoc* GetDocument() const { return m_wndLayerList.m_pDoc; }

    // The row a layer pick ends on: the layer index, or -1 when the user gave up (Escape,
    // the loss of the capture, No to a hidden or locked layer). Runs until the user decides.
    int PickLayer(HCURSOR hCursor);

    // The menu button: the pop-up's items enabled for the state of the list and the
    // drawing, then the pop-up shown at the button's lower right corner.
    void OnMenuButton();
    // The pop-up's items as they are enabled now.
    void PrepareMenu();

    HBITMAP m_bmpMenuButton = nullptr;
    CStatic m_staticCurLayer;
    CPLayerListBox m_wndLayerList;
    CMenu m_menuLayer;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;

    // The panel's own messages.
    LRESULT OnShowCurrentLayer(WPARAM wParam, LPARAM lParam);
    LRESULT OnRepaintLayerCells(WPARAM wParam, LPARAM lParam);

    // The pop-up's commands.
    void OnLayerCreate();
    void OnLayerDelete();
    void OnLayerSettings();
    void OnLayerMoveTo();
    void OnLayerCopyTo();
    void OnLayerCrossEdit();

    DECLARE_MESSAGE_MAP()

private:
    // The document's view window; null when the panel shows no document or it has no view.
    CWnd* ViewWindow() const;
    LRESULT SendToView(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The layer index of the selected row, or -1.
    int SelectedLayerIndex() const;
    // Picks a layer with the cursor and sends the view the message with it.
    void PickAndSend(UINT nIDCursor, UINT message);
    // TRUE when the press at a screen point ends the pick on a row; *pnRow is the row, or
    // -1 when the pick is to end without one.
    BOOL TakePickedRow(CPoint ptScreen, int* pnRow);
};

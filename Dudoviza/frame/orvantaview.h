// COrvantaView: the view of one drawing document. It shows the document's current drawing at
// its own zoom and scroll position, keeps its rulers in step, paints the editing marks over
// the drawing, prints, and owns the roll-up panels of the effect and generator commands.
//
// Three values place the drawing in the window (held in m_Coords, CViewCoords): the zoom
// (client pixels per point), the document point at logical (0, 0), and the client pixel where
// logical (0, 0) lies. Logical units are pixels with y up; client pixels have y down.
//
// Its code is split by component: orvantaview_members.cpp (construction, panels, the
// document), orvantaview_coords.cpp (conversions, scroll bars, size), orvantaview_paint.cpp
// (painting and printing), orvantaview_update.cpp (update hints, activation, first update),
// orvantaview_scroll.cpp (the scroll bars' messages), orvantaview_mouse.cpp (the mouse
// messages and their dispatch to the pending command or the current tool, the guideline drag),
// orvantaview_shapes.cpp (the basic shapes, the rubber-band selection and the small editing
// operations the tools share) and orvantaview_keys.cpp (Shift and Ctrl, nudging); the command
// groups below name their own files. The small types of the declaration are in viewtypes.h,
// the zoom commands in zoomcommands.h.
#pragma once

#include "Dudoviza/frame/viewtypes.h"
#include "Dudoviza/items/dragstate.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/tools/commandstack.h"
#include "Dudoviza/tools/guidedrag.h"
#include "Dudoviza/tools/selectionhandles.h"
#include "Dudoviza/tools/snapmark.h"
#include "Dudoviza/tools/texteditstate.h"
#include "Dudoviza/tools/toolview.h"
#include "Dudoviza/view/viewcoords.h"
#include "platform/core/array.h"
#include "platform/core/pointrect.h"
#include "platform/ui/view.h"

#include <functional>
#include <memory>
#include <string>

class CAllLayer;
class CBitmapFileWriter;
class CDibRelievo;
class CCmdUI;
class CDC;
class CFigure;
class CGEpsItem;
class CGImageItem;
class CGItem;
class CGroupItem;
class CLineCharacter;
struct COLORSTRUCT;
class CMouseMoveItem;
class COutputArea;
class COrvantaDoc;
class CPBarCodeDlg;
class CPrintInfo;
class CPolyLine;
class CRollDialog;
class CLayer;
class CObjectBaseDlg;
class CTextItem;
class CTextToolBar;
struct TEXTATTRCHANGE;
class CTextSettings;
class CPLayerManager;
class CUndoClipParam;
class CUndoParam;

class COrvantaView : public CView, public CToolView {
    DECLARE_DYNCREATE(COrvantaView)
public:
    COrvantaView();
    ~COrvantaView() override;
    COrvantaView(const COrvantaView&) = delete;
    COrvantaView& operator=(const COrvantaView&) = delete;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    COrvantaDoc* GetDocument() const;

    // CView
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Messages.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

    // The mouse and the keys.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // CToolView.
    CCommandStack& GetCommandStack() override { return m_CommandStack; }
    CSelectionHandles& GetSelectionHandles() override { return m_Handles; }
    int AddNewItem(CGItem* pItem) override;
    void RedrawLastItem() override;
    void DeselectAll() override;
    void AddToSelection(const CGExtItem& item) override;
    void RemoveFromSelection(const CGExtItem& item) override;
    void EraseRubberBand() override;
    void DeleteRubberBand() override;
    void ResetEditState() override;
    void ChooseSelectTool() override;
    void ChooseNodeEditTool() override;
    BOOL IsShiftHeld() const override { return m_bShiftDown; }
    BOOL IsCtrlHeld() const override { return m_bCtrlDown; }
    void CaptureMouse() override;
    void ReleaseMouse() override;

    // A basic-shape command (line, rectangle, circle, ellipse, Bezier) made pending: the
    // editing state reset, the cross cursor, no tool current. The Select command: the editing
    // state reset and the select tool current.
    void BeginShapeCommand(UINT nID);
    void BeginSelectTool();
    // The rubber band of the pending command made or moved to the client point.
    void UpdateRubberBand(CPoint point);
    // Ends on-canvas text editing; an open text left empty is deleted, undoably.
    void EndTextEdit();
    // Moves the selection for an arrow key, as one undo step.
    void Nudge(UINT nChar, UINT nRepCnt, UINT nFlags);

    // CViewMapping, CItemView and CDrawingView.
    CViewZoom& GetViewZoom() override { return m_Coords.m_Zoom; }
    CPoint DocToLogical(const CFPoint& point) const override;
    BOOL GetDocToLogical(CDocToLogical* pMap) const override;
    CPoint DocToLogical(double x, double y) const;
    CFPoint DocToLogicalF(double x, double y) const override;
    CPoint DocToClient(const CFPoint& point) const override;
    CPoint DocToClient(double x, double y) const;
    CRect DocToClientRect(const CFRect& rect) const override;
    CRect DocToClientRect(const CFPoint& p1, const CFPoint& p2) const;
    CSize DocToClientSize(double dx, double dy) const override;
    CFPoint ClientToDoc(const CPoint& point) const override;
    CFPoint ClientToDocSize(const CSize& size) const override;
    CFRect ClientToDocRect(int x1, int y1, int x2, int y2) const override;
    double GetZoomScaleX() const override;
    double GetZoomScaleY() const override;
    void PrepareDC(CDC* pDC) override;
    void RestoreDCMapping(CDC* pDC) override;
    void DrawClippedLine(CDC* pDC, const CFPoint& p1, const CFPoint& p2) override;
    CWnd* GetViewWindow() const override;
    BOOL GetViewClientRect(CRect* pRect) const override;
    CDC* GetViewDC() override;
    void ReleaseViewDC(CDC* pDC) override;
    void InvalidateViewRect(const CRect& rect, BOOL bErase) override;
    CDragState& DragState() override { return m_DragState; }
    unsigned int GetSnapDistance() const override;
    BOOL SnapPoint(CFPoint point, CFPoint* pOut) override;
    COrvantaDoc* GetDrawingDocument() const override { return GetDocument(); }
    CAllLayer* GetCurrentDrawing() const override;
    CLocateTool* GetLocateTool() const override;
    void InvalidateView() override;
    void InvalidateDocRect(const CFRect& rect, int nInflate) override;
    // The area in every window of the drawing, each in its own mapping: what a command takes
    // away from the drawing leaves all of them.
    void InvalidateDocRectInEveryView(const CFRect& rect, int nInflate) override;
    void InvalidateItemInEveryView(CGItem* pItem) override;
    // Every other window of the drawing repainted whole, after a change this window showed
    // itself that reaches across the windows (a guideline, the grid, the page) or whose
    // extent it does not know (a Node Editor operation).
    void RepaintOtherViews();

    // Placing, scroll bars and the rulers.
    void SetScrollBars();
    void PlaceViewportOrigin();
    // Puts the document point at the client centre, then scroll bars, a full repaint and the
    // rulers: the common end of the zoom commands.
    void CentreOn(const CFPoint& point);
    // After the page changed: the whole page in the window, scroll positions 0.
    void ZoomPageToWindow();
    // The child frame's rulers recompute their steps and repaint.
    void RefreshRulers();

    // Painting.
    void DrawPageFrame(CDC* pDC);
    void DrawEditMarks(CDC* pDC);
    void DrawRubberBand(CDC* pDC);

    // Hides or shows the panels whose windows exist (the child frame, on activation).
    void ShowPanels(BOOL bShow);
    CRollDialog* GetPanel(ViewPanel panel) const { return m_pPanels[panel]; }
    // Shows the mouse position in the main frame's status bar.
    void ShowStatusPosition(const CFPoint& point);

    // The page of the document in inches; A4 without a document.
    double GetPageWidth() const;
    double GetPageHeight() const;
    // The canvas extents of the page (whole inches): vertical E1, horizontal E2.
    int GetVertExtent() const;
    int GetHorzExtent() const;

    // ---- The view's state: the modifier keys, the placing, the panels, the pending command's
    // rubber band and path, the cursors, the handles and the switches of the View menu.
    int m_bModifierChanged = 0;
    int m_bShiftDown = 0;
    int m_bCtrlDown = 0;
    int m_bViewActive = 0;
    // The zoom record, the viewport origin, the page scale and the screen in logical units.
    CViewCoords m_Coords;
    // Each made without a window; a command shows its panel and makes the window then. A
    // panel whose module is not built yet stays null.
    CRollDialog* m_pPanels[PANEL_COUNT] = {};
    CMouseMoveItem* m_pRubberBand = nullptr;
    CCommandStack m_CommandStack;
    CSnapMark m_SnapMark;
    CGuideDrag m_GuideDrag;
    CTextEditState m_TextEdit;
    // The path the pending line or Bezier command made; only it is extended by later clicks.
    CGExtItem m_NewPath;
    int m_bFreshDrag = 0;
    int m_bNewPath = 1;
    HCURSOR m_hCursor = nullptr;
    HCURSOR m_hPrevCursor = nullptr;
    HCURSOR m_hCrossCursor = nullptr;
    CSavedMapping m_SavedMapping;
    int m_bLButtonHeld = 0;
    CSelectionHandles m_Handles;
    int m_bShowRulers = 1;
    // Details in Images: linked pictures show from all their pixels (1) or from a preview (0);
    // imported pictures take it too.
    int m_bImageDetail = 0;
    // Read by the text-attribute commands and the Parameters command.
    int m_bTextAttributeAll = 1;
    int m_bParameterAll = 1;
    // What the BMP export makes its pictures in, kept from one export to the next (made by
    // the first).
    std::unique_ptr<CBitmapFileWriter> m_pBitmapWriter;

    // The clipboard format of the selection archive, registered by the first view.
    static UINT s_nClipboardFormat;

    // ---- Node editing (orvantaview_nodes.cpp): the node-edit state, what the items under
    // node editing ask of the view, the Node Editor's messages and its buttons.
    CNodeEditState* GetNodeEditState() override;
    BOOL IsNodeEditElastic() override;
    void UpdateNodeEditorButtons() override;
    void EnableNodeEditorButton(int nControl, BOOL bEnable) override;
    BOOL IsSnapOn() override;
    BOOL HitTestDrawing(CFPoint point, CGExtItem* pOut) override;
    BOOL IsItemLayerEditable(CGItem* pItem) override;
    // The node marks drawn once on a DC of the window (inverting: again, they go).
    void DrawNodeMarks();
    // The Modifier command: the only selected item, if there is one, goes under node editing.
    void BeginNodeEditOfSelection();
    // The item under node editing changed from outside node editing (undo and redo put
    // another point list in place): the selected nodes and the chosen segment held positions
    // in the old list, so they are dropped.
    void ForgetNodeSelectionOf(CGItem* pItem);
    LRESULT OnNodeAdd(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeDelete(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeToLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeToCurve(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeJoin(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeBreak(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAutoJoin(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeExtract(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeCusp(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeSmooth(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeSymmetrical(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeReduce(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeSetAnchor(WPARAM wParam, LPARAM lParam);
    CNodeEditState m_NodeEdit;
    // ---- end of node editing

    // ---- Export, page setup, image list and printing (orvantaview_export.cpp,
    // orvantaview_print.cpp)
    // Prints the drawing on one page at its real size.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // The visible layers' items on the printer DC, an item the paper cannot take as drawn as
    // a picture of the page up to it.
    void PrintLayers(CDC* pDC, CAllLayer* pAll);
    void PrintItemAsPicture(CDC* pDC, CAllLayer* pAll, CGItem* pItem);
    // Draws the selected objects of the area into pDC at area's device pixels per point; the
    // view's zoom, origin and clip rectangle are what they were afterwards.
    void RenderToDC(CDC* pDC, const COutputArea& area);
    void OnExport();
    void OnPageSetup();
    void OnImageInfo();
    // ---- end of export, page setup, image list and printing

    // ---- Text editing (orvantaview_text.cpp, orvantaview_texttyping.cpp,
    // orvantaview_textclip.cpp; the text tool in texttool.cpp)
    // The application's current text settings (defaults for a view without the application).
    static CTextSettings& TypingTextSettings();
    // The text being edited, or null.
    CTextItem* GetOpenText() const;
    // The open text while the text tool is current, or null: it takes the keys and Erase.
    CTextItem* GetTypingText() const;
    // A key for the open text of the text tool: the cursor keys move its caret, Shift extends
    // its selection. FALSE when no text is open.
    BOOL TextKeyDown(UINT nChar);
    // The text under a document point on the visible, unlocked layers, the top layer and the
    // newest object first; its character index there in *pIndex. Null when none.
    CTextItem* FindTextAt(const CFPoint& point, int* pIndex) const;
    // The text becomes the open one with its caret at the index, drawn.
    void OpenTextAt(CTextItem* pText, int nIndex);
    // The window's caret, as high as the current character size, at a client point: where a
    // new text begins.
    void ShowNewTextCaret(const CPoint& point);
    // The open text's selection reaches from its anchor to the character nearest the client
    // point; FALSE when no text is open.
    BOOL DragTextSelection(const CPoint& point);
    // The current text settings and the text bar follow the attributes at the open text's caret.
    void SyncTextSettingsFromCaret();
    // The open text's caret or selection, inverted (drawing it again takes it away).
    void DrawTextCaret(CDC* pDC);
    void DrawTextCaretNow();
    // The input method asks where the composed characters go: at the open text's caret, so
    // that its candidate list opens beside it. Unanswered (0) without an open text: the
    // window's caret then tells it.
    LRESULT OnImeRequest(WPARAM wParam, LPARAM lParam);
    // An open text left without characters leaves the drawing as one undoable deletion.
    void DeleteEmptyText(CTextItem* pText);
    // Typing: characters, Backspace and Enter for the open text, the first one making it.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // A new, empty text at the text tool's point on the current layer, recorded as created;
    // null (with a message for a locked or hidden layer) when none can be made.
    CTextItem* StartTypedText();
    void TypeIntoText(CTextItem* pText, UINT nChar);
    // After an edit: typeset, measured, drawn again and the drawing marked modified; with
    // bFollowCaret the current settings follow the caret.
    void RetypesetText(CTextItem* pText, BOOL bFollowCaret);
    // An edit of the open text (edit returns whether it changed anything), retypeset; taken
    // back with the "text too long" message when it pushed text beyond the text box.
    void EditOpenText(CTextItem* pText, BOOL bFollowCaret, const std::function<bool()>& edit);
    void ShowTextTooLong();
    // The edit commands on the open text. Copy: its selected characters as plain text (TRUE
    // when a text is open, whether or not anything was selected).
    BOOL CopyOpenText();
    // The clipboard's plain text in the Chinese code page; FALSE when it holds none.
    BOOL ReadClipboardText(std::string& strGb);
    // Paste of plain text: at the open text's caret, or as a new text.
    void PasteClipboardText();
    void PasteTextBytes(const CString& strGb);
    // Erase while the text tool has a text open: its selected characters, or the character
    // after the caret. FALSE when no text is open.
    BOOL EraseOpenText();
    // Fill on an open text: its selected characters take the colour.
    void FillOpenText(CTextItem* pText, const COLORSTRUCT& colour);
    BOOL HasOpenTextSelection() const;
    // ---- end of text editing
    // ---- Text attribute commands (orvantaview_textattr.cpp)
    // The main frame's text bar, or null.
    static CTextToolBar* GetTextToolBar();
    // The attributes at the text's caret become the current settings; the text bar shows them.
    void SyncTextAttribs(CTextItem* pText);
    // The current settings on the text bar.
    static void ShowTextSettings();
    // Rewrites the requested attributes over cells nStart .. nEnd - 1 of a text, typesets it and
    // redraws it. No undo step.
    void ApplyTextAttribs(CTextItem* pText, int nStart, int nEnd, const TEXTATTRCHANGE& request);
    // The open text's selection when it has one; without an open text, with bWholeTexts, the
    // whole text of every selected text object.
    void ApplyTextAttribsToTarget(const TEXTATTRCHANGE& request, BOOL bWholeTexts);
    void OnTextSizeSelected();
    void OnTextSizeEdited();
    void OnTextSizeApply();
    void OnTextFontSelected();
    void OnTextBold();
    void OnTextItalic();
    void OnTextSuperscript();
    void OnTextSubscript();
    // ---- end of text attribute commands
    // ---- The character sheet (orvantaview_textsheet.cpp)
    // Characteristic: the character sheet edits the current text settings; the changes go to
    // the open text's selection, and changed spacings into its line environment. No undo step.
    void OnTextCharacteristic();
    // ---- end of the character sheet
    // ---- The Layer Manager command and the layer manager's messages (orvantaview_layers.cpp)
    void OnLayerManager();
    // The main frame's layer manager, or null without a main frame.
    static CPLayerManager* GetLayerManager();
    // The panel, when it has a window, shows this view's document.
    void ShowLayersInManager();
    // The panel, when it has a window and shows this view's document, refills its list.
    void RefreshLayerManager();
    // The view goes with its document: a panel showing it is emptied and closed.
    void LeaveLayerManager();
    LRESULT OnLayerNew(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerDelete(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerSettings(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerMoveObjects(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerCopyObjects(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerToggleVisible(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerToggleLocked(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerToggleOutput(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerColour(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerMove(WPARAM wParam, LPARAM lParam);
    // The layer at an index of the current drawing's layer list, or null.
    CLayer* LayerAt(WPARAM wParam) const;
    // The document marked modified and its views told.
    void LayersChanged(LPARAM lHint, CObject* pHint);
    // ---- end of the layer manager
    // ---- Lace units (orvantaview_lace.cpp)
    // Lace: the frame asked for, the selected unit made into a border around it, one created
    // item.
    void OnLace();
    // sine and tool dialogs
    void OnToolSineCurve();
    // The lace added to the current drawing with its creation record; null adds nothing.
    void AddLace(CGItem* pLace);
    // Mirror: the selected half of a lace unit becomes a whole symmetric unit, one undo step.
    void OnLaceMirror();
    // Lace and Mirror only while the selection holds an open figure.
    void OnUpdateLace(CCmdUI* pCmdUI);
    void OnUpdateLaceMirror(CCmdUI* pCmdUI);
    // ---- end of lace units
    // ---- Fractals and the stone wall (orvantaview_fractals.cpp)
    void OnLSystem();
    void OnWall();
    void OnDragonCurve();
    // The Fractal Generator panel, made on first use.
    void OnFractalGenerator();
    // ---- end of fractals and the stone wall
    // ---- Image reliefs (orvantaview_imagerelief.cpp): each command turns a picture into line
    // work with a fresh image engine and adds it as one created item (kinds 44 and 45).
    void OnImageRelief();
    void OnImagePattern();
    void OnObjectPattern();
    void OnMultiLinePattern();
    void OnDeflection();
    void OnImageContours();
    void OnGrayImage();
    void OnImageCurveRelief();
    // Patterns and Reliefs from Images only with a selection.
    void OnUpdateObjectPattern(CCmdUI* pCmdUI);
    void OnUpdateImageCurveRelief(CCmdUI* pCmdUI);
    // Loads the engine's picture: the highlighted linked picture's file, or one the user picks
    // when nothing is highlighted. FALSE when no picture was read: another kind of object is
    // highlighted, the user cancelled the choice, or the file could not be read.
    BOOL LoadImageSource(CDibRelievo& engine);
    // The item (null: nothing) added with one creation record of the kind.
    void AddImageResult(CGItem* pItem, int nKind);
    // ---- end of image reliefs
    // ---- Details in Images (orvantaview_imagedetail.cpp)
    // Switches m_bImageDetail and gives every linked picture of the current drawing the new
    // value: every layer, hidden ones too, and the pictures inside groups and clip containers.
    void OnImageDetail();
    // The check mark while the details are shown.
    void OnUpdateImageDetail(CCmdUI* pCmdUI);

private:
    // The pictures of one item of a layer (itself, or those inside a group or container).
    void ApplyImageDetail(CGItem* pItem);
    // A picture whose own flag differs takes the view's, is read again in place and redrawn.
    void ReloadImageDetail(CGImageItem* pImage);

public:
    // ---- end of Details in Images
    // ---- Import (orvantaview_import.cpp, orvantaview_importlinked.cpp)
    // F10: one file into the current drawing as one object with one creation record.
    void OnFileImport();
    // The file the user picks, empty when cancelled; *pbPlace: an EPS is placed as it is.
    CString ChooseImportFile(BOOL* pbPlace);
    // The chosen file by its extension; nothing for a file that cannot be read.
    void ImportFile(const CString& strPath, BOOL bPlace);
    void ImportPicture(const CString& strPath, int nFormat);
    void PlaceEps(const CString& strPath);
    // The clip path of a DOS EPS preview onto the item; FALSE (reported) when the file
    // cannot be read again.
    BOOL AddEpsClipPath(CGEpsItem& item, const CString& strPath);
    // PostScript, or an EPS converted, through the converter program.
    void ImportPostScript(const CString& strPath);
    void ImportText(const CString& strPath);
    // Adds the object to the current layer, draws it and records its creation.
    void AddImportedItem(CGItem* pItem);
    void RecordImportedItem(CGItem* pItem);
    // ---- end of import
    // ---- Fill with lines (orvantaview_linefill.cpp)
    // Ctrl+U: the fill-with-lines dialog, which builds the pattern and records it itself.
    void OnFillWithLines();
    // Only while the selected objects' outlines hold more than one figure together.
    void OnUpdateFillWithLines(CCmdUI* pCmdUI);
    // ---- end of fill with lines

protected:
    // The zoom commands.
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomActual();
    void OnZoomPage();
    void OnZoomAll();
    void OnZoomSelection();

    DECLARE_MESSAGE_MAP()

private:
    CDragState m_DragState;
    // A Node Editor message's operation, run only while the node-edit tool is current.
    void RunNodeCommand(void (CNodeEditState::*pOperation)(CItemView*));
    void MakePanels();
    void DeletePanels();
    // Curve deformation: the Tweak around Curves panel object.
    void MakeFitCurvePanel();
    // Handlers of the update hints.
    void InvalidateItem(CGItem* pItem);
    void InvalidateItemList(CObject* pList, BOOL bExtItems);
    void InvalidateMovedItems(CObject* pHint);
    void InvalidateLayer(CObject* pLayer, BOOL bClearMarks);
    void RepaintSelectionFrames(CObject* pList);
    // One item's selection frame repainted on the window (CGItem::InvalidateTracker).
    void RepaintItemFrame(const CGExtItem& item);
    // The other windows of the drawing (orvantaview_windows.cpp) repaint the item's area,
    // which this window drew straight onto its surface.
    void InvalidateItemInOtherViews(CGItem* pItem);
    // One scroll bar's message: bHorz for the horizontal bar.
    void ScrollBy(BOOL bHorz, UINT nSBCode, UINT nPos);

    // The mouse (orvantaview_mouse.cpp).
    // The client point in document points and snapped; *pSnapped is the point itself when
    // nothing is in reach. TRUE when something snapped.
    BOOL SnapDocPoint(CPoint point, CFPoint* pRaw, CFPoint* pSnapped);
    void MoveSnapMark(BOOL bSnapped, const CFPoint& point);
    void RefreshPanelsAfterMouse();
    void DragGuideLine(const CFPoint& snapped);
    void DropGuideLine(CPoint point, const CFPoint& raw, UINT nFlags);
    void DrawDraggedGuide(CDC* pDC, const CFPoint& point);

    // The pending commands (orvantaview_shapes.cpp).
    void ShapeButtonDown(const CFPoint& raw, const CFPoint& snapped);
    // A two-point shape's click: the first pushes its point (FALSE); a second finds that one
    // point (TRUE); anything else on the stack is stale and is cleared (FALSE).
    BOOL TakeSecondPoint(const CFPoint& s);
    void LineClick(const CFPoint& s);
    void RectangleClick(const CFPoint& s);
    void CircleClick(const CFPoint& s);
    void EllipseClick(const CFPoint& s);
    void BezierPress(const CFPoint& s);
    void BezierRelease(CPoint point, const CFPoint& raw, UINT nFlags);
    void SelectionPress(const CFPoint& d);
    // The new item added and recorded as one undo step.
    void AddCreatedItem(CGItem* pItem);
    // The path a line or Bezier click extends: the one the command made, while it is still
    // the newest item of the current layer; null otherwise.
    CPolyLine* ExtendablePath();
    CPoint ValuePoint(int nIndex) const;
    CFPoint ValueDocPoint(int nIndex) const;
    void PushPoint(const CFPoint& point);
    void PopPoint();

    // ---- The tool, curve and panel commands (orvantaview_tools.cpp), the block files
    // (orvantaview_blocks.cpp) and picking a point (orvantaview_pick.cpp).
public:
    // TRUE with the clicked document point, snapped; FALSE when the user gave up (Escape,
    // the right button, another window taking the mouse, the application quitting). A null
    // cursor shows the program's pick cursor.
    BOOL PickPoint(CFPoint* pPoint, HCURSOR hCursor = nullptr) override;

    // Ends text editing and takes the selection handles off the screen.
    void ClearEditMarks();

    // The tool palette: each command ends what was pending and chooses how the mouse works.
    void OnSelect();
    void OnToolModifier();
    void OnToolLine();
    void OnToolRectangle();
    void OnToolCircle();
    void OnToolEllipse();
    void OnToolBezier();
    void OnToolText();
    void OnToolZoom();
    void OnToolPolygon();
    void OnToolSpiral();
    void OnToolFreeHand();
    void OnToolZoomEqual();
    // A ring of waves on the application's shared formula, at (200, 150).
    void OnToolCurve();
    // The curve-effect panels, made on first use.
    void OnTweakAroundCurves();
    void OnArrayAroundCurves();
    void OnClip();
    void OnUpdateCurvePanel(CCmdUI* pCmdUI);

    void OnSaveBlock();
    void OnUpdateSaveBlock(CCmdUI* pCmdUI);
    void OnLoadBlock();

private:
    // Ends what was pending, takes the marks off and makes the shape id current.
    void ChooseTool(int nShape);
    void ShowCurvePanel(ViewPanel panel, UINT nIDTemplate);

    // ---- The array commands (orvantaview_arrays.cpp)
public:
    void OnArrayCircle();
    void OnArrayEllipse();
    void OnArray();
    void OnMultiCopy();
    void OnUpdateArrayCircle(CCmdUI* pCmdUI);
    void OnUpdateArrayEllipse(CCmdUI* pCmdUI);
    void OnUpdateArray(CCmdUI* pCmdUI);
    void OnUpdateMultiCopy(CCmdUI* pCmdUI);

private:
    // A registered tool ends its edit state; otherwise the select tool is chosen.
    void BeginArrayCommand();
    // Takes the selection off the screen, lets makeArray replace it and shows the newest item
    // (drawn at once with bDrawDirect, else invalidated), under the wait cursor; the drawing
    // is marked modified when makeArray says it made the copies.
    void PaintArrayResult(const std::function<BOOL(CAllLayer*)>& makeArray, BOOL bDrawDirect);
    void UpdateForSelection(CCmdUI* pCmdUI);

public:
    // The Blend panel, made on first use.
    void OnBlend();
    // The selection changed: the panels that follow it refresh, in this order: Array around
    // Curves, Contour, Clip, Blend, Relief with Curves, the operator's window.
    LRESULT OnRefreshPanels(WPARAM wParam, LPARAM lParam);
    // ---- end of the array commands

    // ---- Clipping by a clicked path (orvantaview_clip.cpp)
public:
    void OnPutIntoContainer();
    void OnUpdatePutIntoContainer(CCmdUI* pCmdUI);
    void OnUnclipContainer();
    void OnUpdateUnclipContainer(CCmdUI* pCmdUI);
    void OnClipByCurves();
    void OnUpdateClipByCurves(CCmdUI* pCmdUI);
    // The Contour panel, made on first use; the Clip panel comes with OnClip.
    void OnEquidistance();
    // The Contour and Clip panels, in that order, follow the selection (the panels' refresh
    // message).
    void RefreshContourClipPanels();

private:
    // The item the user clicks, asking again after a miss (and, with bCheckPath, after an
    // item that is no path or is selected); null when the user gives up.
    CGItem* PickClipPath(UINT nCursor, BOOL bCheckPath);
    // The item replaced by its pieces cut by the figure (or removed when it yields none).
    void CutItemByFigure(CAllLayer* pDrawing, CGItem* pItem, const CFigure& cutter, CUndoClipParam* pParam,
                         CArray<CGItem*>& made);
    // ---- end of clipping
    // ---- Transforms, alignment, snapping and the view switches (orvantaview_transform.cpp,
    // orvantaview_align.cpp, orvantaview_layout.cpp, orvantaview_viewcmds.cpp)
public:
    // The Transform menu. Each works on the whole selection as one undo step; the handlers
    // stay disabled until their dialogs exist, and the operations take the dialogs' values.
    void OnPositions();
    void OnRotate();
    void OnObjectSize();
    void OnSkew();
    void OnUpdatePositions(CCmdUI* pCmdUI);
    void OnUpdateRotate(CCmdUI* pCmdUI);
    void OnUpdateObjectSize(CCmdUI* pCmdUI);
    void OnUpdateSkew(CCmdUI* pCmdUI);
    // The selection moved by (dx, dy) points.
    void MoveSelection(double dx, double dy);
    // The selection turned about the centre by the angle in degrees.
    void RotateSelection(const CFPoint& centre, double dAngle);
    // The selection moved and scaled onto the new bounds; FALSE, changing nothing, when the
    // selection has no width or no height.
    BOOL SizeSelection(const CFRect& rcNew);
    // The selection sheared about the centre by the horizontal and vertical angles in degrees.
    void SkewSelection(const CFPoint& centre, double dHorzAngle, double dVertAngle);

    // The align bar.
    void OnMakeSameCenter();
    void OnAlignLeft();
    void OnAlignRight();
    void OnAlignVertCenter();
    void OnAlignBottom();
    void OnAlignTop();
    void OnAlignHorzCenter();
    void OnCenterHorz();
    void OnCenterVert();
    void OnMakeSameWidth();
    void OnMakeSameHeight();
    void OnMakeSameSize();
    void OnSpaceAcross();
    void OnSpaceDown();
    void OnUpdateMakeSameCenter(CCmdUI* pCmdUI);
    void OnUpdateAlignLeft(CCmdUI* pCmdUI);
    void OnUpdateAlignRight(CCmdUI* pCmdUI);
    void OnUpdateAlignVertCenter(CCmdUI* pCmdUI);
    void OnUpdateAlignBottom(CCmdUI* pCmdUI);
    void OnUpdateAlignTop(CCmdUI* pCmdUI);
    void OnUpdateAlignHorzCenter(CCmdUI* pCmdUI);
    void OnUpdateCenterHorz(CCmdUI* pCmdUI);
    void OnUpdateCenterVert(CCmdUI* pCmdUI);
    void OnUpdateMakeSameWidth(CCmdUI* pCmdUI);
    void OnUpdateMakeSameHeight(CCmdUI* pCmdUI);
    void OnUpdateMakeSameSize(CCmdUI* pCmdUI);
    void OnUpdateSpaceAcross(CCmdUI* pCmdUI);
    void OnUpdateSpaceDown(CCmdUI* pCmdUI);

    // The Layout menu's snap switches and setups (the switches belong to the document).
    void OnSnapGuideLines();
    void OnSnapGrid();
    void OnSnapObjects();
    void OnSnapAll();
    void OnCancelSnaps();
    void OnGridSetup();
    void OnGuideLineSetup();
    void OnUpdateSnapGuideLines(CCmdUI* pCmdUI);
    void OnUpdateSnapGrid(CCmdUI* pCmdUI);
    void OnUpdateSnapObjects(CCmdUI* pCmdUI);
    void OnUpdateSnapAll(CCmdUI* pCmdUI);
    void OnUpdateCancelSnaps(CCmdUI* pCmdUI);
    // Grid and Guideline Setup: enabled while the view has its locate tool.
    void OnUpdateLayoutSetup(CCmdUI* pCmdUI);
    // What the setup dialogs hand back after OK: the grid's switches and its densities in
    // cells per metre (the view repaints); the guidelines' switches.
    void ApplyGridSetup(BOOL bShowGrid, BOOL bSnapToGrid, int nCellsPerMetreX, int nCellsPerMetreY);
    void ApplyGuideLineSetup(BOOL bShowGuideLines, BOOL bSnapToGuideLines);

    // The View menu's switches and Refresh, and the mesh-fill tool.
    void OnViewGrid();
    void OnViewGuideLines();
    void OnViewRulers();
    void OnRefresh();
    void OnUpdateViewGrid(CCmdUI* pCmdUI);
    void OnUpdateViewGuideLines(CCmdUI* pCmdUI);
    void OnUpdateViewRulers(CCmdUI* pCmdUI);
    void OnToolMeshFill();
    void OnUpdateToolMeshFill(CCmdUI* pCmdUI);

    // Lets the user click one object: TRUE with *ppItem set for an acceptable one; FALSE when
    // the user gave up (Escape, the right button, or No to a retry question). bMustBePath
    // refuses objects that are not paths; bMaySelected FALSE refuses selected ones.
    BOOL PickItem(CGItem** ppItem, BOOL bMustBePath, BOOL bMaySelected) override;

    // CToolView: the guideline drag the select tool starts.
    CGuideDrag& GetGuideDrag() override { return m_GuideDrag; }

private:
    // The align bar's frame: the count checked, the edit state ended.
    BOOL BeginAlign(int nMinCount);
    void AlignByOffset(int nMinCount, CFPoint (*pOffset)(const CFRect& r, const CFRect& ref));
    void CentreOnPage(BOOL bHorz);
    void MakeSameExtent(BOOL bWidth, BOOL bHeight);
    void SpaceEvenly(BOOL bAcross);
    // The selection of the current drawing holds at least nCount objects.
    BOOL HasSelected(int nCount) const;
    // One object of the transform: the record, invalidation and repaint shared by the menu's
    // rotate, size and skew.
    void FinishSelectionTransform(CUndoParam* pRecord);
    // ---- end of transforms, alignment, snapping and the view switches
    // ---- The edit commands and the clipboard (orvantaview_edit.cpp), Undo and Redo
    // (orvantaview_undo.cpp), Fill, Unfill, Stroke and Turn into Curves
    // (orvantaview_arrange.cpp), grouping and the drawing order (orvantaview_group.cpp),
    // Duplicate, Reverse and Parameters (orvantaview_duplicate.cpp).
public:
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditCut();
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditSelectAll();
    void OnErase();
    void OnUpdateErase(CCmdUI* pCmdUI);
    // Reads a selection archive (clipboard data) into the current layer: the items read are
    // selected with new ids. FALSE, the drawing as it was, when the bytes hold no item; a
    // damaged archive throws the archive's exception.
    BOOL PasteObjects(const void* pData, size_t nSize);

    void OnEditUndo();
    // After an Undo: the object that was under node editing goes on being edited, with no
    // node selected, while it still stands on an editable layer.
    void ResumeNodeEditAfterUndo(BOOL bWasEditing);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

    void OnFill();
    void OnUpdateFill(CCmdUI* pCmdUI);
    void OnUnfill();
    void OnStroke();
    void OnUpdateStroke(CCmdUI* pCmdUI);
    void OnTurnIntoCurves();
    void OnUpdateTurnIntoCurves(CCmdUI* pCmdUI);
    // The work after the colour and outline dialogs' OK: every selected item gets the fill
    // (even-odd, the colour) or the line attributes (nMode: kStrokeColour, kStrokeWidth), as
    // one undo step.
    void FillSelection(const COLORSTRUCT& colour);
    void StrokeSelection(const CLineCharacter& line, BYTE nMode);

    void OnGroup();
    void OnUpdateGroup(CCmdUI* pCmdUI);
    void OnUngroup();
    void OnUpdateUngroup(CCmdUI* pCmdUI);
    void OnMakeOpaque();
    void OnUpdateMakeOpaque(CCmdUI* pCmdUI);
    void OnExplode();
    void OnUpdateExplode(CCmdUI* pCmdUI);
    void OnCombine();
    void OnUpdateCombine(CCmdUI* pCmdUI);
    void OnBreak();
    void OnUpdateBreak(CCmdUI* pCmdUI);
    void OnForward();
    void OnBackward();
    void OnFrontground();
    void OnBackground();
    void OnUpdateOrder(CCmdUI* pCmdUI);

    void OnDuplicate();
    void OnUpdateDuplicate(CCmdUI* pCmdUI);
    void OnReverse();
    void OnUpdateReverse(CCmdUI* pCmdUI);
    void OnParameters();
    void OnUpdateParameters(CCmdUI* pCmdUI);
    // The work after the Parameters dialog's OK: the rulers take the application's unit and
    // the view keeps the dialog's "Zoom out" flag.
    void ApplyParameters(int bZoomOut);

private:
    // The selection handles taken off the screen and marked not shown.
    void HideSelectionHandles();
    // The number of selected items of the current drawing (0 without one).
    int SelectionCount() const;
    // The drawing order commands (kOrderForward ... kOrderBackground): each selected item
    // moved within its own layer's list, the document marked modified.
    void ReorderSelection(int nMove);
    // ---- end of the edit, undo, arrange, group and duplicate commands
    // ---- The operator's window (orvantaview_operator.cpp)
public:
    // Makes the bar's window on first use and shows it.
    void OnOperatorWindow();
    // The panel refresh: the bar, when it has a window, follows the selection.
    void RefreshOperatorWindow();
    // CToolView: the select tool and nudging keep the bar current.
    void ShowOperatorBounds(BOOL bFromSelection, const CFRect* pFrame) override;
    void SetOperatorReference(UINT nCode) override;
    // Made with the view, without a window; deleted with it.
    CObjectBaseDlg* m_pObjectBar = nullptr;
    // The bar goes with the other panels while another document window is active, and comes
    // back only if it was shown.
    void ShowObjectBar(BOOL bShow);
    int m_bObjectBarAway = 0;

private:
    void MakeObjectBar();
    void DeleteObjectBar();
    // ---- end of the operator's window
    // ---- Envelopes (orvantaview_envelope.cpp)
public:
    // The Deformation command: the Envelope panel, made on first use.
    void OnDeformation();
    // The Envelope panel's buttons follow the selection and the frame under editing.
    void UpdateEnvelopeButtons();
    // ---- end of envelopes
    // ---- Curve relief (orvantaview_curverelief.cpp)
public:
    // Relief with Curves: the panel, made on first use, enabled while something is selected.
    void OnCurveRelief();
    void OnUpdateCurveRelief(CCmdUI* pCmdUI);
    // The panel follows the selection (the panels' refresh message).
    void RefreshCurveReliefPanel();

private:
    void MakeCurveReliefPanel();
    // ---- end of curve relief
    // ---- Fill with curves (orvantaview_curvefill.cpp)
public:
    // Fill with Curves: the panel, its window made on first use.
    void OnFillWithCurves();
    void OnUpdateFillWithCurves(CCmdUI* pCmdUI);
    // The panel object, and the undo manager's hook that keeps its picks in step.
    void MakeCurveFillPanel();
    // ---- end of fill with curves
    // ---- Linear relief (orvantaview_linearrelief.cpp)
public:
    // Linear Relief: the parameters asked, then the selection replaced by one relief object
    // with one undo record.
    void OnLinearRelief();
    void OnUpdateLinearRelief(CCmdUI* pCmdUI);
    // ---- end of linear relief
    // ---- Fish Eyes (orvantaview_fisheye.cpp)
public:
    // Fish Eyes: the panel, its window made on first use.
    void OnFishEyes();
    // The panel's Apply follows the selection and its region (after a button release, a right
    // click and Erase).
    void UpdateFisheyeApplyButton();

private:
    void MakeFisheyePanel();
    // ---- end of fish eyes
    // ---- Filter (orvantaview_filter.cpp)
public:
    // Filter: the panel, its window made on first use.
    void OnFilter();
    // The Filter and Fish Eyes panels follow the selection: called after a button release, a
    // right click and Erase.
    void UpdateDeformPanels();

private:
    void MakeFilterPanel();
    // ---- end of filter
    // ---- Bar codes (orvantaview_barcode.cpp)
public:
    // Bar Codes: the barcode dialog, then a click places the barcode, a group of plain
    // artwork, with the lower-left corner of its background box on the clicked point. The
    // document is modified; no undo record is made. Escape, the right button or the loss of
    // the mouse capture place nothing.
    void OnBarCodes();
    // Waits for the click that places the barcode (document units, not snapped); FALSE when
    // the user gave up or the program is to quit.
    BOOL PickBarcodePoint(CFPoint* pPoint);
    // The barcode of a record that closed with OK, built as a group with the builder's origin
    // on the point and added to the current drawing; the group, or null when nothing was
    // added (the record holds no valid symbol).
    CGroupItem* PlaceBarcode(CPBarCodeDlg& dialog, CFPoint point);
    // ---- end of bar codes
};

// A block file's path: the chosen one with ".blk" appended unless it holds that text.
CString BlockFilePath(const CString& strChosen);
// The drawing's selection written as a block file beside strPath and renamed over it once
// whole; a failure is reported (through the document when given) and leaves no file behind.
BOOL SaveBlockFile(CAllLayer& drawing, const CString& strPath, COrvantaDoc* pDoc);

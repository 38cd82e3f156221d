// CTextItem: the text object (item type 10). It holds a block of text as the text library's
// cells, already typeset, together with the line environment in force before the first cell,
// the transform that places the text box in the drawing, the caret and selection, and the
// size of the typeset text.
//
// Coordinates: the text library's units are 1/742 inch, x to the right and y downwards from
// the top-left corner of the text box. In the item's own frame the box spans x from 0 to
// w * 72 / 742 and y from 0 down to -h * 72 / 742 points (w, h = m_sizeText); m_Matrix maps
// that frame to the drawing.
//
// Editing works in the typeset cells: it inserts character and command cells, voids cells
// (0x8000) and puts the selection-start mark where the caret is to be after the next
// typesetting; the caller typesets afterwards (Typeset), which is also how voided cells go.
// Every text ends with a paragraph end; loading gives one to a stored text that lacks it.
//
// Stored form after the item part: the transform (six doubles), the line gap, word spacing
// and space width of the line environment (32-bit each), the cell count, the text size (two
// 32-bit values), then each cell's two 16-bit words. Text that typesetting left beyond the
// box (the overflow) follows the typeset cells after a void cell of its own value, counted
// with them; loading hands it back to the next typesetting. Caret and selection are not
// stored.
#pragma once

#include "Dudoviza/items/gitem.h"
#include "outside/quillanrecords/lineenv.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "textengine/include/textcell.h"

#include <memory>

class CGlyphOutlineReader;
class CTextSettings;
class CTextToolBar;
struct TEXTATTRCHANGE;
struct COLORSTRUCT;
struct DISPINFO;
struct OPBLOCK;

// The largest number of cells a stored text may claim: a drawing file holding more is
// damaged.
constexpr int TEXTITEM_MAXCELLS = 1 << 24;
// The sides of a text's curve bounds a caller asks GetCurvesBounds for; top is the smaller y.
constexpr int CURVESIDE_LEFT = 1;
constexpr int CURVESIDE_TOP = 2;
constexpr int CURVESIDE_RIGHT = 4;
constexpr int CURVESIDE_BOTTOM = 8;
constexpr int CURVESIDE_ALL = CURVESIDE_LEFT | CURVESIDE_TOP | CURVESIDE_RIGHT | CURVESIDE_BOTTOM;

// The rectangle every caller typesets into: lines run to their paragraph end, the height is
// unbounded.
constexpr LONG TEXTITEM_TYPESETEXTENT = 0x7FFF;

class CTextItem : public CGItem {
    DECLARE_SERIAL(CTextItem)
public:
    CTextItem();
    CTextItem(const CTextItem& other);
    ~CTextItem() override;
    CTextItem& operator=(const CTextItem&) = delete;

    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    // Exchanges the cells, the overflow, the caret, the selection and the text size with
    // another text: an edit taken back puts the text it kept aside back in place.
    void SwapText(CTextItem& other);
    // 7 pixels in document units inside the text box, else 32767.
    double GetHitDistance(CFPoint point, CItemView* pView) override;
    void Offset(double dx, double dy) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    // About the item's centre.
    void Scale(double sx, double sy) override;
    // The item's transform first, then the matrix.
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    // 0 strictly inside the text box, else 32767 (also for a transform without inverse).
    double GetDistance(CFPoint point) override;

    // ---- Display (textitem_display.cpp) and output (textitem_curves.cpp, textitem_postscript.cpp)
    // The text through the text library's display, then the tracker; 0 without cells. A text
    // of no width or height (every character deleted) or under a singular transform shows
    // only its tracker.
    BOOL Draw(CDC* pDC, CItemView* pView) override;
    // The curves drawn: output pictures show what the PostScript writes as curves.
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate) override;
    // Frame, rotation, skew and scales of the text box on the DC's device.
    void BuildDispInfo(DISPINFO& info, CItemView* pView, CDC* pDC);
    // One logical unit of the DC becomes 1/742 inch of its device.
    static void SetEngineMapping(CDC* pDC);
    // One path per character in the text colour: the path alone for one, else a group; null
    // without cells or outlines. The caller owns the result.
    CGItem* TurnIntoCurves() override;
    // The bounds TurnIntoCurves()->GetBoundRect(TRUE) gives, to the bit, without making the
    // curves; FALSE (rect untouched) where TurnIntoCurves gives null. The glyphs' outlines and
    // their bounds in each placement are kept across texts (CGlyphBoundsCache); the reader
    // reads the glyphs met for the first time, and a caller measuring many texts passes one,
    // so that each face is set up once. It may name the sides it needs (CURVESIDE_...); every
    // side comes out exact.
    BOOL GetCurvesBounds(CFRect& rect);
    BOOL GetCurvesBounds(CFRect& rect, CGlyphOutlineReader& reader, int nSides);
    // As above, the reader made only when a glyph not kept yet is met (setting one up costs
    // more than measuring a text whose glyphs are all kept), and kept in pReader for the next.
    BOOL GetCurvesBounds(CFRect& rect, std::unique_ptr<CGlyphOutlineReader>& pReader, int nSides);
    // The bounds joined with the curves' bounds: a glyph may pass its cell (the top of a
    // Chinese character, an italic overhang), and its ink must not be cut off.
    CFRect GetInkBounds() override;
    void GetPath(CPath& path) override;
    // As PostScript text, or as the curves when the exporter asks for text as curves.
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;
    // The outline of one character in points, its origin on the baseline at its left side;
    // null when the face gives none. bChinese does not change the result.
    static CPolyLine* GlyphToCurve(WORD wCharSet, WORD wCode, const CString& strFace, int nXSize, int nYSize,
                                   BOOL bChinese);

    // True when no cell is a character position.
    BOOL IsEmpty() const;
    // Every edit relies on the text ending with a paragraph end: a stored text without one
    // gets it when read, and so does a text typeset from outside cells, so that saving and
    // opening it changes nothing.
    static bool EndsWithParagraph(const TEXT* pCells, int nCount);
    void EndWithParagraph();
    // The first cells of a new, empty text from the current settings: both fonts, both sizes,
    // the selection-start mark and the paragraph end; the line values go into m_LineEnv.
    void InitNewText(const CTextSettings& settings);
    CSize GetTextSize() const { return m_sizeText; }
    // The size of the typeset text: the bottom of the last line, the largest right end.
    void CalcTextExtent();

    // ---- Typesetting through the text library (textitem_typeset.cpp)
    // Typesets every cell into rect (engine units); nothing without cells or while another
    // typesetting runs.
    void Typeset(const RECT& rect);
    // Hands the cells (typeset cells, then overflow) over; the item keeps none.
    void DetachText(HGLOBAL& hBlock, int& nCount);
    // The selection from the marks the formatter reported, clamped to the text.
    void UpdateSelectionFromBlock(OPBLOCK& block);

    // ---- Cells (textitem_cells.cpp); pCells are the locked cells of m_hText
    bool IsCharCell(const TEXT* pCells, int i) const;
    bool IsParagraphEnd(const TEXT* pCells, int i) const;
    bool IsVisibleCell(const TEXT* pCells, int i) const;
    // Where an insertion before i goes: right after the visible cell before i.
    int PrevBoundary(const TEXT* pCells, int i) const;
    // The cells [start, end) a change of the selection nStart .. nEnd covers, both ends moved to
    // their boundaries; false when that range is empty.
    bool SelectedCellRange(const TEXT* pCells, int nStart, int nEnd, int& start, int& end) const;
    int NextVisibleCell(const TEXT* pCells, int i) const;
    bool HasCharAfter(const TEXT* pCells, int i) const;
    // Opens n void cells at i (0 <= i < count); FALSE when the block cannot grow.
    BOOL InsertCells(int i, int n);
    // Moves cells i .. count - n - 1 up by n in a block whose count includes the n new cells.
    void ShiftCells(TEXT* pCells, int i, int n) const;
    // Voids every character position and paragraph end in [a, b).
    void ClearRange(int a, int b);

    // ---- Edits (textitem_typing.cpp); each returns 1, the caller typesets afterwards
    // Typing a byte; a GBK lead byte is held (0, nothing to typeset) until its trail byte.
    // Backspace and Delete that find nothing to delete mark the caret, so that it stays.
    int InsertChar(UINT nChar, const CTextSettings& settings);
    int DeleteBack();
    int DeleteSelection();
    int InsertParagraph();

    // ---- Caret, selection and hit testing (textitem_caret.cpp, textitem_caretkeys.cpp)
    // Engine units (1/742 inch, y down from the box's top) from a document point; the
    // transform must be invertible.
    CPoint DocToText(CFPoint point) const;
    CFPoint TextToDoc(LONG x, LONG y) const;
    // The caret's left x and top y before cell i.
    int GetCaretX(const TEXT* pCells, int i) const;
    int GetCaretTop(const TEXT* pCells, int i) const;
    // The cell under an engine point; -1 without cells.
    int CellFromTextPoint(int x, int y) const;
    // TRUE when the point lies in the text box, bounds included; nIndex is the cell there.
    bool HitTestChar(CFPoint point, int& nIndex) const;
    // The cell nearest a point anywhere (dragging a selection); 0 under a singular transform.
    int PosFromPoint(CFPoint point) const;
    // Caret movements: from a cell index to where the caret goes.
    int PrevCharPos(int i) const;
    int NextCharPos(int i) const;
    int LineStartPos(int i) const;
    int ParagraphEndPos(int i) const;
    int LineUpPos(int i) const;
    int LineDownPos(int i) const;
    // The cursor keys: without Shift a selection only collapses, with Shift its active end
    // moves. Each redraws the caret on the view's window.
    void MoveCaretUp(CItemView* pView);
    void MoveCaretDown(CItemView* pView);
    void MoveCaretLeft(CItemView* pView);
    void MoveCaretRight(CItemView* pView);
    void MoveCaretHome(CItemView* pView);
    void MoveCaretEnd(CItemView* pView);
    void ExtendSelectionUp(CItemView* pView);
    void ExtendSelectionDown(CItemView* pView);
    void ExtendSelectionLeft(CItemView* pView);
    void ExtendSelectionRight(CItemView* pView);
    void ExtendSelectionHome(CItemView* pView);
    void ExtendSelectionEnd(CItemView* pView);
    // The caret, or the selection when there is one, by inverting pixels: drawing twice
    // gives back the screen.
    void DrawCaret(CDC* pDC, CItemView* pView);
    // The box around the caret bar on the view's client area (the input method opens its
    // windows beside it); empty without cells.
    CRect GetCaretClientBox(CItemView* pView) const;

    // ---- Text exchange (textitem_exchange.cpp)
    // The whole text becomes the string (GBK bytes; line feeds end paragraphs, tabs go to
    // the next eighth column) in the given colour, with the current fonts; typeset. 1.
    int SetText(const CString& str, WORD wCM, WORD wYK, const CTextSettings& settings);
    // The string replaces the selection or goes in at the caret; the caller typesets. 1.
    int InsertText(const CString& str);
    // The characters of a range, paragraph ends as CR LF; false for an empty range or no text.
    bool GetText(int nStart, int nEnd, CString& out) const;
    // The characters of cells a .. b - 1 to full or half width.
    void MakeFullWidth(TEXT* pCells, int a, int b);
    void MakeHalfWidth(TEXT* pCells, int a, int b);

    // ---- Attributes (textitem_attribs.cpp)
    // Rewrites the requested attributes over the cells nStart .. nEnd - 1 with the values of
    // the settings, and restores after the range what was in force there; the caller typesets,
    // after which the range is selected again.
    void ApplyAttribChange(int nStart, int nEnd, const TEXTATTRCHANGE& request, const CTextSettings& settings);
    // The attributes in force at the caret (the higher selection index) become the current
    // settings, and the text bar (when there is one) shows them.
    void SyncAttribsFromCaret(CTextSettings& settings, CTextToolBar* pBar) const;

    // ---- Colour (textitem_colour.cpp)
    // The range takes the colour; the colour in force after it is restored at its end.
    void SetTextColor(int nStart, int nEnd, const COLORSTRUCT& colour);
    // The fill, and its colour for the whole text; typeset.
    void SetFillStruct(const CFillStruct& fill) override;

    CFMatrix m_Matrix;
    int m_nCaret = 0;
    HGLOBAL m_hText = nullptr;
    HGLOBAL m_hOverflow = nullptr;
    LINEENV m_LineEnv;
    int m_nTextLen = 0;
    int m_nOverflowLen = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_bLeadPending = 0;
    BYTE m_chInput = 0;
    BYTE m_chLead = 0;
    int m_bLatinFontPending = 0;
    int m_bChineseFontPending = 0;
    CSize m_sizeText;

private:
    // The cell count grows by n at the end (zeroed); FALSE when the block cannot grow.
    BOOL GrowText(int n);
    // Frees both cell blocks.
    void FreeText();
    // The cell count, the text size and the cells, the overflow after its mark.
    void StoreCells(CArchive& ar) const;
    // Puts the selection-start mark at the caret, so that typesetting keeps the caret where it
    // is when an edit found nothing to change.
    void MarkCaret();
    // Delete without a selection: TRUE when something was deleted.
    bool DeleteForward(TEXT* pCells);
    using Movement = int (CTextItem::*)(int) const;
    // One cursor key: erase the caret, move, draw it again. Without bExtend a selection
    // collapses onto its higher index when bTowardEnd, else its lower one.
    void MoveByKey(CItemView* pView, Movement move, bool bExtend, bool bTowardEnd);
    // A box of engine units through the item's transform onto the client area, corner by corner.
    void EngineBoxCorners(CItemView* pView, const RECT& box, CPoint corners[4]) const;
    void FillEngineBox(CDC* pDC, CItemView* pView, int left, int top, int right, int bottom) const;
    void DrawCaretBar(CDC* pDC, CItemView* pView, const TEXT* pCells) const;
    // The caret bar in engine units: at the caret's x from the top of its line, as tall as the
    // character size in force there.
    RECT CaretBarBox(const TEXT* pCells) const;
    void DrawSelectionBoxes(CDC* pDC, CItemView* pView, const TEXT* pCells) const;
};

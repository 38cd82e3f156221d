// The barcode as drawing items: after the dialog has closed with OK, its record is turned into
// a group of plain artwork, one filled rectangle for each bar, for the background and for the
// ITF-14 bearer bars, and one text item for each line of human-readable text.
//
// The builder works in millimetres in the barcode's own frame, x to the right from the left
// edge of the left margin and y upward from the bottom edge of the bottom margin: the origin
// is the lower-left corner of the background box, whether it is drawn or not. Items are made
// in points (x 72 / 25.3995); text widths come from the text engine in units of 1/742 inch.
// Rectangles are narrowed by the record's bar width reduction and may be snapped to device dots
// (barrectangle.h).
#pragma once

#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/text/barcodetextcells.h"
#include "Dudoviza/text/barrectangle.h"
#include "Dudoviza/text/keptcharwidths.h"
#include "outside/quillanrecords/fontsize.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <memory>

class CGlyphOutlineReader;
class CGroupItem;
class CPBarCodeDlg;
class CTextItem;
struct BARCODELAYOUT;

class CBarcodeItemBuilder {
public:
    // The record must hold valid encoded data; the builder changes its colours and margins as
    // the options ask (negative, superscript).
    CBarcodeItemBuilder(CPBarCodeDlg& dlg, CGroupItem& group);
    CBarcodeItemBuilder(const CBarcodeItemBuilder&) = delete;
    CBarcodeItemBuilder& operator=(const CBarcodeItemBuilder&) = delete;
    ~CBarcodeItemBuilder();

    // Every item, in order: background, bearers, bars with the main text, the characters
    // outside the symbol, the ISSN add-on, the book-number line, the title and the label.
    void Build();

private:
    // ---- Bars and boxes (barcodebuilder.cpp)
    void SetUp();
    void AddBackground();
    void AddBearers();
    void AddMainSymbol();
    void AddStartGuard();
    void AddCentreGuard();
    void AddEndGuard();
    // One element k of the element string: a bar from m_dX when it is a bar, and m_dX moved
    // past it. bLeftCorrection: a corrected bar moves its left edge.
    void AddElement(int k, int nCounter, double dHeight, BOOL bLeftCorrection, double dTop);
    void AddISSNBars();
    void AddBar(double x1, double x2, double dTop, double dBottom);

    // ---- Texts (barcodebuildertext.cpp)
    // A new text item in the barcode's font, the size in points, times the stand-in's size
    // factor when the font is a stand-in and bStandInSize.
    CTextItem* NewText(double dXSize, double dYSize, BOOL bStandInSize = TRUE);
    // Moves the item so that its origin (the upper-left corner of its text box) is at (x, y).
    static void MoveText(CTextItem* pItem, double x, double y);
    // Typesets the item, then adds it to the group.
    void TypesetText(CTextItem* pItem);
    // As TypesetText, for an item whose ink is measured next: the measurement takes the item's
    // bounds, which work the extent out from the cells, so it is not worked out here as well.
    void TypesetBeforeMeasure(CTextItem* pItem);
    void AddText(CTextItem* pItem);
    // Moves the typeset item so that the upper-left corner of its glyph outlines lands where
    // the text box's was; the move is kept as the latest alignment. Nothing without outlines.
    void AlignByCurves(CTextItem* pItem);
    // The item's box (R1) and its outlines' bounds (R2), millimetres, R2 exact on the sides
    // asked for (CURVESIDE_...); FALSE without outlines.
    BOOL MeasureInk(CTextItem* pItem, int nInkSides, double* pdBox, double* pdInk);
    // A character's width in engine units in the item's environment.
    int CharWidth(const CTextItem* pItem, WORD wChar);
    // The main text's character(s) of symbol character c, from the element at m_dX.
    void AddMainText(int c);
    void AddMainTextChar(double x, WORD wChar, int nWidthAfter);
    void AddCode128Token(int c);
    void FinishMainText();
    void AddOutsideCharacters();
    void AddISSNText(double xEnd);
    void AddBookNumberLine();
    void AddTitleLine();
    void AddLabelLine();

    CPBarCodeDlg& m_dlg;
    CGroupItem& m_group;
    // Every bar is a copy of this rectangle, which reads the profile's styles once and has the
    // bar colour (after the negative swap) and no line.
    CRectangle m_BarPrototype;
    // The record's bar width reduction and snapping, read once for all the bars.
    barcode::BarNarrowing m_Narrowing;
    CFONTSIZE m_FontSize;
    const BARCODELAYOUT& m_Layout;

    // Scaled sizes, millimetres (see the size table of barcodekinds.h).
    double m_dScale = 1.0;
    double m_dFont = 12.0;     // F: the readable characters, points
    double m_dModule = 0.0;    // X
    double m_dWidth = 0.0;     // W, quiet zones included
    double m_dHeight = 0.0;    // H
    double m_dGuard = 0.0;     // G: guard bars
    double m_dBar = 0.0;       // B: the other bars
    double m_dTextTop = 0.0;   // T8
    double m_dMainDrop = 0.0;  // T9
    double m_dOutsideDrop = 0.0;  // T10
    double m_dLeftQuiet = 0.0;    // LQZ
    double m_dGap = 0.0;
    double m_dRatio = 0.0;
    double m_dX0 = 0.0;        // the left edge of the first bar
    double m_dYB = 0.0;        // the top of the bars
    double m_dLines = 0.0;     // e: the text lines above the symbol
    double m_dBoxBottom = 0.0; // y0
    int m_nFontLib = 0;
    WORD m_wFontId = 0;
    double m_dFaceSize = 1.0;  // what the texts' sizes are multiplied by for the font found
    BOOL m_bFontFound = FALSE;
    int m_nElements = 0;       // of the main symbol in the element string

    // The walk over the elements.
    double m_dX = 0.0;

    // The main text while the bars are walked.
    CTextItem* m_pMainText = nullptr;
    std::unique_ptr<barcode::CBarcodeTextCells> m_pMainCells;
    int m_nTextIndex = 0;
    BOOL m_bFirstChar = TRUE;
    double m_dFirstX = 0.0;
    double m_dPrevX = 0.0;
    int m_nPrevWidth = 0;

    // The glyph outlines the ink is measured from: made when a glyph is read for the first
    // time, each face then set up once a barcode.
    std::unique_ptr<CGlyphOutlineReader> m_pOutlines;

    // The widths known in the environment of the text measured last (m_pWidthsItem).
    const CTextItem* m_pWidthsItem = nullptr;
    CKeptCharWidths::KnownWidths m_Widths;

    // The latest curve alignment's move, millimetres.
    double m_dAlignX = 0.0;
    double m_dAlignY = 0.0;
};

// RECTFORMAT: the state of one formatting run. A host's unformatted cells come in one at a
// time through its procedures; positioned output cells go into one growable global-memory
// buffer, line by line. Every formatting step (the block and line loops, token placement, the
// command cells of a line, the line records, the output primitives) is a member over this one
// state; the members are defined by component: rectformat.cpp (set-up, buffers, accessors),
// formatdriver.cpp (the loops), linestart.cpp (line start, break and glue records, marks,
// early stops), outputcells.cpp (writing, inserting, shifting), tokenplace.cpp and
// commandcells.cpp (characters and command runs inside a line).
//
// Formatted output: cells whose code is below 0x8000 are characters with their x in the code
// word; each line opens with a four-cell line record (TC_LINERECORD ... TC_LINERECORD_END)
// followed by the commands that lead from the block-start environment to the line's own, so
// every line can be read from the block-start environment alone.
#pragma once

#include "outside/quillanrecords/fontsize.h"
#include "outside/quillanrecords/lineenv.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/windefs.h"
#include "textengine/format/allocstruct.h"
#include "textengine/format/plainchars.h"
#include "textengine/include/publicrectformat.h"
#include "textengine/include/textblock.h"
#include "textengine/include/textcell.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class ZYRECORD;
class NESTEDBUFFERS;
struct RFBUFFERS;

// The host's block of formatted text, which an editing host keeps and reformats after an edit.
// The drawing program has none.
using TXTBLOCK = RECTTXTBLOCK;

// The output buffer's hard limit, and the count from which a block is too long.
constexpr int DESTBUF_MAXCELLS = 0x4000;
constexpr int DESTBUF_TOOLONG = 0x3FE0;
constexpr int DESTBUF_INITCELLS = 1024;
constexpr int DESTBUF_GROWSTEP = 100;
// Room a host's run starts with beyond the cells it has to read: a line's record and the room
// its start and its environment reserve (LINESTART_RESERVE and some hundred cells), so that a
// one-line text never grows its output.
constexpr int DESTBUF_HOSTMARGIN = 256;
// Room a line opening reserves: its record and the environment cells after it.
constexpr int LINESTART_RESERVE = 104;
constexpr int LINESTART_ENVROOM = 100;
// The far corner of the place rectangles that formatting without a host rectangle uses.
constexpr int PLACERECT_MAX = 0x3000;
// How far the line opening looks ahead for indents without consuming anything.
constexpr int LINESTART_LOOKAHEAD = 104;

// ProRect's results.
constexpr int PRORECT_TEXTEND = 0x7FFF;
constexpr int PRORECT_SUBTEXTEND = 0x7FFE;
constexpr int PRORECT_TOOLONG = 0x7FF0;

// The formatter's state word.
constexpr int RFSTATE_NORMAL = 1;
constexpr int RFSTATE_CONTINUED = 0x8002;  // the rest of a split line is carried into the next
constexpr int RFSTATE_AGAIN = 0x8000;      // handle the current cell again without reading
constexpr int RFSTATE_JUSTIFIED = 0x8807;
constexpr int RFSTATE_JUSTIFYMORE = 0x8808;
// The over-full line's result that ends the line at the pen.
constexpr int OVERFLOW_ATPEN = 3;

// The formatter's flag word.
constexpr DWORD RF_FIRSTLINE = 0x0001;
constexpr DWORD RF_NOALIGNPREV = 0x0002;     // no alignment against the previous line; both sizes written
constexpr DWORD RF_COLLECTREFRESH = 0x0004;  // collect a refresh rectangle per line
constexpr DWORD RF_ENDMARKPASSED = 0x0008;
constexpr DWORD RF_REDRAW = 0x0010;          // redraw lines while formatting
constexpr DWORD RF_STARTMARKPASSED = 0x0020;
constexpr DWORD RF_REDRAWALLOWED = 0x0040;
constexpr DWORD RF_JUSTIFYING = 0x0100;      // a justified line is being measured
constexpr DWORD RF_SUBTEXT = 0x0200;         // a TC_ARGEND cell also ends the text
constexpr DWORD RF_SECONDSWITCH = 0x0400;
constexpr DWORD RF_DELAYSTART = 0x0800;      // a delayed start mark is pending
constexpr DWORD RF_DELAYEND = 0x1000;        // a delayed end mark is pending
constexpr DWORD RF_DISPFLAG = 0x2000;
constexpr DWORD RF_KEEPSHIFT = 0x4000;       // keep the baseline shift across runs

// Line record words (the four cells as eight words).
constexpr int LR_BASELINE = 1;
constexpr int LR_TOP = 2;
constexpr int LR_BOTTOM = 3;
constexpr int LR_LEFT = 4;
constexpr int LR_RIGHT = 5;
constexpr int LR_FLAGS = 7;
constexpr WORD LINEFLAG_COUNTMASK = 0x3FFF;
constexpr WORD LINEFLAG_RAWREST = 0x4000;    // the unformatted rest taken over at a key stop
constexpr WORD LINEFLAG_CONTINUES = 0x8000;  // aligned material continues into the next line

// Vertical group states.
constexpr int VGROUP_NONE = 1;
constexpr int VGROUP_OPEN = 2;
constexpr int VGROUP_CLOSED = 4;
constexpr int VGROUP_SECOND = 6;
constexpr int VGROUP_TOPUNKNOWN = 0x7FFF;

// Records of the line's arrays.
struct STRETCHPOINT {
    int nIndex;      // output index
    WORD wFlags;     // STRETCH_* bits and the run's stretch count
    WORD wLevel;     // the level justification gives the point
};
constexpr WORD STRETCH_COUNTMASK = 0x0FFF;
constexpr WORD STRETCH_PRIO2 = 0x1000;
constexpr WORD STRETCH_PRIO1 = 0x2000;
constexpr WORD STRETCH_PRIO3 = 0x4000;
constexpr WORD STRETCH_SELF = 0x8000;

struct SHRINKPOINT {
    WORD wIndex;
    WORD wFlags;     // SHRINK_* bits and the level (bits 3-4)
};
constexpr WORD SHRINK_PRIO2 = 0x0001;
constexpr WORD SHRINK_PRIO1 = 0x0002;
constexpr WORD SHRINK_PRIO3 = 0x0004;

// Two extent records share one 12-byte element of the extent array.
struct VEXTENT {
    SHORT nTop;
    SHORT nBottom;
    WORD wEnd;       // output index where this extent ends
};
constexpr int VEXTENT_ELEMENTSIZE = 12;
constexpr int VEXTENT_NONE = -1;
constexpr SHORT VEXTENT_UNSET = 0x7FFF;

struct BREAKPOINT {
    WORD wIndex;     // first cell of the next line if the line breaks here
    SHORT x1;        // natural line end if broken here
    SHORT x2;        // x of the first cell of the next line
    SHORT x3;        // where the run began: the least line end
    WORD wFlags;     // BREAK_* bits and the run's stretch count
};
constexpr WORD BREAK_COUNTMASK = 0x03FF;
constexpr WORD BREAK_HYPHENWORD = 0x0400;
constexpr WORD BREAK_SPACE = 0x0800;
constexpr WORD BREAK_LINEEND = 0x1000;
constexpr WORD BREAK_FORCED = 0x2000;

struct REFRESHENTRY {
    int nFirst;
    int nEnd;
    RECT rc;
};

// Glue flags of the character just placed (the pair flags' bits 0-14).
constexpr DWORD GLUE_DIVISORMASK = 0x003F;
constexpr DWORD GLUE_LINEEND = 0x0040;
constexpr DWORD GLUE_SHRINK = 0x0080;
constexpr DWORD GLUE_STRETCH = 0x0100;
constexpr DWORD GLUE_SHRINKPRIO2 = 0x0200;
constexpr DWORD GLUE_STRETCHPRIO2 = 0x0400;
constexpr DWORD GLUE_SHRINKPRIO1 = 0x0800;
constexpr DWORD GLUE_STRETCHPRIO1 = 0x1000;
constexpr DWORD GLUE_SHRINKPRIO3 = 0x2000;
constexpr DWORD GLUE_STRETCHPRIO3 = 0x4000;

// The class of the ideographs, set one em apart in runs; the class of the spaces, which the
// break records treat apart.
constexpr int CHARCLASS_IDEOGRAPH = 0;
constexpr int CHARCLASS_SPACE = 14;
// The class proper in the low byte of a class word.
constexpr WORD CHARCLASS_CLASSMASK = 0x00FF;
// No vertical offset written in the line yet.
constexpr int VOFFSET_NONE = 0x7FFF;

// A selection mark as the engine keeps it.
constexpr DWORD MARK_WRITTENBACK = 0x08;
constexpr DWORD MARK_PLACED = 0x20;
constexpr int MARK_NOBLOCK = -1;

class OP_MARKBASE {
public:
    OP_MARKBASE() = default;
    // A host's mark as a run starts from it: its index and environment. The host's bit 0 asks
    // for the mark; it is no engine state, so the engine's bits start clear and EndFormat
    // writes them from what the run did.
    explicit OP_MARKBASE(const OPMARK& host) : m_nIndex(host.nIndex), m_LineEnv(host.LineEnv) {}

    DWORD m_dwFlags = 0;
    DWORD m_dwWord = 0;
    int m_nBlockId = MARK_NOBLOCK;    // identity of the text block that holds the mark
    int m_nIndex = 0;                 // output index of the mark
    BYTE m_Field[8]{};
    LINEENV m_LineEnv;
    DWORD m_dwWord2 = 0;
    int m_nReserved = -1;
    TXTBLOCK* m_pBlock = nullptr;     // the text block that holds the mark
    bool m_bEnvSaved = false;         // a run saved its environment: the host's copy is stale
};

// The engine's block state, built from the host's OPBLOCK and copied back by EndFormat.
class OP_BLOCKBASE {
public:
    OP_BLOCKBASE() = default;
    explicit OP_BLOCKBASE(const OPBLOCK& host);
    ~OP_BLOCKBASE();
    OP_BLOCKBASE(const OP_BLOCKBASE&) = delete;
    OP_BLOCKBASE& operator=(const OP_BLOCKBASE&) = delete;

    void CopyTo(OPBLOCK* pHost) const;

    DWORD m_dwFlags = 0;              // OPBLOCK_ENDMET
    int m_nReserved = -1;
    OP_MARKBASE m_Start;
    OP_MARKBASE m_End;
    HGLOBAL m_hText = nullptr;        // freed with the block state when the length is positive
    int m_nTextLen = 0;
    int m_nReserved2 = -1;
};

// The font save area: a FONT and one word.
struct FONTSAVE {
    FONT Font;
    int nValue = 0;
};

// A run of the line that is aligned (centred or flush right).
struct ALIGNRUN {
    WORD wKind = 0;
    WORD wStart = 0;
    WORD wEnd = 0;
    WORD wEndX = 0;
};
constexpr WORD ALIGNRUN_AT_END = 3;

// One formatted argument of a math box: its size, where its cells lie in the output, and where
// the box puts it.
struct BOXARG {
    int nWidth = 0;
    int nHeight = 0;
    int nFirst = 0;      // output index of its first cell
    int nEnd = 0;        // output index past its last cell
    int nAscent = 0;     // the height less the last line's descent
    WORD wAlign = 0;     // alignment kind, 0-3
    int nAlignX = 0;
    int nAlign2 = 0;
    int nX = 0;          // placed x and y, as the box assigns them
    int nY = 0;
    int nLeft = 0;       // the nested run's rectangle corner, from which it is moved
    int nTop = 0;
    int nSpreadWidth = 0;  // when positive, the cells are spread over this width from nX
};
// A box argument of plain ideographs as MeasurePlainArgument finds it: its cells, from the line
// record to the end cell, the characters the host holds, and the argument's measures.
constexpr int PLAINARG_MAXCELLS = 24;
struct PLAINARG {
    TEXT Cells[PLAINARG_MAXCELLS];
    int nCells = 0;
    int nChars = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nAscent = 0;
};
// How deep boxes nest: deeper boxes are set as plain text, since every level is one more
// nested formatter.
constexpr int MATHBOX_MAXLEVEL = 10;

// Thrown by AddDbufp when a block grows too long; ProRect catches it. Never leaves the library.
struct TEXTTOOLONG {};

class RECTFORMAT {
public:
    RECTFORMAT();
    virtual ~RECTFORMAT();
    RECTFORMAT(const RECTFORMAT&) = delete;
    RECTFORMAT& operator=(const RECTFORMAT&) = delete;

    // --- set-up and buffers ---
    void Init(void* pUngetChars, void* pGetChar, void* pReadBlock, void* pRemaining, UINT nIgnored, int nBaseSize,
              int nWidth, HWND hWnd, TXTBLOCK* pBlock, OP_BLOCKBASE* pBlockState, LINEENV* pLineEnv);
    void SetPlaceRect(PLACERECT place);
    void SetPlaceRectMax(int nTop);
    void SetPlaceRectMax1(int nRight);
    void SetPlaceRectMax2(int nRight, int nBottom);
    int IsPlaceRectEmpty() const;
    void GetTxtRect(RECT* pRect) const;
    int AllocDestBuf(int nCells);
    // The cells a host's run starts its output with: those still to read and room for their
    // lines' records, at most a first block's.
    int HostStartCells() const;
    int ReAllocDestBuf(int nCells);
    int LockDestBuf();
    int UnlockDestBuf();

    // --- accessors ---
    int GetHostMode() const { return m_nHostMode; }
    void SetHostMode(int n) { m_nHostMode = n; }
    int GetStoppedEarly() const { return m_nStoppedEarly; }
    void SetStoppedEarly(int n) { m_nStoppedEarly = n; }
    int GetKeyStop() const { return m_nKeyStop; }
    void SetStartY(int y) { m_y = y; }
    void SetDC(HDC hDC) { m_hDC = hDC; }
    void SetCollectRefresh(BOOL b) { SetFlag(RF_COLLECTREFRESH, b); }
    void SetRedraw(BOOL b) { SetFlag(RF_REDRAW, b); }
    void SetDispFlag(BOOL b) { SetFlag(RF_DISPFLAG, b); }
    void SetFirstLine(BOOL b) { SetFlag(RF_FIRSTLINE, b); }
    void SetNoAlignPrev(BOOL b) { SetFlag(RF_NOALIGNPREV, b); }
    BOOL IsRedraw() const { return (m_dwFlags & RF_REDRAW) != 0; }
    BOOL IsRedrawAllowed() const { return (m_dwFlags & RF_REDRAWALLOWED) != 0; }
    BOOL IsKeepShift() const { return (m_dwFlags & RF_KEEPSHIFT) != 0; }
    OP_BLOCKBASE* GetBlockState() const { return m_pBlockState; }
    TXTBLOCK* GetTextBlock() const { return m_pTextBlock; }
    PLACERECT GetPlaceRect() const { return m_Place; }
    HGLOBAL GetDestHandle() const { return m_hDest; }
    int GetDestCapacity() const { return m_nCapacity; }
    int GetDestUsed() const { return m_nUsed; }
    int GetRefreshCount() const { return m_nRefreshCount; }
    void EmptyTxtRect() { m_rcText = RECT{}; }
    int GetLinePitch() const { return m_BlkAttr.nLinePitch; }
    BOOL IsPitchGrid() const { return (m_BlkAttr.dwFlags & BLKATTR_PITCHGRID) != 0; }
    BOOL IsEndAnyPair() const { return (m_BlkAttr.dwFlags & BLKATTR_ENDANYPAIR) != 0; }
    RECT GetFrame() const { return m_BlkAttr.rcFrame; }
    int GetRotate() const { return m_BlkAttr.nRotate; }
    int GetSkew() const { return m_BlkAttr.nSkew; }
    int GetInset() const { return m_BlkAttr.nInset; }
    float GetScaleX() const { return m_BlkAttr.fScaleX; }
    float GetScaleY() const { return m_BlkAttr.fScaleY; }
    WORD GetDispValue() const { return m_BlkAttr.wDispValue; }
    void SetBlkAttr(const BLKATTR& attr) { m_BlkAttr = attr; }
    const BLKATTR& GetBlkAttr() const { return m_BlkAttr; }

    // --- the driver ---
    RECT FormRect(int bSubText, int bEndCell, int bSecond);
    int ProRect(int bSubText, int bSecond);
    int RectFormatting(int nMode, int nLength, HDC hDC, int bFlag);
    int ReadUnformatText(int nCount);
    void WriteBackUnformatText(int nIndex);
    int InitTxtRect(int nFirst, int nLast);
    int GetBeginLineAttr(int* pTop, int* pHeight, int* pLeft, int* pRight);
    void GetRefreshRect(RECT* pRect) const;
    void RefreshTxt();
    void FormLine();
    void FormLineTokens();
    void EndLine();
    int EndBlock();
    void AlignAcrossLines();

    // --- tokens and pair spacing ---
    int FormToken();
    // The tokens of plain single-byte characters from the current cell on, as the line loop's
    // steps would place them, one loop step each (plaintokens.cpp); it hands the loop back at
    // the top of a step, at the first cell it does not take.
    void FormPlainTokens();
    int PlaceRun();
    void SetPairSpace(WORD wLeftClass, WORD wRightClass);
    void SetCharExtent(DWORD dwAnnotation);
    // Phonetic annotation: the base character (the current cell) with the phonetic characters
    // after it, or zhuyin symbols set as text; the annotation's extent (top in the high word,
    // bottom in the low word).
    DWORD AnnotateChar(int x0, int nBaseWidth);
    DWORD SetZhuyinText();
    void CollectPhonetics(ZYRECORD* pRecord, int bText);
    void WritePhonetics(ZYRECORD* pRecord, int x, int y, int bAlong);
    // The vertical offset last written in the line, recorded as written when none was.
    int WrittenOffset();
    // A finished line of a reversed horizontal block, rewritten for the display.
    void MirrorLine(TEXT* pRecord);
    int PeekNextChar(TEXT* pCell, WORD* pMark);
    // The object commands a token may start, and the two line-level constructs the command
    // runs hand on: alignment regions and vertical groups.
    int DispatchSpecial();
    int MarkAlignRun(ALIGNRUN* pRun, int bOpen);
    void VerticalGroupCommand();
    // Closes the run at the line end (1, or RFSTATE_AGAIN when it consumed a TC_ALIGNEND).
    int CloseAlignRun(ALIGNRUN* pRun, WORD wCode);
    // A justified line from its TC_JUSTIFYEND cell; the formatter state it leaves.
    int JustifyLine();
    // Spreads the room left over the n gaps between the tokens whose ends entry(k) gives.
    void SpreadJustified(int n, const std::function<int(int)>& entry);
    void PlaceVerticalGroup(TEXT* pRecord);
    int SearchLastNotInVPos(int nFirst, int nEnd);
    int SearchLastNotInCapital(int nFirst, int nEnd);
    // The display bracket with the sizes an object is set in while scripts are on.
    void WriteScriptBracket(WORD wXSize, WORD wYSize);

    // --- math boxes: each handler starts on the box's open cell and leaves the cell after
    // its close current; the class (or, for scripts, the width) is its result ---
    int FormFraction();
    int FormRadical();
    int FormOverUnderScript();
    int FormOverUnderLine();
    int FormAccent();
    int FormScript();
    void FormBoxArgument(BOXARG* pArg, const LINEENV& argEnv);
    // An argument in the working environment as BoxArgEnv gives it. Its environment differs
    // from the working one in sizes and indents alone, so the difference written before it
    // comes from those fields without comparing the whole records; the way back starts from
    // the environment the argument's run leaves, whose font library and turn its characters
    // may have changed.
    void FormBoxArgument(BOXARG* pArg, bool bReduced);
    // Such an argument of plain ideographs, set with its brackets (light handling only).
    bool FormPlainArgument(BOXARG* pArg, bool bReduced);
    void FormBoxArgument(BOXARG* pArg, const LINEENV& argEnv, bool bDerived);
    // All of FormBoxArgument but the closing difference: the nested run in *pNestedEnv, which
    // starts as argEnv and may be it; bLight, the light argument handling is on.
    // bTryPlain: a plain argument is set without the nested run (light handling only).
    void RunBoxArgument(BOXARG* pArg, const LINEENV& argEnv, LINEENV* pNestedEnv, bool bDerived, bool bLight,
                        bool bTryPlain = true);
    // An argument of nothing but ideographs of one class, which the host still holds up to its
    // end cell, set straight into this output in env (the nested run's environment): the
    // cells, rectangle and measures a nested formatter gives it, and the host read past its
    // end cell as that formatter reads it. False, with nothing read or written, for any other
    // argument and wherever the nested run would take another step (plainargument.cpp).
    bool SetPlainArgument(BOXARG* pArg, const LINEENV& env);
    // Its two halves: the cells and measures, with nothing read or written; setting them.
    bool MeasurePlainArgument(const LINEENV& env, PLAINARG* pPlain);
    void SetPlainArgument(BOXARG* pArg, const PLAINARG& plain);
    // Writes an environment bracket (its open and close cells included) as WriteEnvDifference.
    void WriteBracketed(const TEXT* pCells, int nCount);
    // The nested formatters' buffers of this run, made by the outermost formatter on first use.
    NESTEDBUFFERS& NestedPool();
    // Before Init: this formatter works in the set lent to it and gives it back when it ends.
    void BorrowBuffers(NESTEDBUFFERS* pPool, RFBUFFERS* pBuffers);
    // The working environment as an argument gets it: no indents, sizes reduced for scripts.
    LINEENV BoxArgEnv(bool bReduced) const;
    void ConsumeBoxClose(WORD wClose);
    void WriteBoxExtent(WORD wClose, int nTop, int nBottom, int nWidth);
    WORD SwitchLanguage(LINEENV* pEnv, WORD wLanguage);
    void SelectCharFontLib(WORD wCode);
    void WriteLineElement(WORD wKind, WORD wParam, int x1, int y1, int x2, int y2);
    void WriteDottedElement(int x1, int x2, int y, WORD wChar);
    void WriteHorzElement(WORD wKind, int x1, int x2, int y);
    void WriteVertElement(WORD wKind, int x, int y1, int y2);
    void WritePlacedChar(WORD wCode, int x, int y, WORD wXSize, WORD wYSize);
    void WriteAccentChar(WORD wCode, int nCentreX, int y, int nArgWidth, WORD wXSize, WORD wYSize);
    // Steps shared by the handlers.
    // bSizesAndIndents: the two differ in nothing but their sizes, indents, font library and
    // turn.
    void WriteEnvDifference(const LINEENV& to, const LINEENV& from, bool bSizesAndIndents = false);
    void PlaceBoxArgs(BOXARG* pArgs, int nCount);
    // PlaceBoxArgs' moves and dissolving in one walk over the arguments, for arguments that are
    // not spread: the same cells as the separate walks give. False, with the cells as they were,
    // where the cells hold what the separate walks would step through differently.
    bool PlaceArgsInOneWalk(const BOXARG* pArgs, int nCount);
    void FinishBox(WORD wClose, int nTop, int nHeight, int nWidth, bool bTokenPastBox, bool bReadFirst = true);
    // A parameter cell directly after the open: its value, or the default when there is none.
    WORD ReadBoxParam(WORD wDefault, bool* pFound = nullptr);
    // A box past the deepest level: its structure cells are dropped and its text goes back to
    // the host, to be set as plain text.
    void FlattenDeepBox();
    bool BoxTooDeep() const { return m_nBoxLevel >= MATHBOX_MAXLEVEL; }
    int BoxCentreY() const;
    int BoxRefY() const { return m_nBaseShift; }
    int BoxWrittenY() const { return m_nWrittenOffset == VOFFSET_NONE ? m_nBaseShift : m_nWrittenOffset; }
    int BoxAscent() const;

    // Stacks of lines between delimiters, matrices, large operators, integrals and drop capitals.
    int FormDelimitedStack();
    int FormMatrix();
    int FormIntegral();
    int FormBigOperator();
    int FormDropCap();
    void WriteIntegralGlyphs(int nKind, int x, int y, WORD wXSize, WORD wYSize);

    // --- composite characters and character groups ---
    int FormComposite();
    int FormCharGroup();
    // Reads the characters up to the unit's closing cell (at most nMax are kept, commands are
    // dropped). Stops at the end of the text or of the line when the closing cell is missing.
    void ReadUnitChars(WORD wClose, size_t nMax, std::vector<TEXT>* pChars);
    // Writes a character at x with the font change it needs; its width and pen offset out.
    void WriteUnitChar(WORD wCode, int x, int* pWidth, int* pOffset, bool bMeasureOnly);
    // Closes a unit: its extent, the closing cell with the cell count, and the count in the
    // command cell's value (shift and mask as the unit keeps them).
    void CloseUnit(int nStart, int nAdvance, int nShift, WORD wMask);

    // --- character stacks, marked characters and inline objects ---
    int FormStackChars();
    int FormMarkedChar();
    int FormOverprint();
    int FormDataObject();
    // Reads the next cell of a stack inside its reach: font commands dropped, placed-character
    // toggles copied (bToggles), y cells dropped (bDropY). False at the end of the reach, the
    // text or the line.
    bool ReadStackCell(int* pReach, bool bToggles, bool bDropY, BOOL* pPlaced);
    // A stack character at x: its library switched when it differs (bSwitch), written, its width.
    int WriteStackChar(WORD wCode, int x, BOOL bPlaced, bool bSwitch, bool bAddOffset = false);
    void OpenStack(WORD* pLanguage);
    void CloseStack(WORD wCode, WORD wLanguage, int nReach);

    // --- table items (tableformat.cpp): a host that sets a table formats each item as a text
    // of its own, ended by a TC_ARGEND cell ---
    // Prepares reading item (nRow, nColumn) of the TABLEATTR at pTable: an empty item reads as
    // one placeholder; an item already formatted keeps its replace bit.
    void InitTableItemGroup(char* pTable, int nRow, int nColumn);
    // Takes an item already formatted over unchanged and measures it.
    void SkipItem();
    // Takes an item over as one hidden line.
    void SkipHideItem();
    // Marks every line record in [nFrom, nTo) as a line the display skips.
    void HideText(int nFrom, int nTo);
    // Copies the host's unread cells into the output, as many as the block has room for; 0
    // when there are none or no room.
    int ReadItemCells();

    // --- over-full lines: breaking back, shrinking and stretching ---
    int BreakOverfullLine();
    void RecountStretch(int nCount, int nShift);
    void RecountShrink(int nCount, int nShift);
    void ShrinkLine(int nAmount, int nSize, int nLast);
    void StretchLine(int nAmount, int nSize, int nLast);
    int LevelShrink(int nAmount, int nSize, int nCount);
    int LevelStretch(int nAmount, int nSize, int nCount);
    // The stretch points where the line breaks, nTaken characters of a run taken back.
    void SettleStretchAtBreak(int nLineEnd, int nTaken, int nUsed);
    // Turns the cells from nLineEnd into the start of the next line.
    void CarryRest(int nLineEnd, int nStartX, int nHyphenCells, int nUsed, int nLastStretch, int nLastShrink);

    // --- hyphenation ---
    // Splits the word that ends at break record nBreak; the number of cells inserted.
    int Hyphenate(int nBreak);
    // Inserts the hyphen run before the letter at nAt (x its x) and the break record after it.
    int InsertHyphenRun(int nBreak, int nAt, int x, const TEXT* pRun, int nCells, int nWidth);
    // The word routines: a 0-terminated word of at most HYPHEN_MAXLETTERS letters; the result
    // holds a 1 for each letter after which the word may break. 0 when a break was found
    // (Russian: when the word was long enough to try), -1 otherwise.
    static int HyphenateEnglish(const BYTE* pWord, BYTE* pResult);
    static int HyphenateEnglishWord(const BYTE* pLetters, BYTE* pResult);
    static int HyphenateRussian(const BYTE* pLetters, BYTE* pResult);
    // 1 vowel, 2 short i, 3 sign, 4 consonant; lowercase letters 4 more.
    static int RussianLetterClass(BYTE byLetter);

    // --- command cells inside a line ---
    int DoLineCommands(int bInLine);
    // The rest of a command run whose lone kern at its front was taken already: its cell at
    // nKernSlot (-1 when there was none) takes the kerns that follow.
    int LineCommandsAfterKern(int bInLine, int nKernSlot);
    int MergeCmt(int nCurrent, int* pSlot);
    void DoAttrBlock(WORD wValue, int* pSlot);
    void CalcScriptShift();

    // --- line start, break and glue records, marks, early stops ---
    int BeginLineRecord();
    void BeginLine();
    int GetLineIndents(int* pLeft, int* pRight);
    void InitGlue()
    {
        m_dwPairFlags = 0;
        m_nStretchRun = 0;
        m_bForced = 0;
        m_nXBefore = 0;
        m_nSpaceAfter = 0;
    }
    void InitVPos();
    void StartRun();
    int AddBreakPoint(int bHyphenWord);
    // A box argument's line that ends, fitting, after the token just set: what the token leaves
    // for a token after it or for breaking the line (the pair space, the break, stretch and
    // shrink points) is never read, and only its extent is kept (light route).
    bool EndsFittingArgumentLine() const;
    void RecordLastExtent();
    void EmitVOffset();
    void SetPosMark(WORD wValue);
    void SetDelayPos();
    void SavePosition(OP_MARKBASE* pMark, int bKeepFlags);
    int TestMidInterupt(int bAtEnd);
    int CheckUserBreak();

    // --- output cells ---
    void WriteChar(WORD wCode, WORD wValue);
    // WriteChar for a cell that fits short of the buffer's end and the too-long count, its
    // common case, without the call; any other cell goes to WriteChar.
    void PutCell(WORD wCode, WORD wValue)
    {
        const int wanted = m_nUsed + 1;
        if (m_pDest && wanted < m_nCapacity && wanted < DESTBUF_TOOLONG) {
            m_pDest[m_nUsed] = TEXT{wCode, wValue};
            m_nDestDirty = std::max(m_nDestDirty, wanted);
            m_nUsed = wanted;
            return;
        }
        WriteChar(wCode, wValue);
    }
    // Writes nCount cells as WriteChar would, in room AddDbufp has just made for at least them.
    void WriteReserved(const TEXT* pCells, int nCount);
    // Writes nCount cells as nCount calls of WriteChar would.
    void WriteCells(const TEXT* pCells, int nCount);
    int AddDbufp(int nCells);
    void CopyLineEnv(LINEENV* pDest, const LINEENV* pSource);
    void InsertCells(int nIndex, const TEXT* pCells, int nCount, int bAdjust);
    void ModifyXY(int dx, int dy, int nFrom, int nTo);
    void ModifyTextXY(TEXT* pCells, int dx, int dy, int nFrom, int nTo);
    void DissolveLineRecords(int nFrom, int nTo);
    void MapX(int a, int b, int c, int d, int nFrom, int nTo);

    // --- the state (fields in the order of the formatter's record) ---
    int m_y = 0;                      // top of the next line
    int m_nLineLeft = 0;
    int m_nLineRight = 0;
    RECT m_rcText{};                  // union of the lines placed so far
    LINEENV* m_pLineEnv = nullptr;    // the caller's working environment
    LINEENV* m_pStartEnv = nullptr;   // owned: the environment at the start of the block
    WORDATTR m_WordAttr{};
    int m_nStoppedEarly = 0;
    int m_nKeyStop = 0;
    SHORT m_nCharTop = 0;             // extent of the last character placed
    SHORT m_nCharBottom = 0;
    SHORT m_nTokenX0 = 0;             // x before and after the current token
    SHORT m_nTokenX1 = 0;
    WORD m_wJustifyFrom = 0;          // where a justified line's last segment is shifted from
    SHORT m_nTokenStart = 0;          // output index where the current token's cells begin
    DWORD m_dwPairFlags = 0;
    int m_nPairSpace = 0;             // extra space before the next character
    int m_nStretchRun = 0;            // characters of the current run whose spacing may grow
    int m_nRunX = 0;                  // where the current run of characters began
    int m_nPairModuleBreak = 0;
    SHORT m_nLineAscent = 0;
    SHORT m_nLineDescent = 0;
    WORD m_wReserved1 = 0;
    WORD m_wClass = 0;                // class of the current cell
    SHORT m_nNextClass = -1;          // class of the cell after it (-1 not yet known)
    TEXT m_Cur{};                     // the cell last read: read but not consumed
    int m_nPendingSpace = 0;
    int m_nBreakEndX = 0;             // set by the over-full line: the natural end of the line that stays
    int m_nBreakCarryX = 0;           //   and where the carried text starts
    int m_nTokenXBefore = 0;
    int m_nTokenXAfter = 0;
    FONTSAVE* m_pFontSave = nullptr;  // owned
    int m_nLastDescent = 0;
    // Alignment across lines.
    WORD m_wAcrossState = 0;
    int m_nAcrossX = 0;
    int m_nAcrossStart = 0;
    WORD m_wAcrossKind = 0;
    int m_nAcrossMarkX = 0;
    int m_nAcrossPrevEnd = 0;
    WORD m_wFirstMarkKind = 0;        // the first mark of the run, kept past the line's end
    int m_nFirstMarkX = 0;
    int m_nReserved2 = -1;
    int m_nCapLines = 0;              // lines still to be placed beside an initial capital
    int m_nCapIndent = 0;
    // The host's procedures.
    GETCHARPROC m_pGetChar = nullptr;
    UNGETCHARSPROC m_pUngetChars = nullptr;
    READBLOCKPROC m_pReadBlock = nullptr;
    REMAININGPROC m_pRemaining = nullptr;
    // The destination buffer.
    HGLOBAL m_hDest = nullptr;
    TEXT* m_pDest = nullptr;
    int m_nUsed = 0;
    int m_nCapacity = 0;
    int m_nDestDirty = 0;             // the highest cell count AddDbufp was asked for
    int m_nLineStart = 0;             // index of the current line's record
    int m_nLineEnd = 0;               // index just past the last complete line
    int m_nLeading = 0;
    DWORD m_dwLineDistance = 0;
    int m_nPrevHeight = 0;
    DWORD m_dwPrevLineDistance = 0;
    // Vertical groups.
    SHORT m_nVGroupState = VGROUP_NONE;
    SHORT m_nVGroupStart = 0;
    SHORT m_nVGroupTop = VGROUP_TOPUNKNOWN;
    int m_VGroupParam[6]{};
    ALIGNRUN m_CentreRun;
    ALIGNRUN m_RightRun;
    int m_nState = RFSTATE_NORMAL;
    DWORD m_dwFlags = 0;
    BLKATTR m_BlkAttr;
    // The line's arrays and their bases.
    ALLOCSTRUCT m_Stretch;
    ALLOCSTRUCT m_Shrink;
    ALLOCSTRUCT m_Extent;
    ALLOCSTRUCT m_Break;
    ALLOCSTRUCT m_Refresh;
    STRETCHPOINT* m_pStretch = nullptr;
    SHRINKPOINT* m_pShrink = nullptr;
    VEXTENT* m_pExtent = nullptr;
    BREAKPOINT* m_pBreak = nullptr;
    REFRESHENTRY* m_pRefresh = nullptr;
    // The array counters.
    int m_nShrinkCount = 0;
    int m_nStretchCount = 0;
    int m_nJustifyShrinkCount = 0;
    int m_nStretchUnits = 0;
    int m_nRefreshCount = 0;
    int m_nStretchWeight = 0;
    int m_nShrinkWeight = 0;
    int m_nBreakCount = 0;
    int m_nExtentIndex = VEXTENT_NONE;
    int m_nFinishedExtents = 0;
    OP_BLOCKBASE* m_pBlockState = nullptr;
    HWND m_hWnd = nullptr;
    HDC m_hDC = nullptr;
    TXTBLOCK* m_pTextBlock = nullptr;
    int m_nBaseSize = 0;
    int m_nTooLong = 0;
    int m_nModuleBreak = 0;
    int m_nHostMode = 0;
    PLACERECT m_Place{0, 0, 0, 0, 0, 1};
    int m_x = 0;                      // the pen
    int m_nWrittenOffset = 0x7FFF;    // vertical offset last written in the line (0x7FFF none)
    int m_nBaseShift = 0;             // vertical reference of the material being placed
    int m_nRecordPending = 0;

    // Line-state words that the line layout and the line start share.
    int m_nVOffset = 0;               // vertical offset of the following characters
    int m_nCharShift = 0;             // the characters' offset from the baseline: raised, lowered or neither
    int m_nRunTop = 0;                // extent of the current run
    int m_nRunBottom = 0;
    int m_nRunStart = 0;              // output index where the run began
    int m_nRunVOffset = 0;
    int m_nXBefore = 0;               // x before the current character
    int m_nSpaceAfter = 0;            // spacing added after it
    int m_bForced = 0;                // the break after it is forced
    int m_nPendingKern = 0;           // horizontal offset waiting for the next line
    int m_nLastLineEnd = 0;
    int m_bWarned = 0;                // the too-long warning was shown
    TEXT* m_pLookAhead = nullptr;     // not owned; the line start's look-ahead while it runs
    int m_nBoxLevel = 0;              // math boxes around the text this formatter sets
    // Set by the box argument that made this formatter: its environment is still the start
    // environment when the first line opens, so that line writes no difference.
    bool m_bEnvAsStarted = false;

    // The too-long report outside a run: the warning once, the status word set.
    void ReportTooLong();
    // The destination buffer was handed to its owner: the formatter keeps no reference to it.
    void ForgetDestBuf();

    // The buffers a nested formatter borrows (nestedbuffers.cpp): the line arrays and the
    // output buffer come from the lent set, cleared as new ones would be; the pool is the
    // outermost formatter's, which owns it.
    RFBUFFERS* m_pBorrowed = nullptr;
    NESTEDBUFFERS* m_pNestedPool = nullptr;
    std::unique_ptr<NESTEDBUFFERS> m_pOwnPool;
    bool TakeBorrowedArrays();
    bool TakeBorrowedDest(int nCells);
    void GiveBackBuffers();

    int m_bSourceEnded = 0;           // the host's GetChar reported its end
    // Reads the next cell of the host into the current cell.
    int ReadCurrent()
    {
        if (!m_pGetChar) {
            m_Cur = TEXT{TC_TEXTEND, 0};
            m_bSourceEnded = 1;
            return 0;
        }
        const int result = m_pGetChar(&m_Cur);
        m_bSourceEnded = result == 0;
        return result;
    }
    // The classes and widths of single-byte characters: the borrowed set's, kept from earlier
    // runs, or the formatter's own; taken when the run first asks.
    PLAINCHARS& PlainChars() { return m_pPlainChars ? *m_pPlainChars : TakePlainChars(); }
    PLAINCHARS& TakePlainChars();
    PLAINCHARS* m_pPlainChars = nullptr;
    std::unique_ptr<PLAINCHARS> m_pOwnPlainChars;

    // Steps of the loops.
    void WriteLineStartEnv();
    void EndOverfullLine();
    void EndFittingLine();
    void MeasureLineExtent();
    void CompleteLineRecord();
    void ClampTrailingSpaces();
    void AddRefreshEntry();
    void StepToNextLine(int nHeight);
    void GiveBackUnfinished();
    void WriteBackMarks();
    void AddEmphasisOverhang();
    // False when no cell in [nFrom, nTo) of a line can set emphasis.
    bool MayHoldEmphasis(int nFrom, int nTo) const;
    void PlaceCaretIn(const REFRESHENTRY& entry);
    void SetLineLimits(int nLeftIndent, int nRightIndent);
    void ShiftCarriedLine(int dx);
    void ResetLine();
    void AddStretchPoint(DWORD dwGlue);
    void AddShrinkPoint(DWORD dwGlue);
    void RecordExtent();
    void TakeOverRest();

protected:
    void SetFlag(DWORD dwBit, BOOL b) { m_dwFlags = b ? (m_dwFlags | dwBit) : (m_dwFlags & ~dwBit); }
    // The em of the current font, never below 1 (a size of 0 in stored cells would make it 0).
    int EmWidth() const { return m_WordAttr.m_nEmWidth < 1 ? 1 : int(m_WordAttr.m_nEmWidth); }
    // Puts cells back in front of the host's read position.
    int Unget(TEXT* pCells, int nCount);
};

// The letters a pinyin annotation collects.
int IsPinyinChar(WORD wChar);
// Latin letters and digits, single-byte and full-width, which keep their order in a reversed
// line.
int IsLatinAlnum(WORD wChar);
// Mirrors the cells of a run between the x positions nStart and nEnd.
void MirrorRun(int nStart, int nEnd, TEXT* pCells, int nCount);

// The characters' offset from the baseline (the top of their box, negative: up) for a font
// that is raised, lowered or neither, in the block's layout.
int ScriptShift(const SIMPLEFONT& sf, const WORDATTR& attr, DWORD dwLayout);

// x and y shifts of formatted cells in [nFrom, nTo).
void ShiftTextX(TEXT* pCells, int dx, int nFrom, int nTo);
void ShiftTextY(TEXT* pCells, int dy, int nFrom, int nTo);
// The rectangle around the lines of a formatted block from nFirst while below nLast.
QUILLAN3_API int GetPartLineTextArroundRect(void* hText, int nCount, int nFirst, int nLast, RECT& rc);

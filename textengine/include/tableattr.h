// TABLEATTR: everything about a table except its text. Column widths, row heights, the lines
// of rows, columns and frame, and per item (cell) its text frame gaps, alignment, merged-group
// membership, shown lines, formatted size, offsets, decimal point and shade. The five arrays
// live in movable global memory so that a host can keep the whole record in one global block
// (a TABLEBLOCK does); every call locks what it reads and unlocks it before returning.
//
// Rows and columns count from 0; item (r, c) is element r * columns + c of each item array.
// A group (merged items) is a rectangle whose top-left item is its head; a plain item heads a
// 1 x 1 group. A head keeps its group's size in its group row and column fields; every other
// item keeps its head's row and column there.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "textengine/include/quillan3api.h"

// The table's flag bits.
constexpr DWORD TABLE_VERTICAL = 0x01;
constexpr DWORD TABLE_TOLEFT = 0x02;

// A column's x alignment.
constexpr int TABLEALIGN_NONE = 0;
constexpr int TABLEALIGN_LEFT = 1;
constexpr int TABLEALIGN_RIGHT = 2;
constexpr int TABLEALIGN_POINT = 3;

// An item's horizontal (bits 0-1) and vertical (bits 2-3) alignment values.
constexpr int ITEMALIGN_START = 0;    // left or top
constexpr int ITEMALIGN_CENTRE = 1;
constexpr int ITEMALIGN_END = 2;      // right or bottom

// An item's flag bits.
constexpr DWORD ITEM_HALIGNMASK = 0x0003;
constexpr DWORD ITEM_VALIGNMASK = 0x000C;
constexpr int ITEM_VALIGNSHIFT = 2;
constexpr DWORD ITEM_GROUPHEAD = 0x0010;
constexpr DWORD ITEM_SHOWRIGHT = 0x0020;   // the line right of the item is drawn
constexpr DWORD ITEM_SHOWBOTTOM = 0x0040;  // the line below the item is drawn
constexpr DWORD ITEM_REPLACE = 0x0080;     // the item's text must be formatted again
constexpr DWORD ITEM_REDISP = 0x0100;
constexpr DWORD ITEM_DEFAULTFLAGS = (ITEMALIGN_CENTRE << ITEM_VALIGNSHIFT) | ITEM_GROUPHEAD | ITEM_SHOWRIGHT |
                                    ITEM_SHOWBOTTOM | ITEM_REPLACE;
constexpr int ITEM_DEFAULTGAP = 54;
constexpr int ITEM_NOPOINT = -1;           // the item has no decimal point

// The table description TABLEATTR::Init reads: byte offsets of its fields.
constexpr int TABLEDESC_FLAGS = 0x5C;
constexpr int TABLEDESC_HEADROWS = 0x60;
constexpr int TABLEDESC_WIDTH = 0x64;
constexpr int TABLEDESC_ROWHEIGHT = 0x68;
constexpr int TABLEDESC_ROWFACTOR1 = 0x6C;
constexpr int TABLEDESC_ROWFACTOR2 = 0x70;
constexpr int TABLEDESC_COLUMNS = 0x74;
constexpr int TABLEDESC_FRAMELINE = 0x78;
constexpr int TABLEDESC_ROWLINE = 0x9C;
constexpr int TABLEDESC_COLUMNLINE = 0xC0;
constexpr int TABLEDESC_SIZE = 0xE4;
// Its flag bits.
constexpr DWORD TABLEDESC_VERTICAL = 0x02;
constexpr DWORD TABLEDESC_TOLEFT = 0x04;
constexpr DWORD TABLEDESC_HASHEAD = 0x08;

// The most items InsertRows takes from a source table.
constexpr int TABLE_MAXINSERTITEMS = 65535;
// EnumRows: no row follows.
constexpr int TABLEROW_NONE = -2;

struct TABLEROW {
    int nHeight = 0;         // designed height: the least the row gets
    int nNewHeight = 0;      // computed height (GetNewTableHeight)
    LINESTYLE Line;          // the line below the row
};

struct TABLECOLUMN {
    int nWidth = 0;
    LINESTYLE Line;          // the line right of the column
    int nXAlign = TABLEALIGN_NONE;
};

struct TABLEITEM {
    RECT rcGap{ITEM_DEFAULTGAP, ITEM_DEFAULTGAP, ITEM_DEFAULTGAP, ITEM_DEFAULTGAP};  // text frame gap
    int nGroupRow = 1;       // a head: its group's rows; any other item: its head's row
    int nGroupCol = 1;       // likewise for columns
    int nTextEnd = 0;        // kept for the host
    DWORD dwFlags = ITEM_DEFAULTFLAGS;
};

struct TABLEITEMSIZE {
    int nWidth = 0;          // size of the item's formatted text
    int nHeight = 0;
    int nPointPos = ITEM_NOPOINT;
    POINT ptDxy{};           // SetItemDxy
    POINT ptNewDxy{};        // SetItemNewDxy
    POINT ptAlignMove{};     // the shift the item's alignment gives it inside its group
};

class QUILLAN3_API TABLEATTR {
public:
    DWORD m_dwFlags = 0;
    int m_nHeadRows = 0;
    int m_nTableWidth = 0;
    int m_nColumns = 0;
    int m_nRows = 0;                  // heading rows included
    HGLOBAL m_hRows = nullptr;        // TABLEROW per row
    HGLOBAL m_hColumns = nullptr;     // TABLECOLUMN per column
    HGLOBAL m_hItems = nullptr;       // TABLEITEM per item
    HGLOBAL m_hItemSizes = nullptr;   // TABLEITEMSIZE per item
    HGLOBAL m_hItemShades = nullptr;  // SHADETYPE per item
    LINESTYLE m_TopLine;              // the frame's top side; its bottom is the last row's line
    LINESTYLE m_LeftLine;             // its left side; its right is the last column's line

    // --- life cycle and copying ---
    // Builds the table from a description (TABLEDESC_* fields); 1, or 0 with no array left
    // behind when memory runs out.
    int Init(char* pDesc);
    // Builds this table from rows first..last of another, its heading rows first when bWithHead
    // is set and first lies below them; 1 or 0.
    int InitFromAttr(TABLEATTR* pSource, int nFirst, int nLast, int bWithHead);
    // Inserts the items of another table before row nAt. The source's items are rewritten in
    // place to fit this table (the caller's copy of the source changes). 1, or 0 when memory
    // runs out (this table unchanged).
    int InsertRows(TABLEATTR* pSource, int nAt);
    // Deletes rows first..last; the arrays keep their size. 1.
    int DeleteRows(int nFirst, int nLast);
    // Frees the arrays that exist; the handles keep their values.
    void ReleaseAttr();
    // Frees the arrays that exist and clears the handles.
    void Free();

    // --- rows and columns ---
    int GetColumnWidth(int c);
    LINESTYLE GetColumnLineStyle(int c);
    void SetColumnLineStyle(int c, LINESTYLE* pStyle);
    int GetXAlign(int c);
    // The computed height when bNew is nonzero, else the designed height.
    int GetRowHeight(int r, int bNew);
    LINESTYLE GetRowLineStyle(int r);
    void SetRowLineStyle(int r, LINESTYLE* pStyle);
    // Sum of the computed heights of rows first..last.
    int GetTableHeight(int nFirst, int nLast);
    // Recomputes the computed heights of rows first..last from the items of the columns given
    // (the first row from nFirstCol, the last up to nLastCol) and returns their sum.
    int GetNewTableHeight(int nFirst, int nLast, int nFirstCol, int nLastCol);
    // Computed heights of the group's rows above its last row.
    int GetGroupUpperRowHeight(CRect group);
    // The next row after r that is a heading row or lies in [nFirstBody, rows); TABLEROW_NONE.
    int EnumRows(int r, int nFirstBody);

    // --- items ---
    CSize GetItemSize(int r, int c);
    // Stores the rectangle's width and height, exchanged when bVertical differs from the
    // table's vertical flag.
    void SetItemSize(int r, int c, CRect* pRect, int bVertical);
    CRect GetTxtFrameGap(int r, int c);
    void SetTxtFrameGap(int r, int c, CRect gap);
    int GetHAlign(int r, int c);
    int GetVAlign(int r, int c);
    void GetItemAlign(int r, int c, int* pHAlign, int* pVAlign);
    // Set the item's shown-line bit; 1 when it changed.
    int SetShowLineRight(int r, int c, int bShow);
    int SetShowLineBottom(int r, int c, int bShow);
    // Whether the line below / right of the item is drawn: shown, and the item on its group's
    // last row / column.
    int IsVisibleRowLine(int r, int c);
    int IsVisibleColumnLine(int r, int c);
    void SetItemDxy(int r, int c, int dx, int dy);
    CPoint GetItemDxy(int r, int c);
    void SetItemNewDxy(int r, int c, int dx, int dy);
    CPoint GetItemNewDxy(int r, int c);
    void SetItemAlignMove(int r, int c, int dx, int dy);
    void GetItemAlignMove(int r, int c, int* pDx, int* pDy);
    void SetItemTextEnd(int r, int c, int nEnd);
    int GetItemTextEnd(int r, int c);
    void SetItemPointPos(int r, int c, int nPos);
    int GetItemPointPos(int r, int c);
    SHADETYPE GetItemShade(int r, int c);
    void SetItemShade(int r, int c, SHADETYPE* pShade);
    int CheckItemReplace(int r, int c);
    void SetItemReplace(int r, int c, int bReplace);
    void SetRowsReplace(int nFirst, int nLast, int bReplace);
    void SetColumnsReplace(int nFirst, int nLast, int bReplace);
    void SetItemReDisp(int r, int c, int bReDisp);
    // The redisplay bit of the item's group head.
    int CheckGroupReDisp(int r, int c);
    // x moved so that the item's own hot point lies on the column's hot point.
    int ProHotPt(int r, int c, int x, int nHot);

    // --- groups ---
    // The group of the item at (column, row): left column, top row, right column, bottom row,
    // all inclusive.
    CRect GetGroup(CPoint item);
    int CheckGroupHead(int r, int c);
    int GetGroupRow(int r, int c);
    void SetGroupRow(int r, int c, int n);
    int GetGroupCol(int r, int c);
    int GetGroupWidth(int r, int c);
    int GetGroupHeight(int r, int c);

    // --- drawing a block (see tableformat.h) ---
    // 1 when the four sides of the outer frame agree in kind, width and pattern.
    int RectEdge();
    // The text origin of item (r, c) placed at (x0, y0); nFar is the height positions are
    // measured from on the far side, bFlip and bMirror the two direction flags.
    CPoint GetDxyFromTable(int x0, int y0, int r, int c, int nFar, int bFlip, int bMirror);
    // Append the line or shade records of a block of rows first..last (heading rows included)
    // to *ppArray, whose record count *pCount is.
    void FormTableLines(int nFirst, int nLast, void** ppArray, int* pCount);
    void FormTableShades(int nFirst, int nLast, void** ppArray, int* pCount);
};

// A line a table block draws: a straight line, or (when the two points differ in both x and
// y) the whole frame as one rectangle between those corners.
struct TABLELINE {
    LINESTYLE Style;
    POINT ptStart;
    POINT ptEnd;
};
static_assert(sizeof(TABLELINE) == 52, "a table line record is 52 bytes");

// A shade a table block draws: the shade, then its two corners, with nothing between. The
// record lives only in memory that host and library share through this one declaration (no
// file holds it), so its size is the shade's in this build (the shade's cache handle and its
// free procedure are pointers) plus the four corner words.
struct TABLESHADE {
    SHADETYPE Shade;
    POINT ptTopLeft;
    POINT ptBottomRight;
};
static_assert(sizeof(TABLESHADE) == sizeof(SHADETYPE) + 2 * sizeof(POINT), "a table shade record is its shade and two corners");

// 1 when the point lies in the rectangle, edges included.
QUILLAN3_API int PtOnRect(CRect rc, CPoint pt);

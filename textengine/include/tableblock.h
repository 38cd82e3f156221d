// TABLEBLOCK: one block (frame or page) of a table that runs over several blocks. It shows the
// table's heading rows and then a run of body rows, so it counts rows two ways: table rows
// (the index in TABLEATTR) and block rows (heading rows first, then its own). It converts
// between them, measures itself, checks that selections and splits fall on whole groups, and
// keeps the line and shade records built for drawing it (TABLEATTR::FormTableLines and
// FormTableShades), which it frees when it goes.
//
// Rectangles of items hold columns as left and right and rows as top and bottom, inclusive.
#pragma once

#include "platform/core/pointrect.h"
#include "textengine/include/quillan3api.h"
#include "textengine/include/tableattr.h"
#include "textengine/include/textblock.h"

class QUILLAN3_API TABLEBLOCK : public RECTTXTBLOCK {
public:
    TABLEBLOCK() = default;
    ~TABLEBLOCK();
    TABLEBLOCK(const TABLEBLOCK&) = delete;
    TABLEBLOCK& operator=(const TABLEBLOCK&) = delete;

    HGLOBAL m_hTable = nullptr;   // a block holding the table's TABLEATTR, the host's
    int m_nFirstRow = 0;          // table row of the first body row; 0 when the block starts the table
    int m_nLastRow = 0;           // table row of the last row
    HGLOBAL m_hLines = nullptr;   // TABLELINE records
    int m_nLineCount = 0;
    HGLOBAL m_hShades = nullptr;  // TABLESHADE records
    int m_nShadeCount = 0;

    // Computed heights of the heading rows and of the block's body rows.
    int GetTableHeight();
    // The same, each part recomputed over all columns first.
    int GetNewTableHeight();
    int GetTableWidth();
    int CheckTableVert();
    int CheckToLeft();
    int CheckTableHead();
    int GetHeadRows();
    int RowIdxTableToBlk(int r);
    int RowIdxBlkToTable(int b);
    void RectIdxTableToBlk(CRect* pRect);
    void RectIdxBlkToTable(CRect* pRect);
    // The rectangle with its rows from the first body row on counted from the block's start.
    CRect ToLogicIndex(CRect rc);
    // The next row after r that is a heading row or lies in [first row, last row];
    // TABLEROW_NONE.
    int EnumRows(int r);
    // The smallest rectangle (block rows) that holds both and only whole groups.
    CRect GetAroundItems(CRect a, CRect b);
    // 1 when every group that meets the rectangle (block rows) lies inside it.
    int CheckCompleteRect(CRect rc);
    // 1 when the block can be cut above table row r: r follows the last row, or no item of row r
    // belongs to a group headed above it.
    int CheckCompleteLine(int r);
    // 1 when the rectangle (block rows) is exactly one group.
    int CheckOneGroup(CRect rc);
    // The hot point of a column over the block's rows; -1 when it has none.
    int GetHotPt(TABLEATTR* pTable, int c);
    // Free the line or shade records.
    void ClearTableLine();
    void ClearTableShade();
};

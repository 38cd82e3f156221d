/*
 * Turns a paper name into a page size in inches, and a page size into the whole-inch canvas around
 * it. The static table holds millimetres, which SetSizeByName converts. SetFromPaper works from
 * whatever size the page has at that moment, so a changed name has to be looked up before the
 * canvas is computed.
 */
#include "Dudoviza/document/papersize.h"
#include "Dudoviza/geometry/intrange.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

const PaperTableEntry kPaperTable[] = {
    {kCustomPaper, 0, 0},
    {"Labels", 186.1, 279.4},
    {"Slide", 186.1, 279.4},
    {"Letter", 215.9, 279.4},
    {"Legal", 215.9, 355.6},
    {"Tabloid", 279.4, 431.8},
    {"Statement/Half", 139.7, 215.9},
    {"Executive", 184.1, 266.7},
    {"Fanfold", 279.4, 377.9},
    {"Double", 279.4, 431.8},
    {"Broad Sheet", 457.2, 609.6},
    {"A0", 841, 1189},
    {"A1", 594, 841},
    {"A2", 420, 594},
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"A6", 105, 148},
    {"B1(ISO)", 707, 1000},
    {"B4(ISO)", 250, 353},
    {"B5(ISO)", 176, 250},
    {"B4(JIS)", 257, 364},
    {"B5(JIS)", 182, 257},
    {"C3", 324, 458},
    {"C4", 229, 324},
    {"C5", 162, 229},
    {"C6", 114, 162},
    {"RA2", 430, 610},
    {"RA3", 305, 430},
    {"RA4", 215, 305},
    {"Envelope #9", 225.5, 98.55},
    {"Envelope #10", 241.3, 104.9},
    {"Envelope #11", 263.6, 114.3},
    {"Envelope #12", 279.4, 120.6},
    {"Envelope #14", 292.1, 127},
    {"Envelope Monarch", 190.5, 98.55},
    {"Envelope Check", 217.9, 98.55},
    {"DL", 220, 110},
    {"German Fanfold", 215.9, 304.8},
    {"German Legal Fanfold", 215.9, 330.2},
};

} // namespace

// The caller gets the static table itself, not a copy.
const PaperTableEntry* GetPaperTable(size_t& nCount)
{
    nCount = std::size(kPaperTable);
    return kPaperTable;
}

BOOL CPaperSize::SetSizeByName()
{
    for (const PaperTableEntry& entry : kPaperTable) {
        // "Custom" names no size: the page keeps its own.
        if (!(entry.dWidth > 0.0) || std::strcmp(entry.pszName, m_strName) != 0)
            continue;
        // A4 gives 210 / 25.3995 = 8.27 by 297 / 25.3995 = 11.69 inches.
        m_dWidth = entry.dWidth / kMillimetresPerInch;
        m_dHeight = entry.dHeight / kMillimetresPerInch;
        // The edges come fresh from the table, so a second call does not swap them back. A value
        // other than 1 counts as portrait.
        if (m_bLandscape == 1)
            std::swap(m_dWidth, m_dHeight);
        return TRUE;
    }
    return FALSE;
}

void CCanvasExtent::SetFromPaper(const CPaperSize& paper)
{
    // A damaged file's paper may have any size: the extent is held in int's range.
    m_nVertExtent = TruncToInt(std::max(20.0, 2 * paper.m_dHeight + 1));
    // Portrait A4 gives 2 * 8.27 + 1 = 17.54, raised to 20; its height gives 24.38, cut to 24.
    m_nHorzExtent = TruncToInt(std::max(20.0, 2 * paper.m_dWidth + 1));
}

// CPaperSize: the page of a drawing (size in inches, standard size name, orientation), and
// CCanvasExtent: the scrollable canvas the view lays around such a page.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <cstddef>

// Paper tables give millimetres; this is the program's millimetres per inch.
constexpr double kMillimetresPerInch = 25.3995;

// The name of a size that is not in the table.
constexpr char kCustomPaper[] = "Custom";

// One paper of the table, its size in millimetres for the portrait choice ("Custom" has none).
// Envelopes hold their long edge as the width, as the printer drivers give them.
struct PaperTableEntry {
    const char* pszName;
    double dWidth;
    double dHeight;
};
// The 40 papers in list order, "Custom" first: the page setup dialog's list, and the sizes a
// page's name stands for.
const PaperTableEntry* GetPaperTable(size_t& nCount);

class CPaperSize {
public:
    // Looks m_strName up in the table of standard sizes (exact case). Unknown names and
    // "Custom" keep the current size and give FALSE; otherwise the table's size, its two
    // edges exchanged for a landscape page.
    BOOL SetSizeByName();

    double m_dWidth = 8.27;
    double m_dHeight = 11.69;
    CString m_strName = "A4";
    int m_bLandscape = 0;
};

class CCanvasExtent {
public:
    // Twice the page plus an inch each way, at least 20 inches, in whole inches.
    void SetFromPaper(const CPaperSize& paper);

    int m_nVertExtent = 20;
    int m_nHorzExtent = 20;
};

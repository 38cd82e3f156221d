// CPaperSize: the page of a drawing (size in inches, standard size name, orientation), and
// CCanvasExtent: the scrollable canvas the view lays around such a page.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Paper tables give millimetres; this is the program's millimetres per inch.
constexpr double kMillimetresPerInch = 25.3995;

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

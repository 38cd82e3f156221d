// CPrintSetup: what Print Setup chose, kept by the application for the next Print.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// What Print Setup chose, kept by the application for the next Print: the printer (or the
// PDF file), the copies and the paper in points as it lies (0 x 0: the document's own page).
// A named paper turned says so by its sides; the document's own page has none of its own, so
// Landscape ticked with it is kept apart, and that page is then printed lying wide.
struct CPrintSetup {
    CString strPrinterName;
    BOOL bToFile = FALSE;
    WORD nCopies = 1;
    double dPaperWidthPt = 0;
    double dPaperHeightPt = 0;
    BOOL bTurnDocumentPage = FALSE;
    BOOL HasPaper() const { return dPaperWidthPt > 0 && dPaperHeightPt > 0; }
};

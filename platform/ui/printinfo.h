// CPrintInfo: one print job as the view's print loop sees it: the page range, the page
// being printed, the rectangle to draw in, and how preparing the job turned out.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CPrintDialog;

// How DoPreparePrinting ended: the job may start, the user cancelled the print dialog (or
// the name of the PDF file it offers), or the job has nowhere to go: printing without the
// dialog on a machine without a printer, or a printer DC that cannot be made. The view
// shows "No printer is found" only for the last.
constexpr int PRINT_PREPARE_READY = 0;
constexpr int PRINT_PREPARE_CANCELLED = 1;
constexpr int PRINT_PREPARE_NO_PRINTER = 2;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The print dialog of the job (owned).
    CPrintDialog* m_pPD = nullptr;
    // Print without asking (the dialog is not shown).
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    // The loop goes on while this stays TRUE (OnPrepareDC may end it).
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    void* m_lpUserData = nullptr;
    // The printable area of the page, in logical units of the printer DC.
    CRect m_rectDraw;
    CString m_strPageDesc;
    // How the last DoPreparePrinting ended (PRINT_PREPARE_*).
    int m_nPrepareResult = PRINT_PREPARE_READY;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range the user chose (the whole document unless the dialog narrowed it).
    UINT GetFromPage() const;
    UINT GetToPage() const;
};

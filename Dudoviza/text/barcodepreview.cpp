// The barcode dialog's preview: the encoded symbol drawn in the preview frame at a fixed
// number of pixels per module, with its readable characters, the ISSN add-on and the ">"
// mark, scrolled sideways when it is wider than the frame.
//
// The frame is the dialog's child window; the dialog draws the preview through the frame's
// DC in the dialog's own client coordinates, so that what the dialog paints shows above it.
#include "Dudoviza/text/pbarcodedlg.h"

#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/barcodenamefield.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"

#include <algorithm>
#include <cstring>

namespace {

// Pixels per module across (p) and per module-table unit down (s).
constexpr int kFixedWidthPixels = 2;
constexpr double kFixedWidthScale = 1.5;
constexpr int kITF14Pixels = 2;
constexpr double kITF14Scale = 2.0;
constexpr int kOtherPixels = 1;
constexpr double kOtherScale = 1.0;
// The ISSN symbol is wider by its add-on.
constexpr int kAddOnModules = 34;
// The box ends this far below the bars or text.
constexpr int kBoxBottomGap = 3;
// ITF-14's bearer frame (p = 2, s = 2): bar heights, the lower bar's offset, the sides.
constexpr int kBearerTopHeight = 11;
constexpr int kBearerBottomHeight = 10;
constexpr int kBearerBottomOffset = 72;
constexpr int kBearerSideWidth = 10;
constexpr int kBearerSideHeight = 72;
constexpr int kITF14Indent = 5;       // modules before the quiet zone: the bearer
constexpr double kITF14ExtraRows = 5; // module-table units below the bars
// ITF and ITF-14 interleave their digits in groups of ten elements.
constexpr int kInterleavedGroup = 10;
// The add-on stands 3.4 mm below the main bars and is 21.1 mm tall, at 0.33 mm a module.
constexpr double kAddOnDrop = 340.0 / 33.0;
constexpr double kAddOnHeight = 2110.0 / 33.0;
constexpr int kAddOnGap = 9;          // modules between the symbol and the add-on
constexpr int kAddOnStartGuard = 4;
constexpr int kAddOnStartSpace = 1;   // the start guard's space
// Code 128 shows at most the first and last letter of a keyword; longer tokens nothing.
constexpr int kCode128LongToken = 7;
constexpr int kCode128TextStep = 3;
constexpr int kCode128TextIndent = 6;
// The ">" mark of an ISSN symbol, after the add-on.
constexpr int kISSNMarkOffset = 48;
constexpr int kOutsideTextStep = 2;
// The width of a '1' element when the widths are narrow and wide.
constexpr int kWideModules = 2;

// The font mapper's precisions the preview asks for: character output and clipping.
constexpr BYTE kOutCharacterPrecis = 2;
constexpr BYTE kClipCharacterPrecis = 1;

int Trunc(double d)
{
    return static_cast<int>(d);
}

// The element's width in modules: narrow/wide with a ratio, else a digit's value or a letter's
// distance from 'A' or 'a'.
int ElementModules(char c, double dRatio)
{
    if (dRatio > 1.0)
        return c == '1' ? kWideModules : 1;
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    return 0;
}

void FillBar(CDC& dc, CBrush& brush, int x, int y, int cx, int cy)
{
    const CRect rc(x, y, x + cx, y + cy);
    dc.FillRect(&rc, &brush);
}

// A font of the preview: by face, with an explicit width.
BOOL CreatePreviewFont(CFont& font, int nHeight, int nWidth, const char* pszFace)
{
    return font.CreateFont(nHeight, nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           kOutCharacterPrecis, kClipCharacterPrecis, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, pszFace);
}

} // namespace

// What the painting steps share.
struct CPBarCodeDlg::PreviewGeometry {
    int p = 1;
    double s = 1.0;
    int cw = 0;       // one symbol character in preview modules
    CRect box;
    int n = 0;        // elements of the main symbol
    int x = 0;
    int yb = 0;       // top of the bars
    int yt = 0;       // top of the readable characters
    int t = 0;        // next text index
    COLORREF crBar = 0;
    COLORREF crBack = 0;
    CString strFace;  // the font's face, in UTF-8
};

// ---------------------------------------------------------------------------------------------
// Painting

void CPBarCodeDlg::OnPaint()
{
    CPaintDC paintDC(this);
    if (!m_bValid)
        return;
    // Two steps: a paint that does not draw asks for an erased repaint first.
    if (!m_bDrawPreview) {
        m_bDrawPreview = TRUE;
        InvalidateRect(&m_rcPreview, TRUE);
        return;
    }
    CWnd* pFrame = GetDlgItem(IDC_BARCODE_PREVIEW);
    if (pFrame == nullptr)
        return;
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    ScreenToClient(&rcFrame);
    if (CDC* pDC = pFrame->GetDC()) {
        const int nSaved = pDC->SaveDC();
        pDC->SetViewportOrg(-rcFrame.left, -rcFrame.top);
        pDC->IntersectClipRect(&m_rcPreview);
        PaintPreview(*pDC);
        pDC->RestoreDC(nSaved);
        pFrame->ReleaseDC(pDC);
    }
    m_bDrawPreview = FALSE;
}

void CPBarCodeDlg::PaintPreview(CDC& dc)
{
    PreviewGeometry g;
    if (m_nKind <= BARCODE_EAN8) {
        g.p = kFixedWidthPixels;
        g.s = kFixedWidthScale;
    } else if (m_nKind == BARCODE_ITF14) {
        g.p = kITF14Pixels;
        g.s = kITF14Scale;
    } else {
        g.p = kOtherPixels;
        g.s = kOtherScale;
    }
    g.cw = m_Layout.nNarrow + 2 * m_Layout.nWide;
    const int w = m_rcPreviewClient.right - 1;
    const int h = m_rcPreviewClient.bottom - 1;
    const int* M = m_nModules;

    g.crBar = GetColorRGB(&m_Foreground);
    g.crBack = GetColorRGB(&m_Background);
    if (m_bNegative)
        std::swap(g.crBar, g.crBack);

    // The preview's own area is erased as the dialog's background.
    CBrush face(GetSysColor(COLOR_BTNFACE));
    dc.FillRect(&m_rcPreview, &face);

    const int W = M[BARCODE_MODULES_TOTAL] + (m_nBarcodeType == BARCODE_TYPE_ISSN ? kAddOnModules : 0);
    g.box.left = m_rcPreview.left;
    g.box.top = m_rcPreview.top;
    g.box.right = g.box.left + 1 + std::min(g.p * W, w);
    g.box.bottom = g.box.top + std::min(Trunc(g.s * (m_bReadable ? M[4] : M[5])), h) + kBoxBottomGap;
    if (m_nKind == BARCODE_ITF14)
        g.box.bottom += Trunc(kITF14ExtraRows * g.s);

    g.n = m_strModules.GetLength();
    if (m_nBarcodeType == BARCODE_TYPE_ISSN)
        g.n = std::max(0, g.n - m_strAddOn.GetLength() * m_Layout.nElements);

    if (m_bBackground) {
        CBrush back(g.crBack);
        dc.FillRect(&g.box, &back);
    }
    CBrush bar(g.crBar);
    if (m_nKind == BARCODE_ITF14) {
        const CRect& b = g.box;
        FillBar(dc, bar, b.left, b.top, b.Width(), kBearerTopHeight);
        FillBar(dc, bar, b.left, b.top + kBearerBottomOffset, b.Width(), kBearerBottomHeight);
        FillBar(dc, bar, b.left, b.top, kBearerSideWidth, kBearerSideHeight);
        FillBar(dc, bar, b.right - kBearerSideWidth, b.top, kBearerSideWidth, kBearerSideHeight);
    }

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g.crBar);
    g.strFace = barcode::NameFieldText(m_szFontName, sizeof m_szFontName);
    CFont mainFont;
    const int nMainWidth = g.p * (m_nKind == BARCODE_CODE128 ? g.cw / 2 : g.cw - 2) - 1;
    CreatePreviewFont(mainFont, g.p * (M[7] - M[8]), nMainWidth, g.strFace);
    CFont* pOldFont = dc.SelectObject(&mainFont);

    g.x = g.box.left + m_nScrollX + 1 + g.p * M[0] + (m_nKind == BARCODE_ITF14 ? kITF14Indent * g.p : 0);
    g.yb = g.box.top + 1 + Trunc((M[4] - M[7]) * g.s);
    g.yt = g.yb + Trunc(M[8] * g.s);
    g.t = m_Layout.nLeftOutside;

    PaintPreviewSymbol(dc, g);
    if (m_nBarcodeType == BARCODE_TYPE_ISSN)
        PaintPreviewAddOn(dc, g);

    dc.SelectObject(pOldFont);
    mainFont.DeleteObject();
    PaintPreviewOutside(dc, g);
}

// The guards, the symbol characters' elements and their readable characters.
void CPBarCodeDlg::PaintPreviewSymbol(CDC& dc, PreviewGeometry& g)
{
    const int* M = m_nModules;
    const BARCODELAYOUT& L = m_Layout;
    const int p = g.p;
    const int nGuardHeight = Trunc(M[5] * g.s);
    CBrush bar(g.crBar);

    for (int j = 0; j < L.nStartGuard; ++j) {
        if (j % 2 == 0)
            FillBar(dc, bar, g.x, g.yb, p, nGuardHeight);
        g.x += p;
    }

    if (L.nElements <= 0)
        return;
    const BOOL bInterleaved = m_nKind == BARCODE_ITF || m_nKind == BARCODE_ITF14;
    const int nLastChar = (g.n - 1) / L.nElements;
    int b = 0;
    int xt = g.x;
    for (int i = 0; i < g.n; ++i) {
        const int u = i / L.nElements;
        const int e = i % L.nElements;
        if (bInterleaved ? i % kInterleavedGroup == 0 : e == 0)
            b = 0;
        if (e == 0 && u > 0 && L.nGap > 0)
            g.x += L.nGap * p;
        if (e == 0 && u == L.nBeforeCentre && L.nCentreGuard > 0) {
            for (int k = 0; k < L.nCentreGuard; ++k) {
                if (k % 2 == 1)
                    FillBar(dc, bar, g.x, g.yb, p, nGuardHeight);
                g.x += p;
            }
        }
        const int nHeight = (m_nKind == BARCODE_UPCA && (u == 0 || u == nLastChar)) ? M[5] : M[6];

        const BOOL bEnds = m_nKind == BARCODE_UPCA || m_nKind == BARCODE_CODE93;
        if (m_bReadable && e == 0 && (!bEnds || (u > 0 && u < nLastChar))) {
            if (m_nKind != BARCODE_CODE128) {
                xt = (bInterleaved && u % 2 == 1) ? xt + g.cw * p : g.x;
                if (g.t < m_strText.GetLength())
                    dc.TextOut(xt, g.yt, m_strText.Mid(g.t, 1));
                ++g.t;
            } else if (u < m_nCode128Count) {
                const int nLen = m_nCode128Len[u];
                CString strShown;
                if (nLen < 2)
                    strShown = m_strText.Mid(g.t, 1);
                else if (nLen == 2)
                    strShown = m_strText.Mid(g.t, 2);
                else if (nLen < kCode128LongToken)
                    strShown = m_strText.Mid(g.t + 1, 1) + m_strText.Mid(g.t + nLen - 2, 1);
                if (!strShown.IsEmpty())
                    dc.TextOut(g.x - kCode128TextStep * strShown.GetLength() + kCode128TextIndent, g.yt, strShown);
                g.t += nLen;
            }
        }

        const int W = ElementModules(m_strModules[i], L.dRatio);
        if (b % 2 == 0)
            FillBar(dc, bar, g.x, g.yb, p * W, Trunc(nHeight * g.s));
        ++b;
        g.x += p * W;
    }

    for (int j = 0; j < L.nEndGuard; ++j) {
        const int W = ((j == 0 && bInterleaved) || m_nKind == BARCODE_CODE128) ? kWideModules : 1;
        const int nBarParity = m_nKind == BARCODE_UPCE ? 1 : 0;
        if (j % 2 == nBarParity)
            FillBar(dc, bar, g.x, g.yb, p * W, nGuardHeight);
        g.x += p * W;
    }
}

// The ISSN symbol's two-digit add-on, below the main bars' top.
void CPBarCodeDlg::PaintPreviewAddOn(CDC& dc, PreviewGeometry& g)
{
    const int p = g.p;
    const int nElements = m_Layout.nElements;
    const int ya = g.yb + Trunc(g.s * kAddOnDrop);
    const int nHeight = Trunc(g.s * kAddOnHeight);
    CBrush bar(g.crBar);
    const int nCount = std::min(m_strAddOn.GetLength() * nElements, m_strModules.GetLength() - g.n);
    int b = 0;
    for (int u = 0; u < nCount; ++u) {
        if (u == 0) {
            g.x += kAddOnGap * p;
            for (int k = 0; k < kAddOnStartGuard; ++k) {
                if (k != kAddOnStartSpace)
                    FillBar(dc, bar, g.x, ya, p, nHeight);
                g.x += p;
            }
        }
        if (u % nElements == 0) {
            if (m_bReadable)
                dc.TextOut(g.x, g.yb, m_strAddOn.Mid(u / nElements, 1));
            if (u > 0) {
                b = 0;
                g.x += p;
                FillBar(dc, bar, g.x, ya, p, nHeight);
                g.x += p;
            }
        }
        const int W = ElementModules(m_strModules[g.n + u], m_Layout.dRatio);
        if (b % 2 == 0)
            FillBar(dc, bar, g.x, ya, p * W, nHeight);
        ++b;
        g.x += p * W;
    }
}

// The characters printed beside the symbol, in a second, smaller font: the first and last
// digits of UPC, the first of EAN-13, and the book numbers' ">" mark.
void CPBarCodeDlg::PaintPreviewOutside(CDC& dc, const PreviewGeometry& g)
{
    const BARCODELAYOUT& L = m_Layout;
    if (!m_bReadable || (L.nLeftOutside == 0 && L.nRightOutside == 0))
        return;
    const int* M = m_nModules;
    const int xo = m_nScrollX + 1 + g.box.left;
    const int yo = g.box.top + 1 + Trunc(M[9] * g.s);
    CFont outsideFont;
    CreatePreviewFont(outsideFont, g.p * (M[7] - M[9]), M[10] * g.p - 1, g.strFace);
    CFont* pOldFont = dc.SelectObject(&outsideFont);
    const int xRight = xo - kOutsideTextStep + (M[BARCODE_MODULES_TOTAL] - M[10]) * kOutsideTextStep;
    if (L.nLeftOutside != 0 && !m_strText.IsEmpty())
        dc.TextOut(xo + 1, yo, m_strText.Mid(0, 1));
    if (L.nRightOutside != 0 && L.nRightOutside < m_strText.GetLength())
        dc.TextOut(xRight, yo, m_strText.Mid(L.nRightOutside, 1));
    if (m_nBarcodeType == BARCODE_TYPE_ISBN && m_bAddMark)
        dc.TextOut(xRight, yo, ">");
    if (m_nBarcodeType == BARCODE_TYPE_ISSN && m_bAddMark)
        dc.TextOut(xo + kISSNMarkOffset + M[BARCODE_MODULES_TOTAL] * kOutsideTextStep, g.yb, ">");
    dc.SelectObject(pOldFont);
    outsideFont.DeleteObject();
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void CPBarCodeDlg::ScrollPreview(int nDelta)
{
    if (CWnd* pFrame = GetDlgItem(IDC_BARCODE_PREVIEW))
        pFrame->ScrollWindow(nDelta, 0, nullptr, &m_rcPreviewClient);
}

void CPBarCodeDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    auto* pBar = static_cast<CScrollBar*>(GetDlgItem(IDC_BARCODE_PREVIEWSCROLL));
    const int r = m_nModules[BARCODE_MODULES_TOTAL] - m_rcPreviewClient.right + 1;
    if (pBar != nullptr)
        pBar->SetScrollRange(0, r, TRUE);
    CRect rcStrip = m_rcPreview;
    BOOL bApplied = FALSE;
    switch (nSBCode) {
    case SB_LINELEFT:
        if (m_nScrollX < 0) {
            m_nScrollX += 1;
            ScrollPreview(1);
            rcStrip.right = rcStrip.left + 1;
            bApplied = TRUE;
        }
        break;
    case SB_LINERIGHT:
        if (m_nScrollX > -r) {
            m_nScrollX -= 1;
            ScrollPreview(-1);
            rcStrip.left = rcStrip.right - 1;
            bApplied = TRUE;
        }
        break;
    case SB_PAGELEFT:
        if (m_nScrollX < 0) {
            const int nOld = m_nScrollX;
            m_nScrollX = std::min(m_nScrollX + 5, 0);
            ScrollPreview(m_nScrollX - nOld);
            rcStrip.right = rcStrip.left + (m_nScrollX - nOld);
            bApplied = TRUE;
        }
        break;
    case SB_PAGERIGHT:
        if (m_nScrollX > -r) {
            const int nOld = m_nScrollX;
            m_nScrollX = std::max(m_nScrollX - 5, -r);
            ScrollPreview(m_nScrollX - nOld);
            rcStrip.left = rcStrip.right - (nOld - m_nScrollX);
            bApplied = TRUE;
        }
        break;
    case SB_THUMBPOSITION:
        m_nScrollX = -static_cast<int>(nPos);
        bApplied = TRUE;
        break;
    default:
        break;
    }
    if (bApplied) {
        m_bDrawPreview = TRUE;
        InvalidateRect(&rcStrip, TRUE);
    }
    if (pBar != nullptr)
        pBar->SetScrollPos(-m_nScrollX, TRUE);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

// ---------------------------------------------------------------------------------------------
// The colour buttons and the preview frame

void CPBarCodeDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    const CRect rcItem(lpDrawItemStruct->rcItem);
    switch (nIDCtl) {
    case IDC_BARCODE_FORECOLOR: {
        CBrush brush(GetColorRGB(&m_Foreground));
        pDC->FillRect(&rcItem, &brush);
        break;
    }
    case IDC_BARCODE_BACKCOLOR: {
        CBrush brush(m_bBackground ? GetColorRGB(&m_Background) : m_crDisabledFace);
        pDC->FillRect(&rcItem, &brush);
        break;
    }
    case IDC_BARCODE_PREVIEW: {
        // Only the frame's edge: the inside is the preview's, drawn by the dialog.
        CBrush edge(RGB(0, 0, 0));
        pDC->FrameRect(&rcItem, &edge);
        break;
    }
    default:
        break;
    }
}

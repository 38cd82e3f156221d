#include "Dudoviza/dialogs/ppagesetupdlg.h"

#include "Dudoviza/dialogs/dialogresources.h"
#include "Dudoviza/dialogs/fieldnumber.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windc.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr double kMaxPageMillimetres = 5000.0;
constexpr COLORREF kShadowGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kShadowOffset = 4;
constexpr int kShadowWidth = 6;
// The sample pages' picture: three pages side by side, each 2:3.
constexpr int kSamplePagesWidth = 96;
constexpr int kSamplePagesHeight = 48;

int RoundHalfUp(float value)
{
    return int(std::floor(value + 0.5f));
}

const PaperTableEntry* FindPaper(const CString& strName)
{
    size_t nCount = 0;
    const PaperTableEntry* pTable = GetPaperTable(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        if (std::strcmp(pTable[i].pszName, strName) == 0)
            return &pTable[i];
    }
    return nullptr;
}

// A paper of the table with a size of its own.
BOOL IsNamedPaper(const CString& strName)
{
    const PaperTableEntry* pEntry = FindPaper(strName);
    return pEntry != nullptr && std::strcmp(pEntry->pszName, kCustomPaper) != 0;
}

} // namespace

CRect PreviewPageRect(int nWidth, int nHeight, double dWidth, double dHeight)
{
    if (!(dWidth > 0.0) || !(dHeight > 0.0) || nWidth <= 0 || nHeight <= 0)
        return CRect();
    const int A = 2 * nHeight / 3;
    const float q = float(dWidth / dHeight);
    float pw = 0, ph = 0;
    if (float(nWidth) / float(A) < q) {
        pw = 0.8f * float(nWidth);
        ph = pw / q;
    } else {
        ph = 0.8f * float(A);
        pw = ph * q;
    }
    const int w = RoundHalfUp(pw), h = RoundHalfUp(ph);
    const int left = (nWidth - w) / 2, top = (A - h) / 2;
    return CRect(left, top, left + w, top + h);
}

CRect PreviewPictureRect(int nWidth, int nHeight, int nPicWidth, int nPicHeight)
{
    const int nBox = nHeight / 3;
    if (nBox <= 0 || nPicWidth <= 0 || nPicHeight <= 0)
        return CRect();
    int w = 0, h = 0;
    if (double(nWidth) / nBox < double(nPicWidth) / nPicHeight) {
        w = nWidth;
        h = int(double(nPicHeight) * nWidth / nPicWidth);
    } else {
        h = nBox;
        w = int(double(nPicWidth) * nBox / nPicHeight);
    }
    const int left = (nWidth - w) / 2;
    const int top = 2 * nHeight / 3 + nHeight / 6 - h / 2;
    return CRect(left, top, left + w, top + h);
}

BEGIN_MESSAGE_MAP(CPPageSetupDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_PAGE_PAPER, OnPaperChosen)
    ON_CONTROL(EN_CHANGE, IDC_PAGE_WIDTH, OnSizeChanged)
    ON_CONTROL(EN_CHANGE, IDC_PAGE_HEIGHT, OnSizeChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_PAGE_WIDTH, OnSizeLeft)
    ON_CONTROL(EN_KILLFOCUS, IDC_PAGE_HEIGHT, OnSizeLeft)
    ON_CONTROL(BN_CLICKED, IDC_PAGE_PORTRAIT, OnOrientation)
    ON_CONTROL(BN_CLICKED, IDC_PAGE_LANDSCAPE, OnOrientation)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_WIDTH_SPIN, OnWidthSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_HEIGHT_SPIN, OnHeightSpin)
END_MESSAGE_MAP()

CPPageSetupDlg::CPPageSetupDlg(const CString& strPaper, double dWidth, double dHeight, int nOrientation,
                               CWnd* pParent)
    : CDialog(kIdPageSetupDialog, pParent), m_strPaper(strPaper), m_dWidth(dWidth), m_dHeight(dHeight),
      m_nOrientation(nOrientation)
{
    RegisterDialogTemplatesOfDialogs();
    SetSizeFromName();
}

void CPPageSetupDlg::SetSizeFromName()
{
    if (!IsNamedPaper(m_strPaper))
        return;
    const PaperTableEntry* pEntry = FindPaper(m_strPaper);
    m_dWidth = pEntry->dWidth;
    m_dHeight = pEntry->dHeight;
    if (m_nOrientation == kOrientationLandscape)
        std::swap(m_dWidth, m_dHeight);
}

void CPPageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_PAGE_PAPER, m_strPaper);
    if (!m_bPaperOnly) {
        DDX_Text(pDX, IDC_PAGE_WIDTH, m_dWidth);
        const float fWidth = float(m_dWidth);
        DDV_MinMaxFloat(pDX, fWidth, 0.0f, float(kMaxPageMillimetres));
        DDX_Text(pDX, IDC_PAGE_HEIGHT, m_dHeight);
        const float fHeight = float(m_dHeight);
        DDV_MinMaxFloat(pDX, fHeight, 0.0f, float(kMaxPageMillimetres));
    }
    DDX_Radio(pDX, IDC_PAGE_PORTRAIT, m_nOrientation);
    DDX_Check(pDX, IDC_PAGE_DEFAULT, m_bDefault);
}

BOOL CPPageSetupDlg::OnInitDialog()
{
    // The list is filled before the base puts the members into the controls.
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_PAPER))) {
        pList->ResetContent();
        size_t nCount = 0;
        const PaperTableEntry* pTable = GetPaperTable(nCount);
        for (size_t i = 0; i < nCount; ++i)
            pList->AddString(pTable[i].pszName);
    }
    return CDialog::OnInitDialog();
}

void CPPageSetupDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A page needs an area: a width or height of 0 would be divided by when the page is
    // placed in the window and in the preview.
    const int nEmpty = m_dWidth <= 0.0 ? IDC_PAGE_WIDTH : m_dHeight <= 0.0 ? IDC_PAGE_HEIGHT : 0;
    if (nEmpty != 0) {
        AfxMessageBox("The width and the height of the page must be greater than 0.", MB_ICONEXCLAMATION);
        if (CWnd* pField = GetDlgItem(nEmpty))
            GotoDlgCtrl(pField);
        return;
    }
    EndDialog(IDOK);
}

BOOL CPPageSetupDlg::SizeFieldReads(int nID) const
{
    CString strText;
    GetDlgItemText(nID, strText);
    double d = 0.0;
    // The range test of the data exchange, in single precision.
    return ReadFieldNumber(strText, d) && float(d) >= 0.0f && float(d) <= float(kMaxPageMillimetres);
}

BOOL CPPageSetupDlg::SizesRead() const
{
    return SizeFieldReads(IDC_PAGE_WIDTH) && SizeFieldReads(IDC_PAGE_HEIGHT);
}

void CPPageSetupDlg::ReadPaperOnly()
{
    m_bPaperOnly = TRUE;
    UpdateData(TRUE);
    m_bPaperOnly = FALSE;
}

void CPPageSetupDlg::OnPaperChosen()
{
    // A named paper brings sizes that are valid whatever the fields hold, so a size typed out
    // of range never stands between the user and the list. "Custom" keeps the fields: taken
    // and shown again when they read, else left as typed for OK to refuse.
    const BOOL bSizes = SizesRead();
    if (bSizes)
        UpdateData(TRUE);
    else
        ReadPaperOnly();
    SetSizeFromName();
    if (bSizes || IsNamedPaper(m_strPaper))
        UpdateData(FALSE);
    DrawPreview();
}

void CPPageSetupDlg::OnSizeChanged()
{
    m_bSizeEdited = 1;
}

void CPPageSetupDlg::OnSizeLeft()
{
    if (!m_bSizeEdited)
        return;
    // Sizes that do not read stay as typed, without a message: it would take the focus back to
    // the field at every attempt to leave it, for the list of papers too. OK refuses them.
    if (!SizesRead() || !UpdateData(TRUE))
        return;
    m_strPaper = kCustomPaper;
    m_bSizeEdited = 0;
    UpdateData(FALSE);
    DrawPreview();
}

void CPPageSetupDlg::OnOrientation()
{
    const int nBefore = m_nOrientation;
    if (!UpdateData(TRUE))
        return;
    if (m_nOrientation != nBefore) {
        std::swap(m_dWidth, m_dHeight);
        UpdateData(FALSE);
    }
    DrawPreview();
}

void CPPageSetupDlg::StepSize(double& dValue, int nDelta)
{
    // The arrows keep their default range, 100 down to 0, so the upper arrow asks for a step
    // down: it adds a millimetre.
    dValue += nDelta < 0 ? 1.0 : -1.0;
    m_strPaper = kCustomPaper;
    UpdateData(FALSE);
    DrawPreview();
}

void CPPageSetupDlg::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepSize(m_dWidth, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 1;
}

void CPPageSetupDlg::OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepSize(m_dHeight, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 1;
}

void CPPageSetupDlg::OnPaint()
{
    CDialog::OnPaint();
    DrawPreview(TRUE);
}

void CPPageSetupDlg::DrawPreview(BOOL bFull)
{
    CWnd* pArea = GetDlgItem(IDC_PAGE_PREVIEW);
    if (pArea == nullptr || pArea->GetSafeHwnd() == nullptr)
        return;
    CRect rcArea;
    pArea->GetClientRect(&rcArea);
    const int Wc = rcArea.Width(), Hc = rcArea.Height();
    CClientDC dc(pArea);
    CBrush white(kWhite);
    const CRect rcUpper(0, 0, Wc, bFull ? Hc : 2 * Hc / 3);
    dc.FillRect(&rcUpper, &white);
    if (bFull) {
        // The sample pages: three page outlines side by side.
        const CRect rcPic = PreviewPictureRect(Wc, Hc, kSamplePagesWidth, kSamplePagesHeight);
        const int nPage = rcPic.Width() / 3;
        for (int i = 0; i < 3 && nPage > 2; ++i)
            dc.Rectangle(rcPic.left + i * nPage + 1, rcPic.top, rcPic.left + (i + 1) * nPage - 1, rcPic.bottom);
    }
    const CRect page = PreviewPageRect(Wc, Hc, m_dWidth, m_dHeight);
    if (page.IsRectEmpty())
        return;
    CBrush shadow(kShadowGrey);
    const CRect rcRight(page.right, page.top + kShadowOffset, page.right + kShadowWidth, page.bottom + kShadowOffset);
    const CRect rcBottom(page.left + kShadowWidth, page.bottom + 1, page.right + kShadowWidth, page.bottom + kShadowOffset);
    dc.FillRect(&rcRight, &shadow);
    dc.FillRect(&rcBottom, &shadow);
    dc.MoveTo(page.left, page.top);
    dc.LineTo(page.right, page.top);
    dc.LineTo(page.right, page.bottom);
    dc.LineTo(page.left, page.bottom);
    dc.LineTo(page.left, page.top);
}

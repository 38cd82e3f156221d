// The barcode dialog: construction and the tables of each kind, the preview's state, the
// controls the record reads and fills, and building the items.
#include "Dudoviza/text/pbarcodedlg.h"

#include "Dudoviza/text/barcodebuilder.h"
#include "Dudoviza/text/barcodedlg_resources.h"
#include "platform/core/debug.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/scrollbar.h"

#include <cstring>

namespace {

// Control ids the record reaches.
constexpr int IDC_DATA = 1008;
constexpr int IDC_CHECKDIGIT = 1092;
constexpr int IDC_PREVIEW = 11083;
constexpr int IDC_PREVIEWSCROLL = 11096;
constexpr int IDC_STARTCODES = 11092;
constexpr int IDC_DATACODES = 11093;
constexpr int IDC_ISBN = 11297;
constexpr int IDC_ISSN = 11298;

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction, type and tables

CPBarCodeDlg::CPBarCodeDlg(COrvantaView* pView, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pOwnerView(pView),
      m_nStartCodeSel(-1),
      m_nDataCodeSel(-1),
      m_nFileVersion(BARCODE_FILE_VERSION),
      m_bValid(FALSE),
      m_bSettingText(FALSE),
      m_bDrawPreview(TRUE),
      m_nScrollX(0),
      m_bIgnoreUpdate(TRUE),
      m_bCode128Inserted(FALSE),
      m_rcPreviewClient(0, 0, 0, 0),
      m_rcPreview(0, 0, 0, 0),
      m_crDisabledFace(0)
{
    // The tables are copied into the dialog because ApplySettings writes ratios into three of its
    // layout rows. They must be filled before SetDefaultSettings runs, which reaches
    // SetBarcodeType and CopyKindRows and so reads them.
    const barcode::KindTables& tables = barcode::DefaultKindTables();
    std::memcpy(m_nDataLength, tables.nDataLength, sizeof m_nDataLength);
    std::memcpy(m_SizeTable, tables.dSize, sizeof m_SizeTable);
    std::memcpy(m_ModuleTable, tables.nModules, sizeof m_ModuleTable);
    std::memcpy(m_LayoutTable, tables.layout, sizeof m_LayoutTable);
    m_cISBNCheck = 0;
    RegisterBarcodeDialogs();
    // The settings come from the settings file when the dialog starts; until then they hold
    // the defaults, so that nothing ever encodes or draws from values no one set.
    SetDefaultSettings();
}

CPBarCodeDlg::~CPBarCodeDlg() = default;

BOOL CPBarCodeDlg::SetBarcodeType(int nType)
{
    ASSERT(nType >= 0 && nType < BARCODE_TYPES);
    // The assertion reports a bad type in a debug build; this test still refuses it where
    // assertions are compiled out, before the type can lead to a row of the tables.
    if (nType < 0 || nType >= BARCODE_TYPES)
        return FALSE;
    m_nBarcodeType = nType;
    m_nKind = barcode::KindOfType(nType);
    CopyKindRows();
    return TRUE;
}

// The copies are working values. The encoders receive m_dSize and m_nModules through TakeSymbol
// and StoreSymbol writes them back, so calling this again discards what an encoder stored there
// and returns to the table's values.
void CPBarCodeDlg::CopyKindRows()
{
    ASSERT(m_nKind >= 0 && m_nKind < BARCODE_KINDS);
    if (m_nKind < 0 || m_nKind >= BARCODE_KINDS)
        return;
    std::memcpy(m_dSize, m_SizeTable[m_nKind], sizeof m_dSize);
    std::memcpy(m_nModules, m_ModuleTable[m_nKind], sizeof m_nModules);
    m_Layout = m_LayoutTable[m_nKind];
}

// ---------------------------------------------------------------------------------------------
// Preview state

void CPBarCodeDlg::ClearPreview()
{
    // The frame is painted over at once through its own DC, without waiting for a paint message.
    // m_rcPreviewClient is therefore in the frame's coordinates, while m_rcPreview, which is
    // passed to the dialog's InvalidateRect, is in the dialog's.
    if (CWnd* pFrame = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEW) : nullptr) {
        if (CDC* pDC = pFrame->GetDC()) {
            CBrush brush(m_crDisabledFace);
            pDC->FillRect(&m_rcPreviewClient, &brush);
            pFrame->ReleaseDC(pDC);
        }
    }
    // This stands outside the window test, so a record without a window also becomes invalid.
    m_bValid = FALSE;
    EnableOK(FALSE);
}

// Nothing is encoded here: the symbol already stored is declared valid and drawn again. Call it
// only when the encoded state still matches the data.
void CPBarCodeDlg::RedrawPreview()
{
    ClearPreview();
    // ClearPreview has just set m_bValid to FALSE and disabled OK, so both have to be restored
    // after it and not before.
    m_bValid = TRUE;
    EnableOK(TRUE);
    m_bDrawPreview = TRUE;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_rcPreview, TRUE);
}

// ---------------------------------------------------------------------------------------------
// The window side

BOOL CPBarCodeDlg::GetListItem(int nListId, int nSel, CString& rstrItem)
{
    CWnd* pList = GetDlgItem(nListId);
    // A negative nSel means no selection; m_nStartCodeSel and m_nDataCodeSel start at -1.
    if (pList == nullptr || nSel < 0)
        return FALSE;
    const auto nLen = static_cast<int>(pList->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nSel)));
    // CB_GETLBTEXTLEN answers CB_ERR, which is -1, for an index the list does not have. An item
    // with an empty text is refused by the same test.
    if (nLen <= 0)
        return FALSE;
    pList->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(rstrItem.GetBuffer(nLen)));
    rstrItem.ReleaseBuffer();
    return TRUE;
}

// Reads the edit and the list, lets the overload with the full argument list decide, and touches
// the edit only after an insertion was accepted. A missing window, a missing list item or a
// refused change returns FALSE with the edit as it was.
BOOL CPBarCodeDlg::EditCode128Tokens(int nMode)
{
    CWnd* pEdit = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_DATA) : nullptr;
    if (pEdit == nullptr)
        return FALSE;
    CString strEdit;
    pEdit->GetWindowText(strEdit);
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    // The positions are fetched through the pointers because the message's return value packs them
    // into 16 bits each.
    pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    const int nStart = static_cast<int>(dwStart);
    const int nEnd = static_cast<int>(dwEnd);

    CString strItem;
    if (nMode != CODE128_TYPED) {
        const BOOL bStart = (nMode == CODE128_INSERT_START);
        if (!GetListItem(bStart ? IDC_STARTCODES : IDC_DATACODES, bStart ? m_nStartCodeSel : m_nDataCodeSel, strItem))
            return FALSE;
    }

    CString strNew;
    // On success the overload has already stored the new token structure and, for an insertion,
    // set m_bCode128Inserted. Both are in place when the edit's notification arrives during
    // EM_REPLACESEL below.
    if (!EditCode128Tokens(nMode, strEdit, nStart, nEnd, strItem, strNew))
        return FALSE;
    // The length of the inserted piece is the growth of the text plus the length of the selection
    // it replaced. With 10 characters, a selection from 4 to 6 and a new text of 14, it is 14 - 10
    // + 2 = 6 characters, taken from position 4.
    if (nMode != CODE128_TYPED) {
        // The token replaces the selection; the edit's change notification reads the text
        // back and encodes it.
        const CString strToken = strNew.Mid(nStart, strNew.GetLength() - strEdit.GetLength() + (nEnd - nStart));
        pEdit->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(strToken.c_str()));
    }
    return TRUE;
}

void CPBarCodeDlg::ShowCheckText(const CString& strCheck)
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_CHECKDIGIT) != nullptr)
        SetDlgItemText(IDC_CHECKDIGIT, strCheck);
}

void CPBarCodeDlg::ShowISSNText()
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_ISSN) != nullptr)
        SetDlgItemText(IDC_ISSN, m_strISSN);
}

// m_strISBN follows through the edit's change notification.
void CPBarCodeDlg::ShowISBNText(const CString& strISBN)
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_ISBN) != nullptr)
        SetDlgItemText(IDC_ISBN, strISBN);
}

// The texts of the book numbers, which the EAN-13 symbol carries.
void CPBarCodeDlg::ShowBookNumbers()
{
    // The ISSN text is the one the encoder stored, and the ISBN text is worked out from m_strData,
    // so this has to follow StoreSymbol. A plain EAN-13 type shows neither.
    if (m_nBarcodeType == BARCODE_TYPE_ISSN)
        ShowISSNText();
    if (m_nBarcodeType == BARCODE_TYPE_ISBN)
        ShowISBNText(MakeISBNText());
}

void CPBarCodeDlg::EnableOK(BOOL bEnable)
{
    if (CWnd* pOK = GetSafeHwnd() != nullptr ? GetDlgItem(IDOK) : nullptr)
        pOK->EnableWindow(bEnable);
}

void CPBarCodeDlg::PreparePreviewScroll()
{
    auto* pBar = static_cast<CScrollBar*>(GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEWSCROLL) : nullptr);
    const int nTotal = m_nModules[BARCODE_MODULES_TOTAL];
    // The symbol's total width in modules is compared with the preview's width in pixels. With 300
    // modules and a right edge of 201, 300 exceeds 200 and the range becomes 0 to 300 - 201 + 1 =
    // 100. The total comes from m_nModules, so an encoder must have stored its result first.
    if (nTotal > m_rcPreviewClient.right - 1) {
        if (pBar != nullptr) {
            pBar->ShowWindow(SW_SHOW);
            pBar->SetScrollRange(0, nTotal - m_rcPreviewClient.right + 1);
            pBar->SetScrollPos(0);
        }
    } else {
        if (pBar != nullptr)
            pBar->ShowWindow(SW_HIDE);
        // A symbol that fits is drawn from its start; an offset left from a wider one would shift
        // it.
        m_nScrollX = 0;
    }
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_rcPreview, TRUE);
}

void CPBarCodeDlg::HidePreviewScroll()
{
    if (CWnd* pBar = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEWSCROLL) : nullptr)
        pBar->ShowWindow(SW_HIDE);
    m_nScrollX = 0;
}

// ---------------------------------------------------------------------------------------------
// Building the barcode

void CPBarCodeDlg::BuildBarcodeItems(CGroupItem* pGroup, CDocument* /*pDoc*/)
{
    if (pGroup == nullptr)
        return;
    // The builder works on this dialog itself, not on a copy, so its changes to colours and
    // margins remain in the members after the call.
    CBarcodeItemBuilder builder(*this, *pGroup);
    builder.Build();
}

/*
 * Runs a modal dialog in which a colour is typed as four numbers or picked from a list, with a
 * swatch showing it. The handlers share m_Color: data exchange moves it to and from the edits,
 * typing and list choices replace it, and PaintSwatch draws it. m_bFilling keeps the dialog's own
 * writes to the edits from being taken for typing. DlgGetColor hands the dialog a copy, so Cancel
 * leaves the caller's colour unchanged.
 */
#include "outside/quillan2/cmykcolordlg.h"

#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/listbox.h"
#include "platform/ui/windc.h"

#include <iterator>

namespace {

// In the order C, M, Y, K, which OnLevelChanged relies on when it builds the colour from levels[0]
// to levels[3].
constexpr int kLevelIds[] = {IDC_CMYK_C, IDC_CMYK_M, IDC_CMYK_Y, IDC_CMYK_K};

const DLGITEMDEF kCmykItems[] = {
    {.nID = IDC_CMYK_C, .kind = DlgItemKind::Edit, .pszEnglish = "&Cyan:", .pszChinese = "青(&C):",
     .dwStyle = WS_TABSTOP, .cx = 40},
    {.nID = IDC_CMYK_M, .kind = DlgItemKind::Edit, .pszEnglish = "&Magenta:", .pszChinese = "品红(&M):",
     .dwStyle = WS_TABSTOP, .cx = 40},
    {.nID = IDC_CMYK_Y, .kind = DlgItemKind::Edit, .pszEnglish = "&Yellow:", .pszChinese = "黄(&Y):",
     .dwStyle = WS_TABSTOP, .cx = 40},
    {.nID = IDC_CMYK_K, .kind = DlgItemKind::Edit, .pszEnglish = "&Black:", .pszChinese = "黑(&K):",
     .dwStyle = WS_TABSTOP, .cx = 40},
    {.nID = IDC_CMYK_CUSTOM, .kind = DlgItemKind::ListBox, .pszEnglish = "C&ustom colours:",
     .pszChinese = "自定义颜色(&U):", .dwStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, .cx = 90,
     .cy = 48},
    {.nID = IDC_CMYK_SWATCH, .kind = DlgItemKind::Custom, .dwStyle = WS_BORDER, .cx = 90, .cy = 20},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kCmykTemplates[] = {
    {.nID = IDD_CMYKCOLOR, .pszEnglish = "Colour", .pszChinese = "颜色", .pItems = kCmykItems,
     .nItems = std::size(kCmykItems)},
};

CString ColorText(COLOR_ITEM c)
{
    CString text;
    text.Format("%u, %u, %u, %u", unsigned(c.C), unsigned(c.M), unsigned(c.Y), unsigned(c.K));
    return text;
}

} // namespace

void RegisterCmykColorTemplate()
{
    // The initialiser of a local static runs once, so every dialog's constructor can call this
    // function.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kCmykTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// The four edits share one handler, which reads all of them again whichever one changed.
BEGIN_MESSAGE_MAP(CCmykColorDlg, CDialog)
    ON_CONTROL(LBN_SELCHANGE, IDC_CMYK_CUSTOM, OnCustomChosen)
    ON_CONTROL(EN_CHANGE, IDC_CMYK_C, OnLevelChanged)
    ON_CONTROL(EN_CHANGE, IDC_CMYK_M, OnLevelChanged)
    ON_CONTROL(EN_CHANGE, IDC_CMYK_Y, OnLevelChanged)
    ON_CONTROL(EN_CHANGE, IDC_CMYK_K, OnLevelChanged)
END_MESSAGE_MAP()

CCmykColorDlg::CCmykColorDlg(COLOR_ITEM color, const CUSTOM_COLOR* pColors, CWnd* pParent)
    : CDialog(IDD_CMYKCOLOR, pParent), m_Color(color), m_pColors(pColors)
{
    // The template has to be registered before DoModal looks it up by its id.
    RegisterCmykColorTemplate();
}

void CCmykColorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CMYK_C, m_Color.C);
    DDX_Text(pDX, IDC_CMYK_M, m_Color.M);
    DDX_Text(pDX, IDC_CMYK_Y, m_Color.Y);
    DDX_Text(pDX, IDC_CMYK_K, m_Color.K);
}

BOOL CCmykColorDlg::OnInitDialog()
{
    // The base class runs DoDataExchange, which writes the edits one after another; their change
    // notices must not reach m_Color.
    m_bFilling = TRUE;
    CDialog::OnInitDialog();
    m_bFilling = FALSE;
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_CMYK_CUSTOM));
    if (pList != nullptr && m_pColors != nullptr) {
        // Both limits are needed: a count above CUSTOMCOLOR_MAX must not read past the array. Rows
        // are added in table order, so a row's index is its colour's index.
        for (int i = 0; i < m_pColors->nCount && i < CUSTOMCOLOR_MAX; ++i)
            pList->AddString(ColorText(m_pColors->colors[i]));
    }
    if (pList != nullptr)
        pList->EnableWindow(pList->GetCount() > 0);
    return TRUE;
}

void CCmykColorDlg::OnCustomChosen()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_CMYK_CUSTOM));
    const int nIndex = pList != nullptr ? pList->GetCurSel() : -1;
    if (m_pColors == nullptr || nIndex < 0 || nIndex >= m_pColors->nCount)
        return;
    m_Color = m_pColors->colors[nIndex];
    // Without the flag a notice after the first edit would mix new and old levels into m_Color.
    // Going from 0, 0, 0, 255 to 255, 0, 0, 0, it would become 255, 0, 0, 255, and the black edit
    // would then be given 255 again.
    m_bFilling = TRUE;
    UpdateData(FALSE);
    m_bFilling = FALSE;
    // Painted here because OnLevelChanged returned early while the flag was set.
    PaintSwatch();
}

void CCmykColorDlg::OnLevelChanged()
{
    if (m_bFilling)
        return;
    // A level that does not read yet leaves the swatch as it was; OK reports it.
    BYTE levels[4] = {};
    // The levels are gathered locally, so m_Color changes only when all four are valid: with 300
    // or nothing in one edit it stays whole.
    for (size_t i = 0; i < std::size(kLevelIds); ++i) {
        BOOL bRead = FALSE;
        const UINT n = GetDlgItemInt(kLevelIds[i], &bRead, FALSE);
        if (!bRead || n > 255)
            return;
        levels[i] = BYTE(n);
    }
    m_Color = COLOR_ITEM{levels[0], levels[1], levels[2], levels[3]};
    PaintSwatch();
}

void CCmykColorDlg::OnPaint()
{
    {
        // Constructing and destroying the paint DC marks the dialog's area as painted; without it
        // the system would keep sending paint messages.
        CPaintDC dc(this);
    }
    PaintSwatch();
}

void CCmykColorDlg::PaintSwatch()
{
    CWnd* pSwatch = GetDlgItem(IDC_CMYK_SWATCH);
    if (pSwatch == nullptr)
        return;
    // The swatch is a child window, so it is filled through its own client DC, not the dialog's.
    CClientDC dc(pSwatch);
    CRect rc;
    pSwatch->GetClientRect(&rc);
    CBrush brush(CMYKtoRGB(m_Color));
    dc.FillRect(&rc, &brush);
}

int DlgGetColor(COLOR_ITEM* pColor, CWnd* pDlg, const CUSTOM_COLOR* pColors)
{
    if (pColor == nullptr)
        return 0;
    CCmykColorDlg dialog(*pColor, pColors, pDlg);
    if (dialog.DoModal() != IDOK)
        return 0;
    *pColor = dialog.m_Color;
    return 1;
}

/*
 * Lets the user edit a shade in a modal dialog and hands the result back only on OK. DlgGetShade
 * copies the caller's shade into the dialog, whose m_Shade is the working state: a chosen kind or
 * colour goes into it at once, while the two parameters stay text in their fields until OnOK reads
 * them. List positions and shade kinds are separate numberings, joined by a pair of conversion
 * functions. The preview is drawn by the shade's own fill routine, so it follows the same path as
 * real output.
 */
#include "outside/quillan2/shadedlg.h"

#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/dlgcontrols.h"
#include "outside/quillan2/ownerbutton.h"
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/windc.h"

#include <iterator>

namespace {

// List entries after the patterns: the three gradients, then solid.
constexpr int kGradientEntries = 3;
// Positions run 0 for none, 1-32 for patterns, 33-35 for gradients and 36 for solid. Position 33
// is the first gradient, whereas kind 33 (SHADEKIND_SOLID) is solid, so the two must not be mixed.
constexpr int kFirstGradientIndex = SHADEKIND_PATTERNS + 1;
constexpr int kSolidIndex = kFirstGradientIndex + kGradientEntries;
constexpr int kParamTextMax = 11;

const DLGITEMDEF kShadeItems[] = {
    {.nID = IDC_SHADE_KIND, .kind = DlgItemKind::ComboBox, .pszEnglish = "&Kind:", .pszChinese = "底纹类型(&K):",
     .dwStyle = WS_VSCROLL | WS_TABSTOP, .cx = 100, .cy = 120},
    {.nID = IDC_SHADE_COLOR1, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "&First colour",
     .pszChinese = "第一颜色(&F)", .dwStyle = WS_TABSTOP, .cx = 100, .cy = 14},
    {.nID = IDC_SHADE_COLOR2, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "&Second colour",
     .pszChinese = "第二颜色(&S)", .dwStyle = WS_TABSTOP, .cx = 100, .cy = 14},
    {.nID = IDC_SHADE_PARAM1, .kind = DlgItemKind::Edit, .pszEnglish = "Parameter &1:", .pszChinese = "参数&1:",
     .dwStyle = WS_TABSTOP, .cx = 50},
    {.nID = IDC_SHADE_PARAM2, .kind = DlgItemKind::Edit, .pszEnglish = "Parameter &2:", .pszChinese = "参数&2:",
     .dwStyle = WS_TABSTOP, .cx = 50},
    {.nID = IDC_SHADE_PREVIEW, .kind = DlgItemKind::Custom, .dwStyle = WS_BORDER, .cx = 100, .cy = 40},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kShadeTemplates[] = {
    {.nID = IDD_SHADECHOICE, .pszEnglish = "Shade", .pszChinese = "底纹", .pItems = kShadeItems,
     .nItems = std::size(kShadeItems)},
};

// The branches must follow the same order as ShadeKindOfListIndex, or an entry would set a
// different kind from the one it names.
CString KindText(int nIndex)
{
    CString text;
    if (nIndex == 0)
        text = platform::ui::TemplateText("None", "无底纹");
    else if (nIndex <= SHADEKIND_PATTERNS)
        text.Format("%s %d", platform::ui::TemplateText("Pattern", "网纹").c_str(), nIndex);
    else if (nIndex == kFirstGradientIndex)
        text = platform::ui::TemplateText("Gradient across", "横向渐变");
    else if (nIndex == kFirstGradientIndex + 1)
        text = platform::ui::TemplateText("Gradient down", "纵向渐变");
    else if (nIndex == kFirstGradientIndex + 2)
        text = platform::ui::TemplateText("Radial gradient", "放射渐变");
    else
        text = platform::ui::TemplateText("Solid", "实底");
    return text;
}

} // namespace

void RegisterShadeChoiceTemplate()
{
    // The static's initialiser runs on the first call only, so every dialog constructed may call
    // this.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kShadeTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

int ShadeKindOfListIndex(int nIndex)
{
    if (nIndex >= 0 && nIndex <= SHADEKIND_PATTERNS)
        return nIndex;
    // Position 34 gives 0x100 + (34 - 33) = 0x101, the gradient along y.
    if (nIndex >= kFirstGradientIndex && nIndex < kSolidIndex)
        return SHADEKIND_FIRSTGRADIENT + (nIndex - kFirstGradientIndex);
    return SHADEKIND_SOLID;
}

int ShadeListIndexOfKind(int nKind)
{
    if (nKind >= 0 && nKind <= SHADEKIND_PATTERNS)
        return nKind;
    if (IsGradientShadeKind(nKind))
        return kFirstGradientIndex + (nKind - SHADEKIND_FIRSTGRADIENT);
    // Kind 33 lands here, and so does a kind such as 200 that neither the patterns nor the
    // gradients use: both show as position 36.
    return kSolidIndex;
}

BEGIN_MESSAGE_MAP(CShadeChoiceDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_SHADE_KIND, OnKindChosen)
    ON_CONTROL(BN_CLICKED, IDC_SHADE_COLOR1, OnColor1)
    ON_CONTROL(BN_CLICKED, IDC_SHADE_COLOR2, OnColor2)
END_MESSAGE_MAP()

CShadeChoiceDlg::CShadeChoiceDlg(const SHADETYPE& shade, const CUSTOM_COLOR* pColors, int bKinds, int bParams,
                                 int bColors, CWnd* pParent)
    : CDialog(IDD_SHADECHOICE, pParent), m_Shade(shade), m_pColors(pColors), m_bKinds(bKinds), m_bParams(bParams),
      m_bColors(bColors)
{
    // The base class has only been given the template's id, so the template is registered here,
    // before DoModal can need it.
    RegisterShadeChoiceTemplate();
}

BOOL CShadeChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SHADE_KIND))) {
        // An entry's position is its only link to a kind, so the entries go in by ascending index
        // and the list must stay unsorted.
        for (int i = 0; i <= kSolidIndex; ++i)
            pList->AddString(KindText(i));
        pList->SetCurSel(ShadeListIndexOfKind(ShadeKind(m_Shade)));
        pList->EnableWindow(m_bKinds != 0);
    }
    LONG lParam1 = 0;
    LONG lParam2 = 0;
    m_Shade.GetParams(&lParam1, &lParam2);
    // The cast keeps the bits of a negative parameter, and TRUE has them read as signed: -5 is
    // shown as -5.
    SetDlgItemInt(IDC_SHADE_PARAM1, UINT(lParam1), TRUE);
    SetDlgItemInt(IDC_SHADE_PARAM2, UINT(lParam2), TRUE);
    for (int nID : {IDC_SHADE_PARAM1, IDC_SHADE_PARAM2}) {
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(m_bParams != 0);
    }
    for (int nID : {IDC_SHADE_COLOR1, IDC_SHADE_COLOR2}) {
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(m_bColors != 0);
    }
    return TRUE;
}

void CShadeChoiceDlg::OnKindChosen()
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SHADE_KIND));
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    // The kind is the low bits of the type word; the flags above them stay.
    const int nKind = ShadeKindOfListIndex(pList->GetCurSel());
    // With type 0x0205 and position 34 chosen, 0x0200 is kept and 0x0101 put in, giving 0x0301.
    m_Shade.SetType(WORD((m_Shade.GetType() & ~SHADEKIND_MASK) | (nKind & SHADEKIND_MASK)));
    m_Shade.FreeCache();
    PaintPreview();
}

// The colour is a reference into m_Shade, so assigning it changes the shade itself.
void CShadeChoiceDlg::ChooseColor(int nID, COLOR_ITEM& color)
{
    // The colour dialog works on a copy, so cancelling it leaves the shade as it was.
    COLOR_ITEM chosen = color;
    if (!DlgGetColor(&chosen, this, m_pColors))
        return;
    color = chosen;
    m_Shade.FreeCache();
    // The button shows its new colour when OnDrawItem next runs; the preview is redrawn directly.
    if (CWnd* p = GetDlgItem(nID))
        p->Invalidate();
    PaintPreview();
}

void CShadeChoiceDlg::OnColor1()
{
    ChooseColor(IDC_SHADE_COLOR1, m_Shade.m_Color1);
}

void CShadeChoiceDlg::OnColor2()
{
    ChooseColor(IDC_SHADE_COLOR2, m_Shade.m_Color2);
}

void CShadeChoiceDlg::OnOK()
{
    BOOL bRead1 = FALSE;
    BOOL bRead2 = FALSE;
    const int n1 = int(GetDlgItemInt(IDC_SHADE_PARAM1, &bRead1, TRUE));
    const int n2 = int(GetDlgItemInt(IDC_SHADE_PARAM2, &bRead2, TRUE));
    // A parameter that is not a number is reported on its field, which keeps the focus.
    if (m_bParams && (!bRead1 || !bRead2)) {
        // When both fields are unreadable, the first is the one reported.
        SendErrorMessage(this, bRead1 ? IDC_SHADE_PARAM2 : IDC_SHADE_PARAM1);
        return;
    }
    // When parameters are not offered, the shade keeps its own and the fields' text is ignored.
    if (m_bParams)
        m_Shade.SetParams(n1, n2);
    EndDialog(IDOK);
}

void CShadeChoiceDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Only the two colour buttons are drawn here; everything else goes to the base class.
    if ((nIDCtl != IDC_SHADE_COLOR1 && nIDCtl != IDC_SHADE_COLOR2) || lpDrawItemStruct == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    const COLOR_ITEM color = nIDCtl == IDC_SHADE_COLOR1 ? m_Shade.m_Color1 : m_Shade.m_Color2;
    CString strCaption;
    GetDlgItemText(nIDCtl, strCaption);
    DrawOwnerButton(this, nIDCtl, CMYKtoRGB(color), strCaption, (lpDrawItemStruct->itemState & ODS_SELECTED) == 0,
                    m_pColors != nullptr ? m_pColors->hPalette : nullptr);
}

void CShadeChoiceDlg::OnPaint()
{
    {
        // Constructing and destroying the paint DC validates the dialog's update region, without
        // which WM_PAINT would keep coming. The block ends it before the preview is drawn through
        // a DC of its own.
        CPaintDC dc(this);
    }
    PaintPreview();
}

void CShadeChoiceDlg::PaintPreview()
{
    CWnd* pArea = GetDlgItem(IDC_SHADE_PREVIEW);
    if (pArea == nullptr)
        return;
    CClientDC dc(pArea);
    CRect rc;
    pArea->GetClientRect(&rc);
    CBrush white(RGB(255, 255, 255));
    // The white ground is needed because patterns leave their gaps undrawn and kind 0 draws
    // nothing, so "none" shows as plain white.
    dc.FillRect(&rc, &white);
    // The corners go round the edge in turn; swapping two neighbours would make the polygon cross
    // itself.
    const POINT corners[] = {{rc.left, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}, {rc.right, rc.top}};
    // Rotation and skew are zero, so a pattern takes the unturned route, which may store its
    // bitmap in m_Shade's cache.
    m_Shade.PolyGradShade(dc.GetSafeHdc(), &rc, corners, int(std::size(corners)), 0, 0, nullptr, nullptr, nullptr);
}

// The colour table is kept by pointer, not copied, so it must stay valid until the dialog closes.
// A null shade returns IDCANCEL without showing anything.
int DlgGetShade(SHADETYPE* pShade, CWnd* pDlg, const CUSTOM_COLOR* pColors, int bKinds, int bParams, int bColors)
{
    if (pShade == nullptr)
        return IDCANCEL;
    CShadeChoiceDlg dialog(*pShade, pColors, bKinds, bParams, bColors, pDlg);
    const int nResult = int(dialog.DoModal());
    if (nResult == IDOK)
        SHADETYPE::ShadeCopy(pShade, &dialog.m_Shade);
    return nResult;
}

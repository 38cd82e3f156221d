#include "textengine/display/fontattrdlg.h"

#include "outside/quillan2/dlgcontrols.h"
#include "outside/quillan2/measuretext.h"
#include "outside/quillan2/shadedlg.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/fontdlgresources.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"
#include "textengine/include/fontdialogs.h"
#include "textengine/include/globalenv.h"

namespace {

constexpr int kEdgeTextMax = 12;
constexpr LONG kEdgeMax = 2048;
// The fancy-border line of a character frame.
constexpr BYTE kFancyKind = 3;
constexpr BYTE kCharBorderKind = 4;
constexpr BYTE kFancyWidth = 42;
constexpr WORD kCharBorderBit = 0x8000;
constexpr WORD kFirstFancyPattern = 2;
// What a character border's pattern word adds to the character code chosen.
constexpr WORD kCharBorderOffset = 0xA380;
// DlgGetShade's offers for a character's own shade.
constexpr int kAttShadeKinds = 0;
constexpr int kAttShadeParams = 1;
constexpr int kAttShadeColors = 0;

} // namespace

CFontAttrDlg::CFontAttrDlg(CWnd* pParentWnd) : CDialog(IDD_FONTATT, pParentWnd) {}

CFontAttrDlg::~CFontAttrDlg() = default;

const GLOBALENV& CFontAttrDlg::Env() const
{
    return ConversionEnv(m_pEnv);
}

BOOL CFontAttrDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const GLOBALENV& env = Env();
    CString text;
    env.LineToUnit(m_Font.GetEdgeDistance(), text, env.GetUnit(MSR_LENGTH), GLOBALENV_SECOND);
    SetDlgItemText(IDC_ATT_EDGEDISTANCE, text);
    env.m_Msr.GetsMsrStr(text, MSR_LENGTH);
    SetDlgItemText(IDC_ATT_UNITNAME, text);
    // A FONT's line style and shade serve either the added line and background box or the
    // character's own frame and shade: this dialog edits the latter, so the former go.
    if (m_Font.m_SimpleFont.GetAddLineFlag())
        SetAsDefaultStroke(&m_Font);
    if (m_Font.m_SimpleFont.GetBoxFlag())
        SetAsDefaultBkShade(&m_Font);
    // No control takes the focus by default.
    return FALSE;
}

LINESTYLE CFontAttrDlg::FancyStyle() const
{
    LINESTYLE style;
    style.SetKind(kFancyKind);
    style.SetWidth(kFancyWidth);
    style.SetPattern(m_Font.m_Line.GetPattern());
    if ((style.GetPattern() & kCharBorderBit) != 0)
        style.SetKind(kCharBorderKind);
    else if (style.GetPattern() < kFirstFancyPattern)
        style.SetPattern(kFirstFancyPattern);
    return style;
}

BOOL CFontAttrDlg::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    LINESTYLE style = FancyStyle();
    switch (LOWORD(wParam)) {
    case IDOK:
        OnAccept();
        break;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        break;
    case IDC_ATT_FANCY:
        OnFancy(style);
        break;
    case IDC_ATT_SHADE:
        OnShade();
        break;
    default:
        break;
    }
    return TRUE;
}

void CFontAttrDlg::OnAccept()
{
    CString text;
    GetDlgItemText(IDC_ATT_EDGEDISTANCE, text);
    text = text.Left(kEdgeTextMax);
    const GLOBALENV& env = Env();
    LONG lLines = 0;
    if (!CheckItemString(text) || !env.UnitToLine(text, &lLines, env.GetUnit(MSR_LENGTH)) || lLines < 0 ||
        lLines > kEdgeMax) {
        SendErrorMessage(this, IDC_ATT_EDGEDISTANCE);
        return;
    }
    m_Font.SetEdgeDistance(WORD(lLines));
    EndDialog(IDOK);
}

void CFontAttrDlg::OnFancy(LINESTYLE& style)
{
    // The font dialog refuses to open while the fancy-border dialog works for this one.
    CDialogGlobals& globals = DialogGlobals();
    globals.m_bFancyFromAttr = TRUE;
    const int nResult = RunFancyDialog(style);
    globals.m_bFancyFromAttr = FALSE;
    if (nResult != IDCANCEL)
        TakeFancyStyle(style);
}

int CFontAttrDlg::RunFancyDialog(LINESTYLE& style)
{
    return DlgGetFancy(&style, GetSafeHwnd(), nullptr, nullptr, nullptr, 0);
}

void CFontAttrDlg::TakeFancyStyle(const LINESTYLE& style)
{
    LINESTYLE& line = m_Font.m_Line;
    line.CopyKind(style);
    if (line.GetKind() == kCharBorderKind && (line.GetPattern() & kCharBorderBit) == 0)
        line.SetPattern(WORD(line.GetPattern() + kCharBorderOffset));
}

void CFontAttrDlg::OnShade()
{
    // A copy never owns the record's cached drawing object.
    SHADETYPE shade = m_Font.m_Shade;
    if (DlgGetShade(&shade, this, DialogGlobals().m_pCustomColors, kAttShadeKinds, kAttShadeParams, kAttShadeColors) !=
        IDCANCEL)
        m_Font.m_Shade = shade;
}

int DlgGetFontAttr(HWND hParent, FONT* pFont, GLOBALENV* pEnv, CUSTOM_COLOR* pColors, int nReserved)
{
    RegisterFontDialogTemplates();
    DialogGlobals().m_pCustomColors = pColors;
    CFontAttrDlg dlg(CWnd::FromHandle(hParent));
    dlg.m_pEnv = pEnv;
    dlg.m_nReserved = nReserved;
    return RunOnFontCopy(dlg, pFont);
}

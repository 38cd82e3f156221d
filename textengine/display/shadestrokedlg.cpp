/*
 * Lets a user change a font's added line and its background box from one small dialog. The dialog
 * works on its own copy of the FONT, and both sub-dialogs edit that copy, so their changes add up.
 * OK writes the copy back to the caller's font, while Cancel drops it together with whatever the
 * sub-dialogs changed. The two resets at the end need no dialog and write default values straight
 * into a font.
 */
#include "textengine/display/shadestrokedlg.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"

#include <iterator>

namespace {

const DLGITEMDEF kShadeStrokeItems[] = {
    {.nID = IDC_SHADESTROKE_ADDLINE, .kind = DlgItemKind::PushButton, .pszEnglish = "&Line...",
     .pszChinese = "&L 划线", .dwStyle = WS_TABSTOP, .x = 10, .y = 10, .cx = 80, .cy = 14},
    {.nID = IDC_SHADESTROKE_BOXSHADE, .kind = DlgItemKind::PushButton, .pszEnglish = "Box and &shade...",
     .pszChinese = "&S边框和底纹", .dwStyle = WS_TABSTOP, .x = 10, .y = 30, .cx = 80, .cy = 14},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .dwStyle = WS_TABSTOP, .x = 130, .y = 10,
     .cx = 50, .cy = 14},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .dwStyle = WS_TABSTOP, .x = 130,
     .y = 30, .cx = 50, .cy = 14},
};

const DLGTEMPLATEDEF kShadeStrokeTemplates[] = {
    {.nID = IDD_SHADEANDSTROKE, .pszEnglish = "Shade and Line", .pszChinese = "底纹与划线",
     .pItems = kShadeStrokeItems, .nItems = std::size(kShadeStrokeItems), .cx = 192, .cy = 52},
};

} // namespace

void RegisterShadeStrokeTemplate()
{
    // The initialiser of a local static runs once per process, so making the dialog again does not
    // register the template a second time.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kShadeStrokeTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

CShadeStrokeDlg::CShadeStrokeDlg(const FONT& font, GLOBALENV* pEnv, int nReserved, CWnd* pParent)
    : CDialog(IDD_SHADEANDSTROKE, pParent), m_Font(font), m_pEnv(pEnv), m_nReserved(nReserved)
{
    // The template has to be known before DoModal looks up its id.
    RegisterShadeStrokeTemplate();
}

BOOL CShadeStrokeDlg::OnInitDialog()
{
    return FALSE;
}

BOOL CShadeStrokeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (LOWORD(wParam)) {
    case IDC_SHADESTROKE_ADDLINE: OnAddLine(); break;
    case IDC_SHADESTROKE_BOXSHADE: OnBoxShade(); break;
    case IDOK: OnAccept(); break;
    case IDCANCEL: EndDialog(IDCANCEL); break;
    default: break;
    }
    // Ids the switch does not know count as handled too.
    return TRUE;
}

void CShadeStrokeDlg::OnAddLine()
{
    DlgGetAddLine(&m_Font, this);
}

void CShadeStrokeDlg::OnBoxShade()
{
    // A box that is off opens the shade dialog without a shade; cancelled or still off, the
    // shade keeps the type word it had.
    const WORD wKeptType = m_Font.m_Shade.GetType();
    // Read before the sub-dialog runs, as that may turn the box on. With the box off and type 5,
    // the dialog is given type 0; if the box is still off afterwards, 5 comes back, and if it is
    // now on, the type chosen there stays.
    const BOOL bBoxWasOn = m_Font.m_SimpleFont.GetBoxFlag();
    if (!bBoxWasOn)
        m_Font.m_Shade.SetType(0);
    DlgGetAddShade(&m_Font, this);
    if (!bBoxWasOn && !m_Font.m_SimpleFont.GetBoxFlag())
        m_Font.m_Shade.SetType(wKeptType);
}

void CShadeStrokeDlg::OnAccept()
{
    // With the added line on, the line style serves the added line, not a character frame.
    if (m_Font.m_SimpleFont.GetAddLineFlag())
        m_Font.m_Line.SetPattern(0);
    EndDialog(IDOK);
}

int DlgGetFontShadeAndStroke(HWND hParent, FONT* pFont, GLOBALENV* pEnv, CUSTOM_COLOR* pColors, int nReserved)
{
    if (pFont == nullptr)
        return IDCANCEL;
    SetpColor(pColors);
    CShadeStrokeDlg dialog(*pFont, pEnv, nReserved, CWnd::FromHandle(hParent));
    const int nResult = int(dialog.DoModal());
    // The caller's font is written here and nowhere earlier, so a cancelled dialog leaves it as it
    // was.
    if (nResult == IDOK)
        *pFont = dialog.m_Font;
    return nResult;
}

void SetAsDefaultBkShade(FONT* pFont)
{
    if (pFont == nullptr)
        return;
    SIMPLEFONT& sf = pFont->m_SimpleFont;
    sf.SetBoxFlag(FALSE);
    sf.SetBoxSquare(TRUE);
    sf.SetBoxLine(TRUE);
    sf.SetBoxCloseAtSplit(TRUE);
    sf.SetBoxAngle(0);
    SHADETYPE& shade = pFont->m_Shade;
    shade.SetType(0);
    shade.SetExtra(0);
    shade.SetParams(SHADEPARAM_DEFAULT, SHADEPARAM_DEFAULT);
    shade.m_wLevel = 0;
    const COLOR_ITEM black;
    shade.SetColor1(black);
    shade.SetColor2(black);
}

void SetAsDefaultStroke(FONT* pFont)
{
    if (pFont == nullptr)
        return;
    // Clearing the flag turns the line off; the style is reset as well, so that an old width, gap
    // or offset does not return when the flag is set again.
    pFont->m_SimpleFont.SetAddLineFlag(FALSE);
    LINESTYLE& line = pFont->m_Line;
    line.SetKind(ADDLINE_DEFAULTKIND);
    line.SetWidth(ADDLINE_DEFAULTWIDTH);
    line.SetPosition(0);
    line.SetDoubleGap(ADDLINE_DEFAULTGAP);
    line.SetExtraWord(0);
    line.SetOffset(0);
}

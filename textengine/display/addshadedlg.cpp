/*
 * Runs a modal dialog that edits the shade, box shape, corner angle and border line of a FONT,
 * with a live preview. DlgGetAddShade copies the font's settings into the dialog, runs it, and
 * writes them back only after OK, so Cancel leaves the font as it was. While the dialog is open,
 * the click and edit handlers change its members and invalidate the preview rectangle, and the
 * next paint draws from those members. The typed angle is kept apart from the accepted one: the
 * preview follows the typing, while the accepted value is taken when the edit loses focus and
 * again in the data exchange.
 */
#include "textengine/display/addshadedlg.h"

#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/shadedlg.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/edit.h"
#include "platform/ui/windc.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/linecolorbutton.h"
#include "textengine/display/roundbox.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"

#include <cstdlib>
#include <iterator>

namespace {

// The angle edit takes two characters.
constexpr int kAngleChars = 2;
// Serves both as the multiplier when the typed digits are read and as the number base of the spin
// control, so the two agree on how the edit's text is read.
constexpr int kAngleBase = 10;
// The preview: the box inset by an eighth, raised by a twentieth of its height.
constexpr int kPreviewInset = 8;
constexpr int kPreviewRaise = 20;
// Size of the point array on PaintPreview's stack, also handed to MakeRoundBoxPolyDeg as its
// limit. The plain rectangle needs four entries of it.
constexpr int kPreviewMaxPoints = 64;
constexpr int kPreviewPenWidth = 2;
// The swatch of the border colour button.
constexpr int kBorderSwatchWidth = 10;
constexpr int kBorderSwatchGap = 3;
// DlgGetShade's offer: the kinds and the colours, not the parameters.
constexpr int kShadeKinds = 1;
constexpr int kShadeParams = 0;
constexpr int kShadeColors = 1;

// The order of the items matters: WS_GROUP on the first radio button of a pair opens its group,
// and WS_GROUP on a later control ends it. DDX_Radio and the arrow keys rely on these bounds.
// UDS_SETBUDDYINT makes the spin write its position into the angle edit as text.
const DLGITEMDEF kAddShadeItems[] = {
    {.kind = DlgItemKind::Static, .dwStyle = SS_ETCHEDFRAME, .x = 7, .y = 7, .cx = 185, .cy = 62},
    {.nID = IDC_ADDSHADE_PREVIEW, .kind = DlgItemKind::Static, .x = 12, .y = 11, .cx = 175, .cy = 54},
    {.nID = IDC_ADDSHADE_SHADEON, .kind = DlgItemKind::CheckBox, .pszEnglish = "&Shade", .pszChinese = "&S带通字底纹",
     .dwStyle = WS_TABSTOP, .x = 9, .y = 77, .cx = 90, .cy = 10},
    {.nID = IDC_ADDSHADE_SHADEKIND, .kind = DlgItemKind::PushButton, .pszEnglish = "Shade &kind...",
     .pszChinese = "&L底纹类型", .dwStyle = WS_TABSTOP, .x = 112, .y = 74, .cx = 80, .cy = 14},
    {.nID = IDC_ADDSHADE_BOXGROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Box", .pszChinese = "边框", .x = 7,
     .y = 93, .cx = 185, .cy = 40},
    {.nID = IDC_ADDSHADE_RECTANGLE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Rectangle",
     .pszChinese = "&K矩形", .dwStyle = WS_GROUP | WS_TABSTOP, .x = 14, .y = 104, .cx = 60, .cy = 10},
    {.nID = IDC_ADDSHADE_ROUNDED, .kind = DlgItemKind::RadioButton, .pszEnglish = "Rounded",
     .pszChinese = "&R圆角矩形", .x = 90, .y = 104, .cx = 70, .cy = 10},
    {.nID = IDC_ADDSHADE_ANGLELABEL, .kind = DlgItemKind::Static, .pszEnglish = "Corner angle (0-90):",
     .pszChinese = "圆角的角度(0-90):", .x = 14, .y = 119, .cx = 76, .cy = 9},
    {.nID = IDC_ADDSHADE_ANGLE, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | WS_GROUP, .x = 92, .y = 117,
     .cx = 26, .cy = 12},
    {.nID = IDC_ADDSHADE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS, .x = 118,
     .y = 117, .cx = 10, .cy = 12},
    {.nID = IDC_ADDSHADE_DEGREES, .kind = DlgItemKind::Static, .pszEnglish = "degrees", .pszChinese = "度",
     .x = 132, .y = 119, .cx = 30, .cy = 9},
    {.nID = IDC_ADDSHADE_LINEGROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Border line",
     .pszChinese = "边框线型", .x = 7, .y = 137, .cx = 110, .cy = 27},
    {.nID = IDC_ADDSHADE_NOLINE, .kind = DlgItemKind::RadioButton, .pszEnglish = "None", .pszChinese = "空线",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 14, .y = 148, .cx = 40, .cy = 10},
    {.nID = IDC_ADDSHADE_SINGLELINE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Singl&e",
     .pszChinese = "&E单线", .x = 60, .y = 148, .cx = 50, .cy = 10},
    {.nID = IDC_ADDSHADE_LINECOLOR, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "Border colour",
     .pszChinese = "边框颜色", .dwStyle = WS_TABSTOP | WS_GROUP, .x = 122, .y = 143, .cx = 70, .cy = 16},
    {.nID = IDC_ADDSHADE_CLOSEATSPLIT, .kind = DlgItemKind::CheckBox, .pszEnglish = "Close at line &breaks",
     .pszChinese = "&F拆行处封口", .dwStyle = WS_TABSTOP | WS_GROUP, .x = 9, .y = 170, .cx = 90, .cy = 10},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "OK", .dwStyle = WS_TABSTOP,
     .x = 104, .y = 167, .cx = 42, .cy = 14},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .dwStyle = WS_TABSTOP, .x = 150, .y = 167, .cx = 42, .cy = 14},
};

const DLGTEMPLATEDEF kAddShadeTemplates[] = {
    {.nID = IDD_ADDSHADE, .pszEnglish = "Background Shade", .pszChinese = "通字底纹", .pItems = kAddShadeItems,
     .nItems = std::size(kAddShadeItems), .cx = 199, .cy = 187},
};

// The controls that have a meaning only for a rounded box; EnableAngle switches them together.
const int kAngleControls[] = {IDC_ADDSHADE_ANGLELABEL, IDC_ADDSHADE_DEGREES, IDC_ADDSHADE_ANGLE, IDC_ADDSHADE_SPIN};

// An unsigned decimal number of at most the box angle: the typed angle; -1 otherwise.
int ReadTypedAngle(const CString& text)
{
    // An empty text skips the loop and gives 0, so clearing the edit is not an error. For "45" the
    // value goes 0, 4, 45.
    int nValue = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        nValue = nValue * kAngleBase + (c - '0');
        // Tested after each digit, so a long run of digits is refused before the value can
        // overflow. A sign or a blank is already refused by the digit test.
        if (nValue > BOXANGLE_MAX)
            return -1;
    }
    return nValue;
}

const CUSTOM_COLOR* CustomColors()
{
    return DialogGlobals().m_pCustomColors;
}

} // namespace

void RegisterAddShadeTemplate()
{
    // The initialiser of a local static runs once, on the first call, so further dialogs do not
    // register the template again.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kAddShadeTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

BEGIN_MESSAGE_MAP(CAddShadeDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_ADDSHADE_SHADEON, OnShadeOn)
    ON_CONTROL(BN_CLICKED, IDC_ADDSHADE_SHADEKIND, OnShadeKind)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ADDSHADE_RECTANGLE, IDC_ADDSHADE_ROUNDED, OnBoxKind)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ADDSHADE_NOLINE, IDC_ADDSHADE_SINGLELINE, OnLineKind)
    ON_CONTROL(BN_CLICKED, IDC_ADDSHADE_LINECOLOR, OnLineColor)
    ON_CONTROL(EN_CHANGE, IDC_ADDSHADE_ANGLE, OnAngleChange)
    ON_CONTROL(EN_KILLFOCUS, IDC_ADDSHADE_ANGLE, OnAngleKillFocus)
END_MESSAGE_MAP()

CAddShadeDlg::CAddShadeDlg(CWnd* pParent) : CDialog(IDD_ADDSHADE, pParent)
{
    // Done in the constructor so that the template is known before DoModal can be called.
    RegisterAddShadeTemplate();
}

void CAddShadeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADDSHADE_SPIN, m_Spin);
    DDX_Check(pDX, IDC_ADDSHADE_SHADEON, m_bShadeOn);
    DDX_Check(pDX, IDC_ADDSHADE_CLOSEATSPLIT, m_bCloseAtSplit);
    // The exchange works on an int, while the member is a WORD. On the way back DDV_MinMaxInt
    // throws when the value is out of range, so m_wAngle keeps its old value and the dialog stays
    // open.
    int nAngle = m_wAngle;
    DDX_Text(pDX, IDC_ADDSHADE_ANGLE, nAngle);
    DDV_MinMaxInt(pDX, nAngle, 0, BOXANGLE_MAX);
    m_wAngle = WORD(nAngle);
    // The radio members are zero-based indexes within their groups: 0 is the rectangle or no line,
    // 1 the rounded box or the single line. They therefore double as flags in the rest of the
    // class.
    DDX_Radio(pDX, IDC_ADDSHADE_RECTANGLE, m_nRounded);
    DDX_Radio(pDX, IDC_ADDSHADE_NOLINE, m_nLine);
}

BOOL CAddShadeDlg::OnInitDialog()
{
    // Must come first: the base class runs DoDataExchange, which attaches m_Spin to its control
    // and fills the others. The spin calls below need that window.
    CDialog::OnInitDialog();
    m_Spin.SetBuddy(GetDlgItem(IDC_ADDSHADE_ANGLE));
    m_Spin.SetBase(kAngleBase);
    m_Spin.SetRange(0, BOXANGLE_MAX);
    m_Spin.SetPos(m_wAngle);
    EnableItem(IDC_ADDSHADE_SHADEKIND, m_bShadeOn);
    // The static control only marks where the preview goes. It is hidden, and its rectangle,
    // converted from screen to client coordinates, becomes the area the dialog paints itself.
    if (CWnd* pMark = GetDlgItem(IDC_ADDSHADE_PREVIEW)) {
        pMark->ShowWindow(SW_HIDE);
        pMark->GetWindowRect(&m_rcPreview);
        ScreenToClient(&m_rcPreview);
    }
    if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_ADDSHADE_ANGLE)))
        pEdit->LimitText(kAngleChars);
    EnableItem(IDC_ADDSHADE_LINECOLOR, m_nLine);
    EnableAngle();
    RepaintPreview();
    return TRUE;
}

void CAddShadeDlg::EnableItem(int nID, BOOL bEnable)
{
    if (CWnd* p = GetDlgItem(nID))
        p->EnableWindow(bEnable);
}

void CAddShadeDlg::EnableAngle()
{
    for (int nID : kAngleControls)
        EnableItem(nID, m_nRounded);
}

void CAddShadeDlg::RepaintPreview()
{
    // No background erase is asked for, since PaintPreview fills the whole rectangle with white
    // first; this avoids flicker.
    InvalidateRect(&m_rcPreview, FALSE);
}

void CAddShadeDlg::OnShadeOn()
{
    // Toggles the member instead of reading the check box. The two stay in step because the data
    // exchange set the box from the same member at the start.
    m_bShadeOn = !m_bShadeOn;
    EnableItem(IDC_ADDSHADE_SHADEKIND, m_bShadeOn);
    RepaintPreview();
}

void CAddShadeDlg::OnShadeKind()
{
    // The shade dialog edits a copy, so cancelling it leaves m_Shade unchanged.
    SHADETYPE shade;
    SHADETYPE::ShadeCopy(&shade, &m_Shade);
    if (DlgGetShade(&shade, this, CustomColors(), kShadeKinds, kShadeParams, kShadeColors) != IDCANCEL)
        SHADETYPE::ShadeCopy(&m_Shade, &shade);
    RepaintPreview();
}

void CAddShadeDlg::OnBoxKind(UINT nID)
{
    // The offset from the first button's ID must equal the index DDX_Radio uses, so the IDs of a
    // pair have to be consecutive. The message map's range entry needs the same. OnLineKind relies
    // on this too.
    m_nRounded = int(nID) - IDC_ADDSHADE_RECTANGLE;
    EnableAngle();
    RepaintPreview();
}

void CAddShadeDlg::OnLineKind(UINT nID)
{
    m_nLine = int(nID) - IDC_ADDSHADE_NOLINE;
    if (CWnd* pButton = GetDlgItem(IDC_ADDSHADE_LINECOLOR)) {
        // The button is owner-drawn and its swatch depends on m_nLine, so it has to be redrawn as
        // well as enabled or disabled.
        pButton->Invalidate();
        pButton->EnableWindow(m_nLine);
    }
    EnableAngle();
    RepaintPreview();
}

void CAddShadeDlg::OnLineColor()
{
    COLOR_ITEM color = m_BorderColor;
    if (DlgGetColor(&color, this, CustomColors())) {
        m_BorderColor = color;
        if (CWnd* pButton = GetDlgItem(IDC_ADDSHADE_LINECOLOR))
            pButton->Invalidate();
    }
    RepaintPreview();
}

void CAddShadeDlg::OnAngleChange()
{
    CString text;
    GetDlgItemText(IDC_ADDSHADE_ANGLE, text);
    const int nAngle = ReadTypedAngle(text);
    // A refused text counts as angle 0 from here on. The return skips the repaint, so the preview
    // keeps its last picture until something else invalidates it.
    if (nAngle < 0) {
        ShowEngineMessage(this, IDS_BADVALUE);
        m_nTypedAngle = 0;
        return;
    }
    m_nTypedAngle = nAngle;
    RepaintPreview();
}

void CAddShadeDlg::OnAngleKillFocus()
{
    // Takes over the last typed angle. Setting the spin also rewrites the edit through the buddy
    // link, so a refused text is replaced by 0 when the focus leaves.
    m_wAngle = WORD(m_nTypedAngle);
    m_Spin.SetPos(m_wAngle);
    if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_ADDSHADE_ANGLE)))
        pEdit->SetSel(0, -1);
}

void CAddShadeDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Other owner-drawn controls, and a null structure, go to the base class.
    if (nIDCtl != IDC_ADDSHADE_LINECOLOR || lpDrawItemStruct == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    // Without a border line the button stays blank.
    if (m_nLine)
        DrawLineColorButton(*lpDrawItemStruct, CMYKtoRGB(m_BorderColor), kBorderSwatchWidth, kBorderSwatchGap);
}

void CAddShadeDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintPreview(&dc);
}

void CAddShadeDlg::PaintPreview(CDC* pDC)
{
    CBrush white(RGB(255, 255, 255));
    pDC->FillRect(&m_rcPreview, &white);
    // Integer arithmetic throughout. A preview of 160 by 80 gives margins of 20 and 10, hence a
    // box of 120 by 60, which is then moved up by 60 / 20 = 3.
    const int dx = m_rcPreview.Width() / kPreviewInset;
    const int dy = m_rcPreview.Height() / kPreviewInset;
    CRect box(m_rcPreview.left + dx, m_rcPreview.top + dy, m_rcPreview.right - dx, m_rcPreview.bottom - dy);
    box.OffsetRect(0, -box.Height() / kPreviewRaise);
    // A plain rectangle ignores the typed angle, which is kept so that switching back to rounded
    // restores it.
    const int nAngle = !m_nRounded ? 0 : m_nTypedAngle > BOXANGLE_MAX ? m_nTypedAngle % BOXANGLE_MAX : m_nTypedAngle;
    POINT points[kPreviewMaxPoints];
    int nPoints = 0;
    if (m_nRounded && nAngle != 0)
        nPoints = MakeRoundBoxPolyDeg(box.left, box.top, box.right, box.bottom, nAngle, points, kPreviewMaxPoints, 0,
                                      TRUE);
    // Reached for the plain box, for a rounded one with angle 0, and when MakeRoundBoxPolyDeg
    // yields no points. The four corners then serve as the outline for both shade and border.
    if (nPoints == 0) {
        points[0] = {box.left, box.top};
        points[1] = {box.left, box.bottom};
        points[2] = {box.right, box.bottom};
        points[3] = {box.right, box.top};
        nPoints = 4;
    }
    if (m_bShadeOn && m_Shade.HasShade()) {
        // Only the dialog's own shade object is released; the record's is never touched.
        m_Shade.FreeCache();
        // Saving and restoring the device context keeps whatever state the shading changes away
        // from the border drawing below.
        const int nSaved = pDC->SaveDC();
        m_Shade.PolyGradShade(pDC->GetSafeHdc(), &box, points, nPoints, 0, 0, &box, nullptr, nullptr);
        pDC->RestoreDC(nSaved);
    }
    if (m_nLine) {
        CPen pen(PS_SOLID, kPreviewPenWidth, CMYKtoRGB(m_BorderColor));
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(points[nPoints - 1]);
        pDC->Polyline(points, nPoints);
        // The old pen goes back before the local one is destroyed, because GDI must not delete a
        // pen that is still selected.
        pDC->SelectObject(pOld);
    }
}

void DlgGetAddShade(FONT* pFont, CWnd* pParent)
{
    if (pFont == nullptr)
        return;
    SIMPLEFONT& sf = pFont->m_SimpleFont;
    CAddShadeDlg dialog(pParent);
    dialog.m_bShadeOn = sf.GetBoxFlag();
    SHADETYPE::ShadeCopy(&dialog.m_Shade, &pFont->m_Shade);
    // The font stores "square" while the dialog holds "rounded", so the flag is inverted here and
    // again on the way back.
    dialog.m_nRounded = !sf.GetBoxSquare();
    dialog.m_bCloseAtSplit = sf.GetBoxCloseAtSplit();
    dialog.m_nLine = sf.GetBoxLine();
    // Brings a stored angle into 0 to BOXANGLE_MAX, the range the exchange accepts. With a maximum
    // of 90, 90 stays 90 and 95 becomes 4.
    dialog.m_wAngle = WORD(sf.GetBoxAngle() % (BOXANGLE_MAX + 1));
    // The preview and OnAngleKillFocus read the typed angle, so it must start equal to the stored
    // one; otherwise merely leaving the edit could change the angle.
    dialog.m_nTypedAngle = dialog.m_wAngle;
    dialog.m_BorderColor = sf.GetBoxColor();
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_bShadeOn) {
        SHADETYPE::ShadeCopy(&pFont->m_Shade, &dialog.m_Shade);
    } else {
        // With the shade switched off, a default-constructed shade overwrites the font's, so the
        // former kind and colours are not kept in the font.
        const SHADETYPE none;
        SHADETYPE::ShadeCopy(&pFont->m_Shade, &none);
    }
    sf.SetBoxSquare(!dialog.m_nRounded);
    // Angle and border colour are written only when they apply. A square box or a missing line
    // leaves the font's earlier values in place for later use.
    if (dialog.m_nRounded)
        sf.SetBoxAngle(dialog.m_wAngle);
    sf.SetBoxCloseAtSplit(dialog.m_bCloseAtSplit);
    sf.SetBoxLine(dialog.m_nLine);
    if (dialog.m_nLine)
        sf.SetBoxColor(dialog.m_BorderColor);
    // The box flag is set when either part is present, so a border without a shade still counts as
    // a box.
    sf.SetBoxFlag(dialog.m_bShadeOn || dialog.m_nLine);
}

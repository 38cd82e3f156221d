/*
 * Lets the user edit one colour record through number fields, a name and a row of swatches.
 * LoadFields turns the record into members, and the data exchange moves these to and from the
 * controls; in the other direction a change in a control updates the members and ShowColor
 * rebuilds the record and repaints the preview. Code that fills the fields itself raises
 * m_bUpdating first, so that the change notices this causes are not taken for typing. m_bEdited
 * records whether the user changed the colour, and OnOK rebuilds the record only then or when the
 * name differs.
 */
#include "outside/generalui/colordlg.h"

#include "platform/core/textcodec.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/pen.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"

#include <cstring>

namespace {

constexpr int IDC_SWATCHES = 2610;
constexpr int IDC_RGB = 2611;
constexpr int IDC_CMYK = 2612;
// The first of four consecutive IDs, as are the value and spin IDs below. The loops and the
// message map add the component index: the third component uses 2632, 2623 and 2643, so the three
// ranges must stay unbroken.
constexpr int IDC_LABEL0 = 2630;
constexpr int IDC_VALUE0 = 2621;
constexpr int IDC_SPIN0 = 2641;
constexpr int IDC_NAME = 2650;
constexpr int IDC_PREVIEW = 2660;

constexpr int kSwatch = 18;
constexpr int kSwatchGap = 3;

// WS_GROUP on the RGB button opens the radio group and on the first edit closes it. Within the
// group RGB comes first, which makes DDX_Radio give 0 for RGB and 1 for CMYK, the values m_nModel
// is compared with.
const DLGITEMDEF kColorItems[] = {
    {.nID = IDC_SWATCHES, .kind = DlgItemKind::Custom, .pszEnglish = "Colour list:", .pszChinese = "颜色表:",
     .dwStyle = WS_BORDER, .cx = 150, .cy = 44},
    {.nID = IDC_RGB, .kind = DlgItemKind::RadioButton, .pszEnglish = "RGB", .dwStyle = WS_GROUP},
    {.nID = IDC_CMYK, .kind = DlgItemKind::RadioButton, .pszEnglish = "CMYK", .nLayout = DLI_SAMEROW},
    {.nID = IDC_LABEL0, .kind = DlgItemKind::Static, .pszEnglish = "Red:", .pszChinese = "红:", .cx = 36},
    {.nID = IDC_VALUE0, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER | WS_GROUP, .cx = 44, .nLayout = DLI_SAMEROW},
    {.nID = IDC_SPIN0, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT},
    {.nID = IDC_LABEL0 + 1, .kind = DlgItemKind::Static, .pszEnglish = "Green:", .pszChinese = "绿:", .cx = 36},
    {.nID = IDC_VALUE0 + 1, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER, .cx = 44, .nLayout = DLI_SAMEROW},
    {.nID = IDC_SPIN0 + 1, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT},
    {.nID = IDC_LABEL0 + 2, .kind = DlgItemKind::Static, .pszEnglish = "Blue:", .pszChinese = "蓝:", .cx = 36},
    {.nID = IDC_VALUE0 + 2, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER, .cx = 44, .nLayout = DLI_SAMEROW},
    {.nID = IDC_SPIN0 + 2, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT},
    {.nID = IDC_LABEL0 + 3, .kind = DlgItemKind::Static, .pszEnglish = "Black:", .pszChinese = "黑:", .cx = 36},
    {.nID = IDC_VALUE0 + 3, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER, .cx = 44, .nLayout = DLI_SAMEROW},
    {.nID = IDC_SPIN0 + 3, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT},
    {.nID = IDC_NAME, .kind = DlgItemKind::Edit, .pszEnglish = "Name:", .pszChinese = "名称:", .cx = 100},
    {.nID = IDC_PREVIEW, .kind = DlgItemKind::Custom, .pszEnglish = "Colour:", .pszChinese = "颜色:",
     .dwStyle = WS_BORDER, .cx = 100, .cy = 22},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kGeneralDialogs[] = {
    {.nID = IDD_GENERAL_COLOR, .pszEnglish = "Colour", .pszChinese = "颜色", .pItems = kColorItems,
     .nItems = std::size(kColorItems)},
};

// Indexed by model (m_nModel), component and language, English before Chinese. The empty fourth
// RGB label belongs to the row ShowLabels hides.
const char* const kLabels[2][4][2] = {
    {{"Red:", "红:"}, {"Green:", "绿:"}, {"Blue:", "蓝:"}, {"", ""}},
    {{"Cyan:", "青:"}, {"Magenta:", "品红:"}, {"Yellow:", "黄:"}, {"Black:", "黑:"}},
};

} // namespace

void RegisterGeneralDialogs()
{
    platform::ui::RegisterDialogTemplates(kGeneralDialogs);
}

// ---------------------------------------------------------------------------- Swatches

CRect CColorSwatches::SwatchRect(int nIndex) const
{
    CRect rc;
    GetClientRect(&rc);
    // A client width of 150 gives (150 - 3) / 21 = 7 swatches a row, so index 8 falls in column 1
    // of row 1, at x = y = 3 + 21 = 24. The minimum of 1 keeps the divisions below valid in a very
    // narrow window.
    const int nPerRow = std::max(1, (rc.Width() - kSwatchGap) / (kSwatch + kSwatchGap));
    const int x = kSwatchGap + (nIndex % nPerRow) * (kSwatch + kSwatchGap);
    const int y = kSwatchGap + (nIndex / nPerRow) * (kSwatch + kSwatchGap);
    return CRect(x, y, x + kSwatch, y + kSwatch);
}

// Tests the same rectangles OnPaint draws, so a click in a gap between swatches gives -1.
int CColorSwatches::SwatchAt(CPoint point) const
{
    if (m_pList == nullptr)
        return -1;
    for (int i = 0; i < static_cast<int>(m_pList->GetCount()); ++i)
        if (SwatchRect(i).PtInRect(point))
            return i;
    return -1;
}

// OnPaint fills the whole client area itself; erasing first would only add flicker.
BOOL CColorSwatches::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CColorSwatches::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(&rc, &white);
    if (m_pList == nullptr)
        return;
    CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    int i = 0;
    for (POSITION pos = m_pList->GetHeadPosition(); pos != nullptr; ++i) {
        const COLORSTRUCT& color = m_pList->GetNext(pos);
        const CRect rcSwatch = SwatchRect(i);
        CBrush fill(GetColorRGB(&color));
        CPen* pOldPen = dc.SelectObject(i == m_nSelected ? &black : &grey);
        CBrush* pOldBrush = dc.SelectObject(&fill);
        dc.Rectangle(&rcSwatch);
        // The old brush and pen go back before the next pass, because fill is destroyed at the end
        // of this one and must not still be selected then.
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
        if (i == m_nSelected) {
            CRect rcMark = rcSwatch;
            // Two pixels outwards stay inside the gap of three, so the mark does not touch the
            // neighbouring swatches.
            rcMark.InflateRect(2, 2);
            dc.DrawFocusRect(&rcMark);
        }
    }
}

void CColorSwatches::OnLButtonDown(UINT, CPoint point)
{
    const int nIndex = SwatchAt(point);
    if (nIndex < 0)
        return;
    // Set before the parent is told: the message is sent synchronously and OnSwatchPicked reads
    // the index while handling it.
    m_nSelected = nIndex;
    Invalidate();
    // Reports the click in the form a static control uses, which the dialog's STN_CLICKED map
    // entry catches.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), STN_CLICKED),
                             reinterpret_cast<LPARAM>(m_hWnd));
}

// ---------------------------------------------------------------------------- The dialog

BEGIN_MESSAGE_MAP(CTeskColorDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_RGB, OnModelChanged)
    ON_CONTROL(BN_CLICKED, IDC_CMYK, OnModelChanged)
    ON_CONTROL(EN_CHANGE, IDC_VALUE0, OnComponentChanged)
    ON_CONTROL(EN_CHANGE, IDC_VALUE0 + 1, OnComponentChanged)
    ON_CONTROL(EN_CHANGE, IDC_VALUE0 + 2, OnComponentChanged)
    ON_CONTROL(EN_CHANGE, IDC_VALUE0 + 3, OnComponentChanged)
    ON_CONTROL(STN_CLICKED, IDC_SWATCHES, OnSwatchPicked)
END_MESSAGE_MAP()

CTeskColorDlg::CTeskColorDlg(CColorList* pColorList, const COLORSTRUCT* pColor, CWnd* pParent)
    : CDialog(IDD_GENERAL_COLOR, pParent), m_pColorList(pColorList)
{
    // The template has to be registered before the dialog window is created from its ID; doing it
    // here spares callers a separate step.
    RegisterGeneralDialogs();
    if (pColor != nullptr)
        CopyColor(&m_color, pColor);
    m_wndSwatches.m_pList = pColorList;
}

CTeskColorDlg::~CTeskColorDlg() = default;

void CTeskColorDlg::GetColor(COLORSTRUCT* pColor) const
{
    if (pColor != nullptr)
        CopyColor(pColor, &m_color);
}

// The four fields as the record's colour in CMYK.
void CTeskColorDlg::LoadCMYKValues()
{
    CMYKCOLOR cmyk{};
    GetColorCMYK(&m_color, &cmyk);
    m_nValue[0] = cmyk.c;
    m_nValue[1] = cmyk.m;
    m_nValue[2] = cmyk.y;
    m_nValue[3] = cmyk.k;
}

// The members shown from the record: RGB colours as RGB, every other model as its CMYK.
void CTeskColorDlg::LoadFields()
{
    // A colour that is neither RGB nor CMYK is shown by its CMYK equivalent, but m_color itself is
    // not touched here, so its own model survives until ShowColor runs.
    m_nModel = m_color.nModel == COLOR_MODEL_RGB ? 0 : 1;
    if (m_nModel == 0) {
        for (int i = 0; i < 3; ++i)
            m_nValue[i] = std::clamp<int>(m_color.nValue[i], 0, 255);
        m_nValue[3] = 0;
    } else {
        LoadCMYKValues();
    }
    // The stored name is in the Chinese ANSI code page.
    m_strName = CString(platform::Utf8FromGb18030(std::string_view(m_color.szName, strnlen(m_color.szName, sizeof(m_color.szName)))));
    // Kept for OnOK, which compares it with the final name to find a change of name alone.
    m_strLoadedName = m_strName;
    m_bEdited = FALSE;
}

BOOL CTeskColorDlg::OnInitDialog()
{
    LoadFields();
    // Filling the edits raises EN_CHANGE. Without the flag OnComponentChanged would mark the
    // colour as edited, and an untouched separation colour would come back as CMYK.
    m_bUpdating = TRUE;
    CDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN0 + i)))
            pSpin->SetRange(0, 255);
    ShowLabels();
    m_bUpdating = FALSE;
    PaintPreview();
    return TRUE;
}

void CTeskColorDlg::OnOK()
{
    // A value out of range or a name too long fails here, and the dialog stays open with the
    // record as it was.
    if (!UpdateData(TRUE))
        return;
    // An untouched colour goes back exactly as it came.
    if (m_bEdited || m_strName != m_strLoadedName)
        ShowColor();
    EndDialog(IDOK);
}

void CTeskColorDlg::OnPaint()
{
    CDialog::OnPaint();
    PaintPreview();
}

// Draws directly into the child window, outside that window's own painting, so the result does not
// last: OnPaint draws it again after the dialog is repainted, and each change of m_color calls it
// too.
void CTeskColorDlg::PaintPreview()
{
    CWnd* pPreview = GetDlgItem(IDC_PREVIEW);
    if (pPreview == nullptr)
        return;
    CClientDC dc(pPreview);
    CRect rc;
    pPreview->GetClientRect(&rc);
    CBrush fill(GetColorRGB(&m_color));
    dc.FillRect(&rc, &fill);
}

void CTeskColorDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_SWATCHES, m_wndSwatches);
    DDX_Radio(pDX, IDC_RGB, m_nModel);
    for (int i = 0; i < 4; ++i) {
        // Each check directly follows the exchange of its own field, since a failing check puts
        // the focus on the control exchanged last.
        DDX_Text(pDX, IDC_VALUE0 + i, m_nValue[i]);
        DDV_MinMaxInt(pDX, m_nValue[i], 0, 255);
    }
    DDX_Text(pDX, IDC_NAME, m_strName);
    // One byte of szName is left for the terminating zero.
    DDV_MaxChars(pDX, m_strName, static_cast<int>(sizeof(m_color.szName)) - 1);
}

// Relies on m_nModel being current, as it picks the label row and decides whether the fourth
// component is visible.
void CTeskColorDlg::ShowLabels()
{
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(IDC_LABEL0 + i, platform::ui::TemplateText(kLabels[m_nModel][i][0], kLabels[m_nModel][i][1]));
    const BOOL bFour = m_nModel == 1;
    for (int nID : {IDC_LABEL0 + 3, IDC_VALUE0 + 3, IDC_SPIN0 + 3})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(bFour ? SW_SHOW : SW_HIDE);
}

// The record from the members: the name shown and the components of the model chosen.
void CTeskColorDlg::ShowColor()
{
    const std::string name = platform::Gb18030FromUtf8(m_strName.str());
    char szName[sizeof(m_color.szName)] = {};
    // The array starts zeroed and its last byte is never copied to, so the name is terminated
    // whatever its length.
    std::memcpy(szName, name.data(), std::min(name.size(), sizeof(szName) - 1));
    auto clamp = [](int n) { return static_cast<BYTE>(std::clamp(n, 0, 255)); };
    // The record always ends up as plain RGB or CMYK here, whatever model it had before. This is
    // why callers run it only after a real change.
    if (m_nModel == 0)
        SetColorRGB(&m_color, szName, clamp(m_nValue[0]), clamp(m_nValue[1]), clamp(m_nValue[2]));
    else
        SetColorCMYK(&m_color, szName, clamp(m_nValue[0]), clamp(m_nValue[1]), clamp(m_nValue[2]), clamp(m_nValue[3]));
    PaintPreview();
}

void CTeskColorDlg::OnModelChanged()
{
    const int nOld = m_nModel;
    m_nModel = IsDlgButtonChecked(IDC_CMYK) ? 1 : 0;
    // A click on the button already chosen changes nothing, so it must not count as an edit.
    if (m_nModel == nOld)
        return;
    // The same colour in the other model.
    if (m_nModel == 0) {
        // m_color still holds the colour in its old model at this point, so the new components are
        // derived from it. ShowColor may overwrite it only at the end.
        const COLORREF rgb = GetColorRGB(&m_color);
        m_nValue[0] = GetRValue(rgb);
        m_nValue[1] = GetGValue(rgb);
        m_nValue[2] = GetBValue(rgb);
        m_nValue[3] = 0;
    } else {
        LoadCMYKValues();
    }
    m_bUpdating = TRUE;
    for (int i = 0; i < 4; ++i)
        SetDlgItemInt(IDC_VALUE0 + i, static_cast<UINT>(m_nValue[i]), FALSE);
    // Fetched from the control because ShowColor writes m_strName into the record, and typing in
    // the name field alone triggers no handler here.
    GetDlgItemText(IDC_NAME, m_strName);
    ShowLabels();
    m_bUpdating = FALSE;
    m_bEdited = TRUE;
    ShowColor();
}

void CTeskColorDlg::OnComponentChanged()
{
    if (m_bUpdating)
        return;
    // Typing shows the colour at once; the checks come with OK.
    for (int i = 0; i < 4; ++i) {
        BOOL bOk = FALSE;
        const UINT n = GetDlgItemInt(IDC_VALUE0 + i, &bOk, FALSE);
        // An empty field gives no number and keeps the component's last value. Typing 300 previews
        // as 255 while the field still shows 300, which the range check then refuses on OK.
        if (bOk)
            m_nValue[i] = static_cast<int>(std::min<UINT>(n, 255));
    }
    GetDlgItemText(IDC_NAME, m_strName);
    m_bEdited = TRUE;
    ShowColor();
}

void CTeskColorDlg::OnSwatchPicked()
{
    if (m_pColorList == nullptr || m_wndSwatches.m_nSelected < 0)
        return;
    POSITION pos = m_pColorList->FindIndex(m_wndSwatches.m_nSelected);
    if (pos == nullptr)
        return;
    // Copies the whole record, so a picked separation colour keeps its model and tint. LoadFields
    // then clears m_bEdited, which makes OnOK leave this copy alone.
    CopyColor(&m_color, &m_pColorList->GetAt(pos));
    const int nSelected = m_wndSwatches.m_nSelected;
    LoadFields();
    m_bUpdating = TRUE;
    UpdateData(FALSE);
    ShowLabels();
    m_bUpdating = FALSE;
    m_wndSwatches.m_nSelected = nSelected;
    PaintPreview();
}

/*
 * Runs the stroke dialog: it seeds its members from a line record, lets the controls change them,
 * and writes them back on request. The width is held in millimetres and the unit list only changes
 * how it is shown, so typing, arrow clicks and a new unit all end in the same member. Width and
 * colour change as the user works, while the radio buttons and check boxes are read when OK calls
 * UpdateData. The m_bUpdating flag separates text written by the dialog from text typed by the
 * user. Templates, pictures and strings are registered in the constructor, before a window can be
 * built from them.
 */
#include "Dudoviza/dialogs/poutlinedlg.h"

#include "Dudoviza/items/linecharacter.h"
#include "outside/general/units.h"
#include "outside/generalui/colordlg.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/spinbutton.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace {

// The width text is read up to this many characters.
constexpr int kOutlineWidthTextMax = 31;
// Five decimals, so the text is a rounded view of the width, not its exact value.
constexpr const char* kOutlineWidthFormat = "%.5f";
constexpr const char* kOutlineStringModule = "dudoviza_dialogs";
constexpr short kOutlinePictureUnits = 14;
constexpr DWORD kOutlinePictureStyle = BS_BITMAP;

// The pictures' bitmap ids, private to this dialog.
constexpr UINT kOutlineBitmapFirst = 31470;

// WS_GROUP stands on the first join and the first cap button, the two that DDX_Radio is given. The
// order of the radio buttons therefore fixes the stored numbers: miter, round, bevel and flat,
// round, square are 0, 1, 2. The unit texts must follow the order of OutlineUnit, as the selected
// index is used as the unit. The picture buttons' English text is the stem of a bitmap name.
const DLGITEMDEF kOutlineItems[] = {
    {.kind = DlgItemKind::Static, .pszEnglish = "Color:", .pszChinese = "颜色:"},
    {.nID = IDC_OUTLINE_COLOR, .kind = DlgItemKind::OwnerDrawButton, .dwStyle = WS_TABSTOP, .cx = 30, .cy = 12,
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_OUTLINE_WIDTH, .kind = DlgItemKind::Edit, .pszEnglish = "Width", .pszChinese = "线宽:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 50},
    {.nID = IDC_OUTLINE_WIDTH_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDC_OUTLINE_UNIT, .kind = DlgItemKind::ComboBox, .dwStyle = WS_VSCROLL | WS_TABSTOP, .cx = 40,
     .pszItemsEnglish = "Pount\nmm\ncm\ninch", .pszItemsChinese = "磅\n毫米\n厘米\n英寸",
     .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Corners", .pszChinese = "拐角"},
    {.nID = IDC_OUTLINE_JOIN_MITER, .kind = DlgItemKind::RadioButton, .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_OUTLINE_PICTURE_MITER, .kind = DlgItemKind::PushButton, .pszEnglish = "JOINMITER",
     .dwStyle = kOutlinePictureStyle, .cx = kOutlinePictureUnits, .cy = kOutlinePictureUnits, .nLayout = DLI_SAMEROW},
    {.nID = IDC_OUTLINE_JOIN_ROUND, .kind = DlgItemKind::RadioButton},
    {.nID = IDC_OUTLINE_PICTURE_ROUNDJOIN, .kind = DlgItemKind::PushButton, .pszEnglish = "JOINROUND",
     .dwStyle = kOutlinePictureStyle, .cx = kOutlinePictureUnits, .cy = kOutlinePictureUnits, .nLayout = DLI_SAMEROW},
    {.nID = IDC_OUTLINE_JOIN_BEVEL, .kind = DlgItemKind::RadioButton},
    {.nID = IDC_OUTLINE_PICTURE_BEVEL, .kind = DlgItemKind::PushButton, .pszEnglish = "JOINBEVEL",
     .dwStyle = kOutlinePictureStyle, .cx = kOutlinePictureUnits, .cy = kOutlinePictureUnits, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Linecaps", .pszChinese = "端头"},
    {.nID = IDC_OUTLINE_CAP_FLAT, .kind = DlgItemKind::RadioButton, .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_OUTLINE_PICTURE_FLAT, .kind = DlgItemKind::PushButton, .pszEnglish = "CAPFLAT",
     .dwStyle = kOutlinePictureStyle, .cx = kOutlinePictureUnits, .cy = kOutlinePictureUnits, .nLayout = DLI_SAMEROW},
    {.nID = IDC_OUTLINE_CAP_ROUND, .kind = DlgItemKind::RadioButton},
    {.nID = IDC_OUTLINE_PICTURE_ROUNDCAP, .kind = DlgItemKind::PushButton, .pszEnglish = "CAPROUND",
     .dwStyle = kOutlinePictureStyle, .cx = kOutlinePictureUnits, .cy = kOutlinePictureUnits, .nLayout = DLI_SAMEROW},
    {.nID = IDC_OUTLINE_CAP_SQUARE, .kind = DlgItemKind::RadioButton},
    {.nID = IDC_OUTLINE_PICTURE_SQUARE, .kind = DlgItemKind::PushButton, .pszEnglish = "CAPSQUARE",
     .dwStyle = kOutlinePictureStyle, .cx = kOutlinePictureUnits, .cy = kOutlinePictureUnits, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_OUTLINE_APPLY_COLOR, .kind = DlgItemKind::CheckBox, .pszEnglish = "Color", .pszChinese = "改变颜色",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_OUTLINE_APPLY_WIDTH, .kind = DlgItemKind::CheckBox, .pszEnglish = "Width", .pszChinese = "改变线宽",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_OUTLINE_DEFAULT, .kind = DlgItemKind::CheckBox, .pszEnglish = "Default", .pszChinese = "设为缺省值",
     .dwStyle = WS_TABSTOP},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .nLayout = DLI_SAMEROW},
};

const DLGTEMPLATEDEF kOutlineTemplates[] = {
    {.nID = IDD_OUTLINE, .pszEnglish = "Outline Dialog", .pszChinese = "勾画轮廓", .pItems = kOutlineItems,
     .nItems = std::size(kOutlineItems)},
};

const platform::StringTableEntry kOutlineStrings[] = {
    {IDS_ILLEGAL_CHARACTER, nullptr, "键入了非法字符。"},
};

// The pictures: a thick black stroke (#) on the button face (.), 16 pixels square.
constexpr int kOutlinePictureSize = 16;
// The position of a character here selects the colour at the same index of kOutlinePictureColors:
// '-' is index 2, the white centre line. Change the two together.
constexpr const char* kOutlinePictureKeys = ".#-";
const COLORREF kOutlinePictureColors[] = {CLR_NONE, RGB(0, 0, 0), RGB(255, 255, 255)};

// The rows are passed on as a bare pointer, so this and the other five pictures must have exactly
// 16 strings of 16 characters to match kOutlinePictureSize.
const char* const kJoinMiterRows[] = {
    "................", "................", "..############..", "..############..", "..############..",
    "..############..", "..###-------....", "..###-####......", "..###-####......", "..###-####......",
    "..###-####......", "..###-####......", "..###-####......", "..###-####......", "................",
    "................",
};
// Differs from the miter picture in the outer corner alone: the first two stroke rows start 3 and
// 1 pixels later.
const char* const kJoinRoundRows[] = {
    "................", "................", ".....#########..", "...###########..", "..############..",
    "..############..", "..###-------....", "..###-####......", "..###-####......", "..###-####......",
    "..###-####......", "..###-####......", "..###-####......", "..###-####......", "................",
    "................",
};
// The outer corner is cut straight: the first four stroke rows start 4, 3, 2 and 1 pixels later
// than in the miter picture.
const char* const kJoinBevelRows[] = {
    "................", "................", "......########..", ".....#########..", "....##########..",
    "...###########..", "..###-------....", "..###-####......", "..###-####......", "..###-####......",
    "..###-####......", "..###-####......", "..###-####......", "..###-####......", "................",
    "................",
};
// The upright bar in column 10 (counted from 0) is common to the three cap pictures. Against it
// the stroke ends at column 8 here, at 11 for the round cap and at 13 for the square one.
const char* const kCapFlatRows[] = {
    "................", "................", "................", "................", "..........#.....",
    "#########.#.....", "#########.#.....", "#########.#.....", "---------.#.....", "#########.#.....",
    "#########.#.....", "#########.#.....", "..........#.....", "................", "................",
    "................",
};
const char* const kCapRoundRows[] = {
    "................", "................", "................", "................", "..........#.....",
    "###########.....", "############....", "############....", "---------###....", "############....",
    "############....", "###########.....", "..........#.....", "................", "................",
    "................",
};
const char* const kCapSquareRows[] = {
    "................", "................", "................", "................", "..........#.....",
    "##############..", "##############..", "##############..", "---------#####..", "##############..",
    "##############..", "##############..", "..........#.....", "................", "................",
    "................",
};

struct OutlinePictureDef {
    const char* pszName;
    const char* const* ppRows;
};

// The names are the buttons' texts plus "U", the suffix AutoLoad adds for a button's normal state.
// A changed button text needs the same change here. The position in the table decides the bitmap
// id, from 31470 to 31475.
const OutlinePictureDef kOutlinePictures[] = {
    {"JOINMITERU", kJoinMiterRows}, {"JOINROUNDU", kJoinRoundRows}, {"JOINBEVELU", kJoinBevelRows},
    {"CAPFLATU", kCapFlatRows},     {"CAPROUNDU", kCapRoundRows},   {"CAPSQUAREU", kCapSquareRows},
};

// Needs an id for every element of m_Pictures: OnInitDialog loops over that array's size and
// indexes this one.
const int kOutlinePictureIDs[] = {IDC_OUTLINE_PICTURE_MITER, IDC_OUTLINE_PICTURE_ROUNDJOIN, IDC_OUTLINE_PICTURE_BEVEL,
                                  IDC_OUTLINE_PICTURE_FLAT,  IDC_OUTLINE_PICTURE_ROUNDCAP,  IDC_OUTLINE_PICTURE_SQUARE};

// The table is registered at the first call and the handle kept in the static; later calls just
// return it.
HINSTANCE OutlineStringModule()
{
    static const HINSTANCE s_hModule = platform::RegisterStringTable(kOutlineStringModule, kOutlineStrings);
    return s_hModule;
}

// The leading number of the text, read in the C form whatever the locale; 0 when there is none.
double LeadingNumber(const char* pszText)
{
    const char* p = pszText;
    // std::from_chars accepts a leading minus but no plus, so one plus is skipped here.
    if (*p == '+')
        ++p;
    double dValue = 0.0;
    // Reading stops at the first character that does not fit, so "12.5-3" gives 12.5. The fixed
    // format takes no exponent. An empty text or a lone "-" sets an error and yields 0.
    const auto result = std::from_chars(p, p + std::strlen(p), dValue, std::chars_format::fixed);
    return result.ec == std::errc() ? dValue : 0.0;
}

} // namespace

void RegisterOutlinePictures()
{
    // The lambda runs once, as the initialiser of a static. The tables it hands over are static
    // too, so pointers to them stay valid after the call.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kOutlineTemplates);
        UINT nID = kOutlineBitmapFirst;
        for (const OutlinePictureDef& def : kOutlinePictures) {
            RESIMAGEDEF image;
            image.cx = kOutlinePictureSize;
            image.cy = kOutlinePictureSize;
            image.ppRows = def.ppRows;
            image.pszKeys = kOutlinePictureKeys;
            image.pColors = kOutlinePictureColors;
            VERIFY(platform::ui::RegisterBitmapResource(nID, image));
            platform::ui::RegisterBitmapName(def.pszName, nID);
            ++nID;
        }
        return true;
    }();
    (void)s_bRegistered;
}

// The unit list holds the shared lists' first four entries, so its index names the same unit.
static int OutlineUnitCode(int nUnit)
{
    // An index outside the list, such as -1 for no selection, counts as millimetres.
    return nUnit >= kOutlineUnitPoint && nUnit <= kOutlineUnitInch ? GetStandardUnit(nUnit) : UNIT_MM;
}

double OutlineMMToUnit(double dMM, int nUnit)
{
    return LengthConvert(dMM, UNIT_MM, OutlineUnitCode(nUnit), 0);
}

double OutlineUnitToMM(double dValue, int nUnit)
{
    return LengthConvert(dValue, OutlineUnitCode(nUnit), UNIT_MM, 0);
}

double OutlinePointsToMM(double dPoints)
{
    return LengthConvert(dPoints, UNIT_POINT, UNIT_MM, 0);
}

double OutlineMMToPoints(double dMM)
{
    return LengthConvert(dMM, UNIT_MM, UNIT_POINT, 0);
}

double OutlineStepWidth(double dMM, int nDirection)
{
    // The limit is tested before the step is added, so the width lands exactly on the bound:
    // 914.35 goes up to 914.4 and 0.05 goes down to 0. A direction of 0 leaves the width as it is.
    if (nDirection > 0)
        return dMM >= kOutlineMaxWidthMM - kOutlineWidthStepMM ? kOutlineMaxWidthMM : dMM + kOutlineWidthStepMM;
    if (nDirection < 0)
        return dMM <= kOutlineWidthStepMM ? 0.0 : dMM - kOutlineWidthStepMM;
    return dMM;
}

bool IsOutlineWidthText(const char* pszText)
{
    // Checks characters, not the form of the number: "1-2.." and an empty text pass, and
    // LeadingNumber then takes what it can. Letters and commas do not.
    for (const char* p = pszText; *p != '\0'; ++p) {
        const char c = *p;
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+')
            return false;
    }
    return true;
}

int OutlineCapJoin(int nJoin, int nCap)
{
    // The profile keeps it as one byte.
    return static_cast<BYTE>(nJoin + 4 * nCap);
}

int OutlineFoldStyle(int nValue)
{
    // Also turns -1, which DDX_Radio gives when no button of the group is set, into 2.
    return nValue == 0 || nValue == 1 ? nValue : 2;
}

BEGIN_MESSAGE_MAP(CPOutlineDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_OUTLINE_COLOR, OnColorClicked)
    ON_CONTROL(EN_CHANGE, IDC_OUTLINE_WIDTH, OnWidthChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_OUTLINE_UNIT, OnUnitChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OUTLINE_WIDTH_SPIN, OnWidthSpin)
END_MESSAGE_MAP()

CPOutlineDlg::CPOutlineDlg(const CDocColorList* pColorList, const CLineCharacter* pLine, CWnd* pParent)
    : CDialog(IDD_OUTLINE, pParent), m_pColorList(pColorList)
{
    RegisterOutlinePictures();
    OutlineStringModule();
    // Without a record the initial values of the header stand: width 0, join 0, cap 0.
    if (pLine == nullptr)
        return;
    m_Color = pLine->m_Color;
    m_dWidthMM = OutlinePointsToMM(pLine->m_dWidth);
    m_nJoin = pLine->m_nJoin;
    m_nCap = pLine->m_nCap;
}

// Call it after DoModal has returned IDOK. Width and colour are changed while the dialog is open,
// so after Cancel the members can already differ from the record that was passed in.
void CPOutlineDlg::GetLineCharacter(CLineCharacter* pLine) const
{
    if (pLine == nullptr)
        return;
    pLine->m_dWidth = OutlineMMToPoints(m_dWidthMM);
    pLine->m_nJoin = OutlineFoldStyle(m_nJoin);
    pLine->m_nCap = OutlineFoldStyle(m_nCap);
    pLine->m_Color.SetColorData(m_Color.GetData());
}

// Width and colour are left out because their handlers keep the members current.
void CPOutlineDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_OUTLINE_JOIN_MITER, m_nJoin);
    DDX_Radio(pDX, IDC_OUTLINE_CAP_FLAT, m_nCap);
    DDX_Check(pDX, IDC_OUTLINE_APPLY_COLOR, m_bApplyColor);
    DDX_Check(pDX, IDC_OUTLINE_APPLY_WIDTH, m_bApplyWidth);
    DDX_Check(pDX, IDC_OUTLINE_DEFAULT, m_bDefault);
}

BOOL CPOutlineDlg::OnInitDialog()
{
    m_bUpdating = TRUE;
    // The base call moves the members into the controls; the unit and width, which are not
    // exchanged, are set after it.
    CDialog::OnInitDialog();
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OUTLINE_UNIT)))
        pList->SetCurSel(kOutlineUnitMM);
    WriteWidthText();
    for (size_t i = 0; i < std::size(m_Pictures); ++i)
        m_Pictures[i].AutoLoad(kOutlinePictureIDs[i], this);
    // Cleared last, because the change notice sent while the width text is first written must not
    // be read back as input.
    m_bUpdating = FALSE;
    return TRUE;
}

int CPOutlineDlg::UnitIndex() const
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OUTLINE_UNIT));
    const int nIndex = pList != nullptr ? pList->GetCurSel() : kOutlineUnitMM;
    return nIndex >= kOutlineUnitPoint && nIndex <= kOutlineUnitInch ? nIndex : kOutlineUnitMM;
}

// Neither limits the width nor sets m_bUpdating; the caller has to see to both.
void CPOutlineDlg::WriteWidthText()
{
    CString strText;
    strText.Format(kOutlineWidthFormat, OutlineMMToUnit(m_dWidthMM, UnitIndex()));
    SetDlgItemText(IDC_OUTLINE_WIDTH, strText);
}

void CPOutlineDlg::ShowWidth()
{
    // Setting the text raises EN_CHANGE at once, and OnWidthChanged would take the rounded text as
    // the new width. In inches 0.1 mm is shown as 0.00394, which reads back as about 0.10007 mm.
    m_bUpdating = TRUE;
    m_dWidthMM = std::clamp(m_dWidthMM, 0.0, kOutlineMaxWidthMM);
    WriteWidthText();
    m_bUpdating = FALSE;
}

void CPOutlineDlg::OnUnitChanged()
{
    // The width itself stays; it is rewritten in the unit just selected.
    ShowWidth();
}

void CPOutlineDlg::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The control keeps its default range, whose upper end is the smaller number: the upper
    // arrow then reports a negative step. Take the arrow, not the sign.
    int nDirection = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // With a range of 100 down to 0, the upper arrow reports -1; nUpper is below nLower, so the
    // direction becomes +1 and the width grows.
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SPIN))) {
        int nLower = 0;
        int nUpper = 0;
        pSpin->GetRange32(nLower, nUpper);
        if (nUpper < nLower)
            nDirection = -nDirection;
    }
    // Just the sign of the direction counts, and the step is in millimetres even when inches are
    // shown.
    m_dWidthMM = OutlineStepWidth(m_dWidthMM, nDirection);
    ShowWidth();
    // The control's own position plays no part.
    *pResult = 1;
}

void CPOutlineDlg::OnWidthChanged()
{
    char szText[kOutlineWidthTextMax + 1] = {};
    GetDlgItemText(IDC_OUTLINE_WIDTH, szText, kOutlineWidthTextMax + 1);
    // This test runs even while m_bUpdating is set. On a foreign character the text stays as typed
    // and the width keeps its last value.
    if (!IsOutlineWidthText(szText)) {
        CString strMessage;
        platform::LoadStringFrom(OutlineStringModule(), IDS_ILLEGAL_CHARACTER, strMessage);
        AfxMessageBox(strMessage, MB_OK);
        return;
    }
    if (m_bUpdating)
        return;
    const double dMM = OutlineUnitToMM(LeadingNumber(szText), UnitIndex());
    // A width in range is taken without rewriting the text, so a half-typed "1." is not replaced
    // under the user's hands.
    if (dMM >= 0.0 && dMM <= kOutlineMaxWidthMM) {
        m_dWidthMM = dMM;
        return;
    }
    // Out of range, the nearer bound is taken and shown: 100 inches becomes 914.4 mm and the field
    // reads 36.00071. A negative number becomes 0.
    m_dWidthMM = dMM < 0.0 ? 0.0 : kOutlineMaxWidthMM;
    ShowWidth();
}

void CPOutlineDlg::OnColorClicked()
{
    // The colour dialog gets a copy of the list, as the document's own list is const here. Without
    // a list it starts from an empty one.
    CColorList colours;
    if (m_pColorList != nullptr) {
        for (const COLORSTRUCT& colour : *m_pColorList)
            colours.AddTail(colour);
    }
    CTeskColorDlg dialog(&colours, &m_Color);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetColor(&m_Color);
    // The swatch is drawn from m_Color in OnDrawItem, so it has to be repainted for the new colour
    // to appear.
    if (CWnd* pSwatch = GetDlgItem(IDC_OUTLINE_COLOR)) {
        pSwatch->Invalidate();
        pSwatch->UpdateWindow();
    }
}

void CPOutlineDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Other owner-drawn controls go to the base class.
    if (nIDCtl != IDC_OUTLINE_COLOR || lpDrawItemStruct == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CBrush brush(GetColorRGB(&m_Color));
    pDC->FillRect(&lpDrawItemStruct->rcItem, &brush);
}

void CPOutlineDlg::WriteDefaults() const
{
    CProfile& profile = platform::AppProfile();
    profile.WriteProfileString(kLineProfileSection, "Color", m_Color.FormatText());
    CString strWidth;
    // Stored in points, the unit of a line record, and not in the unit on display.
    strWidth.Format("%f", OutlineMMToPoints(m_dWidthMM));
    profile.WriteProfileString(kLineProfileSection, "LineW", strWidth);
    profile.WriteProfileInt(kLineProfileSection, "CapJoin", OutlineCapJoin(m_nJoin, m_nCap));
}

void CPOutlineDlg::OnOK()
{
    // Must come before the test of m_bDefault: this call brings the check box, join and cap into
    // the members that WriteDefaults saves. If the exchange fails, the dialog stays open and
    // nothing is written.
    if (!UpdateData(TRUE))
        return;
    if (m_bDefault)
        WriteDefaults();
    EndDialog(IDOK);
}

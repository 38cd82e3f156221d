/*
 * Runs the dialog that edits the added line of a font, with a sample that follows the edits.
 * DlgGetAddLine opens it on a FONT and copies the dialog's members back when it ends with OK.
 * Typed texts go through Validate, which has CheckAddLineTexts judge them and stores them once
 * they pass, so a refused text leaves the members, and the sample drawn from them, as they were.
 * Lengths are held in line units and shown in millimetres. The check and the painting share the
 * box that MakePreviewGeometry works out, so that must run first.
 */
#include "textengine/display/addlinedlg.h"

#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/lineunits.h"
#include "outside/quillan2/paintshapes.h"
#include "outside/quillan2/tarvooutput.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/profile.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/windc.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/linecolorbutton.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"
#include "textengine/include/globalenv.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// The sample and its box, in the preview's units of 0.1 mm: 64 high, in a box of 128.
constexpr const char* kSampleLatin = " FfXxYy ";
constexpr const char* kSampleChinese = " 汉字示例 ";
// The font library whose fonts are shown with the Chinese sample; the others get the Latin one.
constexpr int kChineseFontLib = 1;
constexpr int kSampleHeight = 64;
constexpr int kTextBoxHeight = 128;
// Half the sample height: the top and bottom lines lie this far above and below the middle, and
// slants keep this distance from the box's upper and lower edges.
constexpr int kLineRise = 32;
// In device pixels, unlike the sizes above, because it is added after the box has been converted
// for InvalidateRect.
constexpr int kRepaintMargin = 25;
// The font's baseline ratio is a count of 256ths of the character height.
constexpr int kRatioUnit = 256;
constexpr BYTE kSampleFontPrecision = 4;
// The texts read: 20 characters each; the profile's values through 15.
constexpr int kValueChars = 20;
constexpr int kProfileChars = 15;
// A width whose line units pass a byte: tenths of a millimetre times 29.2 / 10 from 256 up.
constexpr double kTenthsToLineUnits = 29.2 / 10.0;
// The line width is stored in a byte. "8.7" mm gives 87.5 * 2.92 = 255.5 and passes; "8.8" gives
// 88.5 * 2.92 = 258.4 and is refused.
constexpr double kByteLimit = 256.0;
constexpr int kTenthsPerMM = 10;
// Keeps the two lines of a double kind apart in the sample when the gap or the width is very
// small.
constexpr int kMinDoubleGap = 4;
// The colour button's swatch.
constexpr int kLineSwatchWidth = 7;
constexpr int kLineSwatchGap = 2;

// The ids inside a radio group must stay consecutive and in this order: the handlers get the type
// or position by subtracting the group's first id, and CheckRadioButton works on a range. WS_GROUP
// on a group's first button separates it from the group before.
const DLGITEMDEF kAddLineItems[] = {
    {.nID = IDC_ADDLINE_TYPEGROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Line", .pszChinese = "线型", .x = 7,
     .y = 7, .cx = 80, .cy = 56},
    {.nID = IDC_ADDLINE_NONE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&None", .pszChinese = "&N空线",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 14, .y = 19, .cx = 66, .cy = 10},
    {.nID = IDC_ADDLINE_SINGLE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Single", .pszChinese = "&L单线",
     .x = 14, .y = 33, .cx = 66, .cy = 10},
    {.nID = IDC_ADDLINE_DOUBLE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Double", .pszChinese = "&D双线",
     .x = 14, .y = 47, .cx = 66, .cy = 10},
    {.nID = IDC_ADDLINE_POSGROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Position",
     .pszChinese = "线的位置", .x = 93, .y = 7, .cx = 86, .cy = 70},
    {.nID = IDC_ADDLINE_TOP, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Top", .pszChinese = "&T上线",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 100, .y = 19, .cx = 70, .cy = 10},
    {.nID = IDC_ADDLINE_MIDDLE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Middle", .pszChinese = "&M中线",
     .x = 100, .y = 32, .cx = 70, .cy = 10},
    {.nID = IDC_ADDLINE_BOTTOM, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Bottom", .pszChinese = "&B下线",
     .x = 100, .y = 45, .cx = 70, .cy = 10},
    {.nID = IDC_ADDLINE_SLANT, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Slant", .pszChinese = "&S斜线",
     .x = 100, .y = 58, .cx = 70, .cy = 10},
    {.nID = IDC_ADDLINE_SLANTGROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Slant", .pszChinese = "斜线类型",
     .x = 185, .y = 7, .cx = 92, .cy = 56},
    {.nID = IDC_ADDLINE_FORWARD, .kind = DlgItemKind::RadioButton, .pszEnglish = "Forward", .pszChinese = "&K正斜线",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 192, .y = 19, .cx = 78, .cy = 10},
    {.nID = IDC_ADDLINE_BACKWARD, .kind = DlgItemKind::RadioButton, .pszEnglish = "Backward",
     .pszChinese = "&反斜线", .x = 192, .y = 33, .cx = 78, .cy = 10},
    {.nID = IDC_ADDLINE_CROSS, .kind = DlgItemKind::RadioButton, .pszEnglish = "C&ross", .pszChinese = "&R交叉线",
     .x = 192, .y = 47, .cx = 78, .cy = 10},
    {.nID = IDC_ADDLINE_OFFSETLABEL, .kind = DlgItemKind::Static, .pszEnglish = "&Offset:", .pszChinese = "&P偏移:",
     .x = 7, .y = 86, .cx = 50, .cy = 9},
    {.nID = IDC_ADDLINE_OFFSET, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
     .x = 60, .y = 84, .cx = 50, .cy = 12},
    {.nID = IDC_ADDLINE_OFFSETUNIT, .kind = DlgItemKind::Static, .pszEnglish = "mm", .pszChinese = "毫米", .x = 114,
     .y = 86, .cx = 30, .cy = 9},
    {.nID = IDC_ADDLINE_WIDTHLABEL, .kind = DlgItemKind::Static, .pszEnglish = "&Width:", .pszChinese = "&W线宽",
     .x = 7, .y = 102, .cx = 50, .cy = 9},
    {.nID = IDC_ADDLINE_WIDTH, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 60, .y = 100,
     .cx = 50, .cy = 12},
    {.nID = IDC_ADDLINE_WIDTHUNIT, .kind = DlgItemKind::Static, .pszEnglish = "mm", .pszChinese = "毫米", .x = 114,
     .y = 102, .cx = 30, .cy = 9},
    {.nID = IDC_ADDLINE_GAPLABEL, .kind = DlgItemKind::Static, .pszEnglish = "&Gap:", .pszChinese = "&B双线间距:",
     .x = 7, .y = 118, .cx = 50, .cy = 9},
    {.nID = IDC_ADDLINE_GAP, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 60, .y = 116,
     .cx = 50, .cy = 12},
    {.nID = IDC_ADDLINE_GAPUNIT, .kind = DlgItemKind::Static, .pszEnglish = "line widths",
     .pszChinese = "倍（线宽）", .x = 114, .y = 118, .cx = 50, .cy = 9},
    {.nID = IDC_ADDLINE_COLOR, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "&Colour",
     .pszChinese = "&C颜色", .dwStyle = WS_TABSTOP, .x = 185, .y = 84, .cx = 92, .cy = 16},
    {.kind = DlgItemKind::Static, .pszEnglish = "Sample", .pszChinese = "示意", .x = 7, .y = 134, .cx = 40,
     .cy = 9},
    {.nID = IDC_ADDLINE_PREVIEW, .kind = DlgItemKind::Static, .x = 7, .y = 144, .cx = 200, .cy = 55},
    {.nID = IDC_ADDLINE_SAVEDEFAULTS, .kind = DlgItemKind::PushButton, .pszEnglish = "Set as &default",
     .pszChinese = "&D设为缺省", .dwStyle = WS_TABSTOP, .x = 215, .y = 110, .cx = 62, .cy = 14},
    {.nID = IDC_ADDLINE_LOADDEFAULTS, .kind = DlgItemKind::PushButton, .pszEnglish = "&Use default",
     .pszChinese = "&U缺省值", .dwStyle = WS_TABSTOP, .x = 215, .y = 128, .cx = 62, .cy = 14},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .dwStyle = WS_TABSTOP, .x = 215, .y = 164,
     .cx = 62, .cy = 14},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .dwStyle = WS_TABSTOP, .x = 215, .y = 182, .cx = 62, .cy = 14},
};

const DLGTEMPLATEDEF kAddLineTemplates[] = {
    {.nID = IDD_ADDLINE, .pszEnglish = "Added Line", .pszChinese = "附加线", .pItems = kAddLineItems,
     .nItems = std::size(kAddLineItems), .cx = 284, .cy = 206},
};

// The slant radio is left out because EnableControls switches it by a rule of its own.
const int kPositionRadios[] = {IDC_ADDLINE_TOP, IDC_ADDLINE_MIDDLE, IDC_ADDLINE_BOTTOM};
const int kSlantRadios[] = {IDC_ADDLINE_FORWARD, IDC_ADDLINE_BACKWARD, IDC_ADDLINE_CROSS};
// An edit box goes with its label and its unit, so the three are enabled and disabled together.
const int kOffsetControls[] = {IDC_ADDLINE_OFFSET, IDC_ADDLINE_OFFSETLABEL, IDC_ADDLINE_OFFSETUNIT};
const int kGapControls[] = {IDC_ADDLINE_GAP, IDC_ADDLINE_GAPLABEL, IDC_ADDLINE_GAPUNIT};
const int kWidthControls[] = {IDC_ADDLINE_WIDTH, IDC_ADDLINE_WIDTHLABEL, IDC_ADDLINE_WIDTHUNIT};

// Relies on the three slant positions having consecutive values; IsLevel does the same for top,
// middle and bottom. A value outside both ranges is neither.
bool IsSlant(BYTE byPosition)
{
    return byPosition >= ADDLINEPOS_FORWARD && byPosition <= ADDLINEPOS_CROSS;
}

bool IsLevel(BYTE byPosition)
{
    return byPosition >= ADDLINEPOS_TOP && byPosition <= ADDLINEPOS_BOTTOM;
}

// The form of a value: a digit, "+", "-" or "." first, then digits and at most one ".".
bool IsValueForm(const CString& text, bool bSigned)
{
    // An empty text fails here; CheckAddLineTexts puts its defaults in before it asks.
    if (text.IsEmpty())
        return false;
    int nDots = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '.')
            ++nDots;
        else if (c == '-' && i == 0 && bSigned)
            continue;
        else if (c == '+' && i == 0)
            continue;
        else if (c < '0' || c > '9')
            return false;
    }
    // No digit is demanded, so a lone "-" or "." passes and DecimalOf reads it as 0. The texts are
    // checked at each change, and typing "-0.5" would otherwise be refused at its first character.
    return nDots <= 1;
}

// A decimal number in the C form whatever the locale; 0 when it has no digits.
double DecimalOf(const CString& text)
{
    const std::string s = text.str();
    // std::from_chars does not accept a leading "+", so it is stepped over here.
    size_t start = s.empty() || s[0] != '+' ? 0 : 1;
    double dValue = 0.0;
    // The fixed format keeps exponents out, and parsing stops at the first character that does not
    // belong to the number.
    const auto result = std::from_chars(s.data() + start, s.data() + s.size(), dValue, std::chars_format::fixed);
    return result.ec == std::errc() ? dValue : 0.0;
}

// Reads the leading whole number, so "2.5" gives 2. A text without one, or one too large for a
// long, gives the default.
long IntegerOf(const CString& text, long lDefault)
{
    const std::string s = text.str();
    size_t start = s.empty() || s[0] != '+' ? 0 : 1;
    long lValue = 0;
    const auto result = std::from_chars(s.data() + start, s.data() + s.size(), lValue);
    return result.ec == std::errc() ? lValue : lDefault;
}

// In the preview's mapping y grows upward, so bottom is the smaller value. Both edges count as
// inside.
bool InBox(const CRect& rc, LONG y)
{
    return y >= rc.bottom && y <= rc.top;
}

// Millimetres as line units, and back, through the host's environment (the default one when
// the host registered none).
LONG MMToLines(const CString& text)
{
    LONG lLines = 0;
    ConversionEnv(DialogGlobals().m_pHostEnv).UnitToLine(text, &lLines, LINEUNIT_MM);
    return lLines;
}

CString LinesToMM(LONG lLines)
{
    CString text;
    ConversionEnv(DialogGlobals().m_pHostEnv).LineToUnit(lLines, text, LINEUNIT_MM);
    return text;
}

// The default is a text as well, so a missing key and a stored value take the same way through
// IntegerOf.
CString ProfileValue(LPCTSTR lpszKey, LPCTSTR lpszDefault)
{
    char szValue[kProfileChars + 1] = {};
    GetPrivateProfileString(ADDLINE_SECTION, lpszKey, lpszDefault, szValue, kProfileChars, GetTarvoPath());
    return CString(szValue);
}

void WriteProfileValue(LPCTSTR lpszKey, const CString& value)
{
    WritePrivateProfileString(ADDLINE_SECTION, lpszKey, value, GetTarvoPath());
}

// Line units in tenths of a millimetre.
double LinesToTenths(LONG lLines)
{
    // 742 line units are 25.4 mm, so they come out as 254.
    return StdLine2Unit(lLines, LINEUNIT_MM) * kTenthsPerMM;
}

} // namespace

void RegisterAddLineTemplate()
{
    // A local static is initialised once, so the templates are registered a single time however
    // many dialogs are built.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kAddLineTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// Tells whether the texts describe a line that can be stored and that stays inside the preview
// box, by scaling tenths of a millimetre with nSampleHeight / nSize. The texts are taken by value
// because empty ones are replaced below.
BOOL CheckAddLineTexts(BYTE byType, BYTE byPosition, CString strGap, CString strOffset, CString strWidth,
                       const ADDLINEBOX& box)
{
    if (byType == ADDLINETYPE_NONE)
        return TRUE;
    const bool bDouble = byType == ADDLINETYPE_DOUBLE;
    if (strGap.IsEmpty())
        strGap = "0";
    if (strOffset.IsEmpty())
        strOffset = "0";
    if (strWidth.IsEmpty())
        strWidth = "1";
    // Texts that the chosen type and position do not use are not judged: a bad gap cannot block a
    // single line, nor a bad offset a slant.
    if ((bDouble && !IsValueForm(strGap, false)) || (IsLevel(byPosition) && !IsValueForm(strOffset, true))
        || !IsValueForm(strWidth, false))
        return FALSE;
    // Tenths of a millimetre; the half makes the later cut to a whole number round to the nearest.
    const double w = DecimalOf(strWidth) * kTenthsPerMM + 0.5;
    if (w * kTenthsToLineUnits >= kByteLimit)
        return FALSE;
    // The size divides every scale below: a character of no height has no box to hold a line.
    if (box.nSize <= 0)
        return FALSE;
    // A slant runs between fixed corners and has no offset or gap, so its width was the last thing
    // to check.
    if (IsSlant(byPosition))
        return TRUE;
    const int h = box.nSampleHeight;
    // The width in preview units. With height 64 and size 37, a width of "0.5" gives w = 5.5, cut
    // to 5, and 64 * 5 / 37 = 8. The byte cast loses nothing else, as w is below 88 here.
    const int p = h * int(BYTE(w)) / box.nSize;
    // The gap counts line widths, so it is multiplied by p: "2" with p = 8 gives 16 preview units.
    const WORD g = WORD(DecimalOf(strGap) * p + 0.5);
    LONG o = LONG(DecimalOf(strOffset) * kTenthsPerMM + 0.5) * h / box.nSize;
    // With y growing upward, the change of sign makes a positive offset lower the top and bottom
    // lines, while it raises the middle one. PaintLine follows the same rule.
    if (byPosition == ADDLINEPOS_TOP || byPosition == ADDLINEPOS_BOTTOM)
        o = -o;
    const LONG base = byPosition == ADDLINEPOS_TOP ? box.nTopY : byPosition == ADDLINEPOS_MIDDLE ? box.nMiddleY
                                                                                                 : box.nBottomY;
    if (!InBox(box.rcText, base + o))
        return FALSE;
    if (!bDouble)
        return TRUE;
    const LONG half = (g >> 1) & 0x7FFF;
    return InBox(box.rcText, base + o - half) && InBox(box.rcText, base + o + half);
}

// The ranges cover consecutive ids. EN_CHANGE also arrives when the program itself sets a text,
// which is why m_bFilling is raised around those calls.
BEGIN_MESSAGE_MAP(CAddLineDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ADDLINE_NONE, IDC_ADDLINE_DOUBLE, OnLineType)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ADDLINE_TOP, IDC_ADDLINE_SLANT, OnPosition)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ADDLINE_FORWARD, IDC_ADDLINE_CROSS, OnSlantKind)
    ON_CONTROL(EN_CHANGE, IDC_ADDLINE_OFFSET, OnValueChange)
    ON_CONTROL(EN_CHANGE, IDC_ADDLINE_GAP, OnValueChange)
    ON_CONTROL(EN_CHANGE, IDC_ADDLINE_WIDTH, OnValueChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ADDLINE_OFFSET, IDC_ADDLINE_WIDTH, OnValueKillFocus)
    ON_CONTROL(BN_CLICKED, IDC_ADDLINE_COLOR, OnColor)
    ON_CONTROL(BN_CLICKED, IDC_ADDLINE_SAVEDEFAULTS, OnSaveDefaults)
    ON_CONTROL(BN_CLICKED, IDC_ADDLINE_LOADDEFAULTS, OnLoadDefaults)
END_MESSAGE_MAP()

CAddLineDlg::CAddLineDlg(FONT* pFont, CWnd* pParent) : CDialog(IDD_ADDLINE, pParent), m_pFont(pFont)
{
    // The template must be known before DoModal looks it up by its id.
    RegisterAddLineTemplate();
    const LINESTYLE& line = pFont->m_Line;
    // A kind that is neither single nor double opens the dialog as no line.
    m_byLineType = line.GetKind() == ADDLINETYPE_DOUBLE   ? ADDLINETYPE_DOUBLE
                   : line.GetKind() == ADDLINETYPE_SINGLE ? ADDLINETYPE_SINGLE
                                                          : ADDLINETYPE_NONE;
    m_byPosition = line.GetPosition();
    // A stored position outside the known range falls back to the bottom line, so the radio
    // buttons always have one to show.
    if (m_byPosition < ADDLINEPOS_TOP || m_byPosition > ADDLINEPOS_CROSS)
        m_byPosition = ADDLINEPOS_BOTTOM;
    m_byWidth = line.GetWidth();
    m_lOffset = line.GetOffset();
    m_wGap = line.GetDoubleGap();
    m_Color = line.GetColor();
    // For now this is the font's own size value; OnInitDialog turns it into tenths of a
    // millimetre, the form the check and the painting need.
    m_wSize = pFont->m_SimpleFont.GetYSize();
    m_wSampleHeight = kSampleHeight;
    m_bLineOn = m_byLineType != ADDLINETYPE_NONE;
}

BOOL CAddLineDlg::OnInitDialog()
{
    // Raised before the texts are set, because each one would otherwise trigger a check against a
    // preview box that does not exist yet.
    m_bFilling = TRUE;
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_ADDLINE_NONE, IDC_ADDLINE_DOUBLE, IDC_ADDLINE_NONE + m_byLineType);
    // The first call treats a slant as bottom; the block below then moves the mark to the slant
    // radio and picks its kind.
    CheckRadioButton(IDC_ADDLINE_TOP, IDC_ADDLINE_SLANT,
                     IsLevel(m_byPosition) ? IDC_ADDLINE_TOP + m_byPosition - 1 : IDC_ADDLINE_BOTTOM);
    if (IsSlant(m_byPosition)) {
        CheckRadioButton(IDC_ADDLINE_TOP, IDC_ADDLINE_SLANT, IDC_ADDLINE_SLANT);
        CheckRadioButton(IDC_ADDLINE_FORWARD, IDC_ADDLINE_CROSS, IDC_ADDLINE_FORWARD + m_byPosition - ADDLINEPOS_FORWARD);
    }
    ShowLength(IDC_ADDLINE_OFFSET, m_lOffset, m_strOffset);
    ShowLength(IDC_ADDLINE_WIDTH, m_byWidth, m_strWidth);
    m_strGap.Format("%u", unsigned(m_wGap));
    SetDlgItemText(IDC_ADDLINE_GAP, m_strGap);
    m_bFilling = FALSE;
    // The size in tenths of a millimetre, rounded.
    const LONG lSizeLines = CFONTSIZE::CalcInSize(m_wSize);
    // From here on m_wSize holds tenths of a millimetre: 108 line units are 3.697 mm, which gives
    // 37. Repeating this step would convert an already converted value.
    m_wSize = WORD(StdLine2Unit(lSizeLines, LINEUNIT_MM) * kTenthsPerMM + 0.5);
    if (!MakePreviewGeometry())
        return FALSE;
    EnableControls();
    return TRUE;
}

// Shows a length in its edit box and keeps the same text in strKept.
void CAddLineDlg::ShowLength(int nID, LONG lLines, CString& strKept)
{
    strKept = LinesToMM(lLines);
    // The former flag is put back instead of being cleared, because OnInitDialog calls this with
    // the flag already raised and sets more texts afterwards.
    const BOOL bFilling = m_bFilling;
    m_bFilling = TRUE;
    SetDlgItemText(nID, strKept);
    m_bFilling = bFilling;
}

// Works out where the sample box and the three line heights lie and makes the preview font. The
// results are logical coordinates that hold for the mapping set here, so PaintPreview has to set
// the same one.
BOOL CAddLineDlg::MakePreviewGeometry()
{
    CWnd* pMark = GetDlgItem(IDC_ADDLINE_PREVIEW);
    if (pMark == nullptr)
        return FALSE;
    // The control merely marks the area; hidden, it cannot draw over the sample.
    pMark->ShowWindow(SW_HIDE);
    CRect rcArea;
    pMark->GetWindowRect(&rcArea);
    ScreenToClient(&rcArea);
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    if (dc.GetSafeHdc() == nullptr)
        return FALSE;
    // Units of 0.1 mm with y growing upward; the origin goes to the lower left corner of the
    // client area, so y is positive inside it.
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(0, client.bottom);
    dc.DPtoLP(&rcArea);
    const SIMPLEFONT& sf = m_pFont->m_SimpleFont;
    m_strSample = sf.GetFontLib() == kChineseFontLib ? kSampleChinese : kSampleLatin;
    // A negative library number means there is no font to show a sample in.
    if (sf.GetFontLib() < 0)
        return FALSE;
    LOGFONT lf;
    GetDispName(&GetTextEngineState().StyleTable(), sf.GetFontLib(), sf.GetLibFont(sf.GetFontLib()), lf.lfFaceName, 0);
    const LOGFONT& display = GetTextEngineState().Display().logFont;
    // A negative height asks for the height of the characters and not of the line cell.
    lf.lfHeight = -kSampleHeight;
    // Keeps the width-to-height proportion of the display font. The absolute value is needed
    // because that height may be negative: width 10 and height -20 give 32. A height of 0 leaves
    // the choice of width to the system.
    lf.lfWidth = display.lfHeight != 0 ? std::abs(kSampleHeight * display.lfWidth / display.lfHeight) : 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = kSampleFontPrecision;
    lf.lfQuality = DRAFT_QUALITY;
    // Frees a font made by an earlier call before the member takes a new one.
    m_PreviewFont.DeleteObject();
    m_PreviewFont.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&m_PreviewFont);
    const CSize text = dc.GetTextExtent(m_strSample);
    dc.SelectObject(pOld);
    // The text box, top the larger y, centred in the area.
    const int xMid = (rcArea.left + rcArea.right) / 2;
    const int yMid = (rcArea.top + rcArea.bottom) / 2;
    // The remainder goes to the right half, so an odd extent keeps its full width: 101 becomes 50
    // and 51.
    m_rcText = CRect(xMid - text.cx / 2, yMid + kTextBoxHeight / 2, xMid + text.cx / 2 + text.cx % 2,
                     yMid - kTextBoxHeight / 2);
    m_rcRepaint = m_rcText;
    // InvalidateRect takes device pixels. The conversion turns the y axis over, so the rectangle
    // is normalised before the margin is added on its sides.
    dc.LPtoDP(&m_rcRepaint);
    m_rcRepaint.NormalizeRect();
    m_rcRepaint.InflateRect(kRepaintMargin, kRepaintMargin);
    m_nMiddleY = yMid;
    m_nTopY = m_nMiddleY + kLineRise;
    m_nBottomY = m_nMiddleY - kLineRise;
    return TRUE;
}

// Does nothing for an id that has no control in the dialog.
void CAddLineDlg::EnableItem(int nID, BOOL bEnable)
{
    if (CWnd* p = GetDlgItem(nID))
        p->EnableWindow(bEnable);
}

// Brings the controls in line with type and position, so it has to follow a change from one type,
// or between level and slanted, to another. A slant goes with a single line and no other type.
void CAddLineDlg::EnableControls()
{
    const bool bSlant = IsSlant(m_byPosition);
    const bool bLine = m_byLineType != ADDLINETYPE_NONE;
    const bool bDouble = m_byLineType == ADDLINETYPE_DOUBLE;
    const bool bSingle = m_byLineType == ADDLINETYPE_SINGLE;
    for (int nID : kPositionRadios)
        EnableItem(nID, bLine);
    EnableItem(IDC_ADDLINE_COLOR, bLine);
    for (int nID : kWidthControls)
        EnableItem(nID, bLine);
    EnableItem(IDC_ADDLINE_SLANT, bSingle);
    for (int nID : kGapControls)
        EnableItem(nID, bDouble);
    // A slant has no offset, so a single line offers one just while it is level.
    for (int nID : kOffsetControls)
        EnableItem(nID, bDouble || (bSingle && !bSlant));
    for (int nID : kSlantRadios)
        EnableItem(nID, bSingle && bSlant);
    // The counterpart of the slant rule above: while a slant is chosen, double cannot be.
    EnableItem(IDC_ADDLINE_DOUBLE, !bSlant);
}

// Hands the preview's measures to the check. They are usable once OnInitDialog has converted the
// size and MakePreviewGeometry has run.
ADDLINEBOX CAddLineDlg::Box() const
{
    ADDLINEBOX box;
    box.nSampleHeight = m_wSampleHeight;
    box.nSize = m_wSize;
    box.rcText = m_rcText;
    box.nMiddleY = m_nMiddleY;
    box.nTopY = m_nTopY;
    box.nBottomY = m_nBottomY;
    return box;
}

// Reads the three edit boxes and takes their values if they pass together; on failure no member
// changes. With no line there is nothing to read, and the earlier values stay for a later change
// of type.
BOOL CAddLineDlg::Validate()
{
    if (m_byLineType == ADDLINETYPE_NONE)
        return TRUE;
    char szGap[kValueChars + 1] = {};
    char szOffset[kValueChars + 1] = {};
    char szWidth[kValueChars + 1] = {};
    // The count includes the terminating zero, hence one more than the characters wanted.
    GetDlgItemText(IDC_ADDLINE_GAP, szGap, kValueChars + 1);
    GetDlgItemText(IDC_ADDLINE_OFFSET, szOffset, kValueChars + 1);
    GetDlgItemText(IDC_ADDLINE_WIDTH, szWidth, kValueChars + 1);
    const CString strGap(szGap), strOffset(szOffset), strWidth(szWidth);
    if (!CheckAddLineTexts(m_byLineType, m_byPosition, strGap, strOffset, strWidth, Box()))
        return FALSE;
    m_wGap = WORD(IntegerOf(strGap, 0));
    m_lOffset = MMToLines(strOffset);
    // CheckAddLineTexts has already refused widths that would reach 256 line units, so the low
    // byte is the whole value.
    m_byWidth = LOBYTE(MMToLines(strWidth));
    m_strOffset = strOffset;
    m_strWidth = strWidth;
    m_strGap = strGap;
    return TRUE;
}

void CAddLineDlg::ValidateAndShow()
{
    // Repaints with the background erased, so the former line disappears. On failure nothing is
    // redrawn and the last accepted line stays in view.
    if (Validate())
        InvalidateRect(&m_rcRepaint, TRUE);
    else
        ShowEngineMessage(this, IDS_BADVALUE);
}

void CAddLineDlg::OnLineType(UINT nID)
{
    // The type is the button's distance from the first radio: none 0, single 1, double 2.
    m_byLineType = BYTE(nID - IDC_ADDLINE_NONE);
    CheckRadioButton(IDC_ADDLINE_NONE, IDC_ADDLINE_DOUBLE, int(nID));
    EnableControls();
    if (m_byLineType == ADDLINETYPE_DOUBLE) {
        // The last accepted gap goes back into its box before the check below reads it; the flag
        // keeps the new text from starting a check of its own.
        m_bFilling = TRUE;
        SetDlgItemText(IDC_ADDLINE_GAP, m_strGap);
        m_bFilling = FALSE;
    }
    m_bLineOn = m_byLineType != ADDLINETYPE_NONE;
    // OnDrawItem draws the button differently with and without a line, so a change of type must
    // redraw it.
    if (CWnd* pButton = GetDlgItem(IDC_ADDLINE_COLOR))
        pButton->Invalidate();
    ValidateAndShow();
}

void CAddLineDlg::OnPosition(UINT nID)
{
    // Top, middle and bottom map to their own positions, and the slant radio, next in the row,
    // comes out as the forward slant.
    m_byPosition = BYTE(nID - (IDC_ADDLINE_TOP - ADDLINEPOS_TOP));
    CheckRadioButton(IDC_ADDLINE_TOP, IDC_ADDLINE_SLANT, int(nID));
    EnableControls();
    // Marks the slant kind that the position now stands for, so the two radio groups agree.
    if (m_byPosition == ADDLINEPOS_FORWARD)
        CheckRadioButton(IDC_ADDLINE_FORWARD, IDC_ADDLINE_CROSS, IDC_ADDLINE_FORWARD);
    ValidateAndShow();
}

void CAddLineDlg::OnSlantKind(UINT nID)
{
    // The controls need no update here, since the position stays a slant whichever kind is chosen.
    m_byPosition = BYTE(nID - (IDC_ADDLINE_FORWARD - ADDLINEPOS_FORWARD));
    CheckRadioButton(IDC_ADDLINE_FORWARD, IDC_ADDLINE_CROSS, int(nID));
    ValidateAndShow();
}

void CAddLineDlg::OnValueChange()
{
    // Texts set by the program itself are passed over; the method that set them sees to any check.
    if (!m_bFilling)
        ValidateAndShow();
}

// During editing an empty box counts as 0, or 1 for the width, and raises no message, so one left
// empty is reported when the focus moves away.
void CAddLineDlg::OnValueKillFocus(UINT nID)
{
    CString text;
    GetDlgItemText(int(nID), text);
    if (text.IsEmpty())
        ShowEngineMessage(this, IDS_BADVALUE);
}

void CAddLineDlg::OnColor()
{
    // The colour dialog works on a copy, so leaving it without a choice keeps m_Color.
    COLOR_ITEM color = m_Color;
    if (DlgGetColor(&color, this, DialogGlobals().m_pCustomColors)) {
        m_Color = color;
        if (CWnd* pButton = GetDlgItem(IDC_ADDLINE_COLOR))
            pButton->Invalidate();
    }
    InvalidateRect(&m_rcRepaint, TRUE);
}

void CAddLineDlg::OnSaveDefaults()
{
    // Validate also brings the members up to date with the boxes, and it is the members that are
    // written below.
    if (!Validate()) {
        ShowEngineMessage(this, IDS_BADVALUE);
        return;
    }
    // A null key removes the whole section, so no gap or other value from an earlier save remains;
    // the keys below are then written afresh.
    if (m_byLineType == ADDLINETYPE_NONE)
        WritePrivateProfileString(ADDLINE_SECTION, nullptr, nullptr, GetTarvoPath());
    CString value;
    // A single line writes no gap, so one saved earlier for a double line stays in the profile.
    if (m_byLineType == ADDLINETYPE_DOUBLE) {
        value.Format("%u", unsigned(m_wGap));
        WriteProfileValue(ADDLINE_KEY_GAP, value);
    }
    value.Format("%u", unsigned(m_byLineType));
    WriteProfileValue(ADDLINE_KEY_TYPE, value);
    value.Format("%u", unsigned(m_byWidth));
    WriteProfileValue(ADDLINE_KEY_SIZE, value);
    // The packed colour as a signed number: a cyan level from 128 up makes it negative.
    value.Format("%d", static_cast<int32_t>(m_Color.GetPacked()));
    WriteProfileValue(ADDLINE_KEY_COLOR, value);
    value.Format("%u", unsigned(m_byPosition));
    WriteProfileValue(ADDLINE_KEY_POSITION, value);
    value.Format("%d", int(m_lOffset));
    WriteProfileValue(ADDLINE_KEY_OFFSET, value);
    ShowEngineMessage(this, IDS_DEFAULTSSAVED);
}

// Fills members and edit boxes from the profile, then replays the clicks that would lead to that
// state. The boxes must be filled first, because the handlers validate and would take the old
// texts back into the members.
void CAddLineDlg::OnLoadDefaults()
{
    long lType = IntegerOf(ProfileValue(ADDLINE_KEY_TYPE, "0"), 0);
    // An unknown type loads as no line, and with no line the other stored values are not read at
    // all.
    if (lType < ADDLINETYPE_NONE || lType > ADDLINETYPE_DOUBLE)
        lType = ADDLINETYPE_NONE;
    if (lType != ADDLINETYPE_NONE) {
        // The profile holds line units, not millimetres; ShowLength converts them for the box.
        m_byWidth = BYTE(IntegerOf(ProfileValue(ADDLINE_KEY_SIZE, "1"), 1));
        ShowLength(IDC_ADDLINE_WIDTH, m_byWidth, m_strWidth);
        const long lPosition = IntegerOf(ProfileValue(ADDLINE_KEY_POSITION, "3"), ADDLINEPOS_BOTTOM);
        m_byPosition = lPosition >= ADDLINEPOS_TOP && lPosition <= ADDLINEPOS_CROSS ? BYTE(lPosition)
                                                                                     : ADDLINEPOS_BOTTOM;
        m_lOffset = LONG(IntegerOf(ProfileValue(ADDLINE_KEY_OFFSET, "0"), 0));
        ShowLength(IDC_ADDLINE_OFFSET, m_lOffset, m_strOffset);
        // The cast brings back the bits of a colour saved as a negative number: -1 becomes
        // 0xFFFFFFFF.
        m_Color.SetPacked(DWORD(IntegerOf(ProfileValue(ADDLINE_KEY_COLOR, "255"), 255)));
        if (lType == ADDLINETYPE_DOUBLE) {
            m_wGap = WORD(IntegerOf(ProfileValue(ADDLINE_KEY_GAP, "2"), 2));
            m_strGap.Format("%u", unsigned(m_wGap));
            m_bFilling = TRUE;
            SetDlgItemText(IDC_ADDLINE_GAP, m_strGap);
            m_bFilling = FALSE;
        }
    }
    // Kept aside because the handlers below write m_byPosition.
    const BYTE byPosition = m_byPosition;
    OnLineType(UINT(IDC_ADDLINE_NONE + lType));
    if (IsLevel(byPosition)) {
        OnPosition(UINT(IDC_ADDLINE_TOP + byPosition - ADDLINEPOS_TOP));
        return;
    }
    // Choosing the slant radio first sets the forward slant and enables the slant kinds;
    // OnSlantKind then sets the stored kind. For a cross, the position goes to forward and then to
    // cross.
    OnPosition(IDC_ADDLINE_SLANT);
    OnSlantKind(UINT(IDC_ADDLINE_FORWARD + byPosition - ADDLINEPOS_FORWARD));
}

void CAddLineDlg::OnOK()
{
    // A bad value keeps the dialog open. Validating here also makes sure that DlgGetAddLine reads
    // members matching the texts.
    if (!Validate()) {
        ShowEngineMessage(this, IDS_BADVALUE);
        return;
    }
    EndDialog(IDOK);
}

void CAddLineDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Without a line the base class handles the button, so the swatch appears while there is a
    // line to colour.
    if (nIDCtl != IDC_ADDLINE_COLOR || lpDrawItemStruct == nullptr || !m_bLineOn) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    DrawLineColorButton(*lpDrawItemStruct, CMYKtoRGB(m_Color), kLineSwatchWidth, kLineSwatchGap);
}

void CAddLineDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintPreview(&dc);
}

// Draws the white box, the sample text and then the line, which therefore lies over the text. The
// saved state is restored at the end, so the mapping and text settings do not leak out.
void CAddLineDlg::PaintPreview(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int nSaved = pDC->SaveDC();
    // The mapping and origin must match those in MakePreviewGeometry, or m_rcText and the line
    // heights would land elsewhere.
    pDC->SetMapMode(MM_LOMETRIC);
    pDC->SetViewportOrg(0, client.bottom);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_PreviewFont);
    CBrush white(RGB(255, 255, 255));
    CBrush* pOldBrush = pDC->SelectObject(&white);
    pDC->Rectangle(&m_rcText);
    pDC->SelectObject(pOldBrush);
    pDC->SetTextAlign(TA_BASELINE | TA_CENTER);
    const int nRatio = m_pFont->m_SimpleFont.GetLibRatio();
    // The text is placed by its baseline, measured down from the top of the characters at 32 above
    // the middle. A ratio of 204 gives 204 * 64 / 256 = 51, so the baseline lies 19 below the
    // middle.
    pDC->TextOut((m_rcText.left + m_rcText.right) / 2, m_nMiddleY + kLineRise - nRatio * kSampleHeight / kRatioUnit,
                 m_strSample);
    pDC->SelectObject(pOldFont);
    if (m_bLineOn)
        PaintLine(pDC);
    pDC->RestoreDC(nSaved);
}

void CAddLineDlg::PaintLine(CDC* pDC)
{
    // The size divides the scales below.
    if (m_wSize == 0)
        return;
    const double dWidthTenths = LinesToTenths(m_byWidth);
    // Scales the width like the sample and keeps at least one unit: 15 line units are 5.13 tenths,
    // and 5.13 * 64 / 37 gives 8 for a size of 37.
    const int nPen = std::max(1, int(dWidthTenths * m_wSampleHeight / m_wSize));
    CPen pen(PS_SOLID, nPen, CMYKtoRGB(m_Color));
    CPen* pOld = pDC->SelectObject(&pen);
    const int x1 = m_rcText.left;
    const int x2 = m_rcText.right;
    auto across = [&](LONG y1, LONG y2) {
        pDC->MoveTo(x1, int(y1));
        pDC->LineTo(x2, int(y2));
    };
    if (IsLevel(m_byPosition)) {
        LONG o = LONG(LinesToTenths(m_lOffset)) * m_wSampleHeight / m_wSize;
        // The sign rule of CheckAddLineTexts, so that the line is drawn on the side where it was
        // checked.
        if (m_byPosition == ADDLINEPOS_TOP || m_byPosition == ADDLINEPOS_BOTTOM)
            o = -o;
        const LONG base = m_byPosition == ADDLINEPOS_TOP ? m_nTopY : m_byPosition == ADDLINEPOS_MIDDLE ? m_nMiddleY
                                                                                                       : m_nBottomY;
        if (m_byLineType == ADDLINETYPE_DOUBLE) {
            // The gap is a multiple of the line width: 64 * 2 * 5.13 / 37 gives 17, so the lines
            // lie 8 to either side of the base.
            const LONG d = std::max<LONG>(kMinDoubleGap, LONG(m_wSampleHeight * m_wGap * dWidthTenths / m_wSize));
            across(base + o - d / 2, base + o - d / 2);
            across(base + o + d / 2, base + o + d / 2);
        } else {
            across(base + o, base + o);
        }
    }
    // The box reaches 64 from the middle, so these two heights are 32 above and below it, the
    // upper and lower edges of the sample characters.
    const LONG yUpper = m_rcText.top - kLineRise;
    const LONG yLower = m_rcText.bottom + kLineRise;
    // Forward falls from upper left to lower right and backward rises from lower left to upper
    // right; a cross passes both tests and draws both.
    if (m_byPosition == ADDLINEPOS_FORWARD || m_byPosition == ADDLINEPOS_CROSS)
        across(yUpper, yLower);
    if (m_byPosition == ADDLINEPOS_BACKWARD || m_byPosition == ADDLINEPOS_CROSS)
        across(yLower, yUpper);
    // The pen has to leave the device context before it is destroyed at the end of the method.
    pDC->SelectObject(pOld);
}

void DlgGetAddLine(FONT* pFont, CWnd* pParent)
{
    if (pFont == nullptr)
        return;
    LINESTYLE& line = pFont->m_Line;
    // With the flag off, a kind left in the record does not count and is cleared so that the
    // dialog opens on "None". This change stays even when the dialog is cancelled.
    if (!pFont->m_SimpleFont.GetAddLineFlag())
        line.SetKind(0);
    CAddLineDlg dialog(pFont, pParent);
    if (dialog.DoModal() != IDOK)
        return;
    // The flag and the kind go together. Width, position, colour, offset and gap stay in the
    // record, and the dialog offers them again next time.
    if (dialog.m_byLineType == ADDLINETYPE_NONE) {
        pFont->m_SimpleFont.SetAddLineFlag(FALSE);
        line.SetKind(0);
        return;
    }
    line.SetKind(dialog.m_byLineType);
    line.SetWidth(dialog.m_byWidth);
    line.SetPosition(dialog.m_byPosition);
    line.SetColor(dialog.m_Color);
    // Offset and gap are stored just for the lines that use them, so a slant or a single line
    // leaves the former values in place.
    if (IsLevel(dialog.m_byPosition))
        line.SetOffset(dialog.m_lOffset);
    if (dialog.m_byLineType == ADDLINETYPE_DOUBLE)
        line.SetDoubleGap(dialog.m_wGap);
    pFont->m_SimpleFont.SetAddLineFlag(TRUE);
}

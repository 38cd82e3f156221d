/*
 * Lets the user set a spiral's ring count and direction on one settings page, and writes both to
 * the profile on request. The members hold the values: typed text reaches m_RingNum through the
 * data exchange, the arrows change it directly and write it back to the field, and the radio
 * buttons set m_bClockwise. The constructor registers the dialog template, which must be known
 * before the page's window is made. SaveSettings writes the members and not the controls, so the
 * fields have to be taken over first.
 */
#include "Dudoviza/dialogs/spiraltoolproppage.h"

#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CSpiralToolPropPage, CPropertyPage)

namespace {

constexpr const char* kSpiralPageStringModule = "dudoviza_dialogs";
// The arrows' range: the page counts the rings itself, the range only orients the arrows.
constexpr short kSpiralSpinLower = 0;
constexpr short kSpiralSpinUpper = 100;

const DLGITEMDEF kSpiralPageItems[] = {
    {.nID = IDC_SPIRAL_RINGS, .kind = DlgItemKind::Edit, .pszEnglish = "Num of rings", .pszChinese = "圈数:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 40},
    {.nID = IDC_SPIRAL_RINGS_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDC_SPIRAL_CLOCKWISE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Clockwise", .pszChinese = "顺时针",
     .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_SPIRAL_COUNTERCLOCKWISE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Counterclockwise",
     .pszChinese = "逆时针"},
};

const DLGTEMPLATEDEF kSpiralPageTemplates[] = {
    {.nID = IDD_SPIRAL_TOOL_PAGE, .pszEnglish = "Spiral Curves", .pszChinese = "螺旋线", .pItems = kSpiralPageItems,
     .nItems = std::size(kSpiralPageItems)},
};

// Names in the profile, not text to show: renaming one cuts the page off from settings saved under
// the old name.
const platform::StringTableEntry kSpiralPageStrings[] = {
    {IDS_SPIRAL_SECTION, "CSpiralToolPropDlg", nullptr},
    {IDS_SPIRAL_RINGS_KEY, "m_RingNum", nullptr},
    {IDS_SPIRAL_CLOCKWISE_KEY, "m_bClockwise", nullptr},
};

HINSTANCE RegisterSpiralPageResources()
{
    // The initialiser runs once; later calls only return the string module's handle.
    static const HINSTANCE s_hModule = [] {
        platform::ui::RegisterDialogTemplates(kSpiralPageTemplates);
        return platform::RegisterStringTable(kSpiralPageStringModule, kSpiralPageStrings);
    }();
    return s_hModule;
}

CString SpiralPageString(UINT nID)
{
    CString str;
    platform::LoadStringFrom(RegisterSpiralPageResources(), nID, str);
    return str;
}

} // namespace

BEGIN_MESSAGE_MAP(CSpiralToolPropPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IDC_SPIRAL_CLOCKWISE, OnClockwise)
    ON_CONTROL(BN_CLICKED, IDC_SPIRAL_COUNTERCLOCKWISE, OnCounterclockwise)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SPIRAL_RINGS_SPIN, OnRingSpin)
END_MESSAGE_MAP()

CSpiralToolPropPage::CSpiralToolPropPage() : CPropertyPage(IDD_SPIRAL_TOOL_PAGE)
{
    RegisterSpiralPageResources();
}

void CSpiralToolPropPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIRAL_RINGS_SPIN, m_RingSpin);
    DDX_Text(pDX, IDC_SPIRAL_RINGS, m_RingNum);
}

BOOL CSpiralToolPropPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Has to follow the base call, whose data exchange binds m_RingSpin to the control. With the
    // lower limit below the upper one, the upper arrow reports a positive delta, which OnRingSpin
    // counts as one more ring.
    m_RingSpin.SetRange(kSpiralSpinLower, kSpiralSpinUpper);
    ShowDirection();
    return TRUE;
}

BOOL CSpiralToolPropPage::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // The spiral tool divides by the ring count: a typed 0 is one ring, as the arrows make it.
    if (m_RingNum < kSpiralPageMinRings) {
        m_RingNum = kSpiralPageMinRings;
        UpdateData(FALSE);
    }
    return TRUE;
}

void CSpiralToolPropPage::ShowDirection()
{
    // Clears the buttons with ids from the first to the last given, then checks one. A value other
    // than 1 shows as counterclockwise, the same test SaveSettings makes.
    CheckRadioButton(IDC_SPIRAL_CLOCKWISE, IDC_SPIRAL_COUNTERCLOCKWISE,
                     m_bClockwise == 1 ? IDC_SPIRAL_CLOCKWISE : IDC_SPIRAL_COUNTERCLOCKWISE);
}

void CSpiralToolPropPage::OnClockwise()
{
    m_bClockwise = 1;
    ShowDirection();
}

void CSpiralToolPropPage::OnCounterclockwise()
{
    m_bClockwise = 0;
    ShowDirection();
}

void CSpiralToolPropPage::OnRingSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // One ring per arrow from the count last taken, whatever the field shows now.
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // The count is unsigned, so the test against 0 keeps it from wrapping round. From 1 the lower
    // arrow gives 0, which the minimum below turns back into 1.
    if (nDelta > 0)
        ++m_RingNum;
    else if (nDelta < 0 && m_RingNum > 0)
        --m_RingNum;
    if (m_RingNum < kSpiralPageMinRings)
        m_RingNum = kSpiralPageMinRings;
    UpdateData(FALSE);
    *pResult = 0;
}

void CSpiralToolPropPage::SaveSettings()
{
    CString strRings;
    strRings.Format("%u", m_RingNum);
    CProfile& profile = platform::AppProfile();
    const CString strSection = SpiralPageString(IDS_SPIRAL_SECTION);
    profile.WriteProfileString(strSection, SpiralPageString(IDS_SPIRAL_RINGS_KEY), strRings);
    profile.WriteProfileString(strSection, SpiralPageString(IDS_SPIRAL_CLOCKWISE_KEY),
                               m_bClockwise == 1 ? "TRUE" : "FALSE");
}

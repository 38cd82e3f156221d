/*
 * Edits the space width and the word and line spacing on a property page. Each spacing exists
 * twice: as a whole number of 1/742 inch, which is the value that counts, and as the number shown
 * in the chosen unit. Changing the unit or using the spin buttons works from the stored value and
 * refreshes the shown one. Typed text takes the opposite way, when the focus moves on within the
 * sheet or the page is left.
 */
#include "Dudoviza/text/textspacingpage.h"

#include "Dudoviza/text/textattribresources.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/textsheetfocus.h"
#include "Dudoviza/text/textunitlist.h"

#include "outside/general/units.h"
#include "platform/core/debug.h"
#include "platform/ui/dataexchange.h"

#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_DYNCREATE(CFontPageAttriPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFontPageAttriPage, CPropertyPage)
    ON_CONTROL(CBN_SELCHANGE, IDC_TEXTATTR_WORDUNIT, OnWordUnitChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_TEXTATTR_LINEUNIT, OnLineUnitChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TEXTATTR_WORDSPIN, OnWordSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TEXTATTR_LINESPIN, OnLineSpin)
    ON_CONTROL(EN_KILLFOCUS, IDC_TEXTATTR_WORDSPACE, OnWordSpaceLeft)
    ON_CONTROL(EN_KILLFOCUS, IDC_TEXTATTR_LINESPACE, OnLineSpaceLeft)
END_MESSAGE_MAP()

namespace {

constexpr float kWordSpaceMax = 1e13f;
constexpr float kLineSpaceMax = 10000000000.0f;
constexpr int kSpacingUnitsPerInch = 742;
constexpr int kPointsPerInch = 72;

} // namespace

CFontPageAttriPage::CFontPageAttriPage() : CPropertyPage(IDD_TEXTSPACINGPAGE)
{
    RegisterTextAttribTemplates();
    TakeSettings(m_Settings);
}

CFontPageAttriPage::CFontPageAttriPage(const CTextSettings& settings)
    : CPropertyPage(IDD_TEXTSPACINGPAGE), m_Settings(settings)
{
    RegisterTextAttribTemplates();
    TakeSettings(settings);
}

// Shows both spacings in points, so entry 0 of the unit lists, which OnInitDialog selects, has to
// be points.
void CFontPageAttriPage::TakeSettings(const CTextSettings& settings)
{
    m_nSpaceWidth = settings.m_nSpaceWidth;
    m_nLineSpace = settings.m_nLineSpace;
    m_nWordSpace = settings.m_nWordSpace;
    m_fLineSpace = ShownSpacing(m_nLineSpace, UNIT_POINT);
    m_fWordSpace = ShownSpacing(m_nWordSpace, UNIT_POINT);
}

int CFontPageAttriPage::UnitCodeFromIndex(int nIndex)
{
    return TextUnitFromIndex(nIndex);
}

void CFontPageAttriPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXTATTR_WORDSPIN, m_spinWordSpace);
    DDX_Control(pDX, IDC_TEXTATTR_LINESPIN, m_spinLineSpace);
    DDX_Control(pDX, IDC_TEXTATTR_WORDUNIT, m_cbWordUnit);
    DDX_Control(pDX, IDC_TEXTATTR_LINEUNIT, m_cbLineUnit);
    DDX_CBIndex(pDX, IDC_TEXTATTR_SPACEWIDTH, m_nSpaceWidth);
    DDX_Text(pDX, IDC_TEXTATTR_WORDSPACE, m_fWordSpace);
    // Each range check directly follows the exchange of its own field, because a refusal puts the
    // focus on the control exchanged last.
    DDV_MinMaxFloat(pDX, m_fWordSpace, 0.0f, kWordSpaceMax);
    DDX_Text(pDX, IDC_TEXTATTR_LINESPACE, m_fLineSpace);
    DDV_MinMaxFloat(pDX, m_fLineSpace, 0.0f, kLineSpaceMax);
}

BOOL CFontPageAttriPage::OnInitDialog()
{
    // The base call attaches the control members through DoDataExchange, so the lists and spin
    // buttons can be used only after it.
    CPropertyPage::OnInitDialog();
    TakeSettings(m_Settings);
    m_cbWordUnit.SetCurSel(0);
    m_cbLineUnit.SetCurSel(0);
    m_spinWordSpace.SetRange(kTextSpinRangeLow, kTextSpinRangeHigh);
    m_spinLineSpace.SetRange(kTextSpinRangeLow, kTextSpinRangeHigh);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CFontPageAttriPage::OnKillActive()
{
    // The base call reads and checks the fields, so the shown values are current when they are
    // converted below.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    m_nWordSpace = SpacingFromShown(m_fWordSpace, UnitCodeFromIndex(m_cbWordUnit.GetCurSel()));
    m_nLineSpace = SpacingFromShown(m_fLineSpace, UnitCodeFromIndex(m_cbLineUnit.GetCurSel()));
    return TRUE;
}

// A spacing of 742 is one inch and shows as 72 points.
float CFontPageAttriPage::ShownSpacing(int nSpacing, int nUnit)
{
    return float(LengthConvert(double(nSpacing) / kSpacingUnitsPerInch, UNIT_INCH, nUnit, 0));
}

// Rounds to the nearest stored unit: 10.5 points are 108.2 units and become 108.
int CFontPageAttriPage::SpacingFromShown(float shown, int nUnit)
{
    // The largest values the fields take pass what an int holds.
    const double spacing = std::floor(LengthConvert(shown, nUnit, UNIT_INCH, 0) * kSpacingUnitsPerInch + 0.5);
    // Written as a negated comparison so that a NaN also ends as 0.
    if (!(spacing >= 0.0))
        return 0;
    // The limit is tested before the cast, since converting a double beyond the range of int is
    // undefined.
    return spacing >= double(INT_MAX) ? INT_MAX : int(spacing);
}

void CFontPageAttriPage::OnWordUnitChanged()
{
    // Starting from the stored spacing keeps rounding errors from adding up when the unit is
    // switched back and forth.
    m_fWordSpace = ShownSpacing(m_nWordSpace, UnitCodeFromIndex(m_cbWordUnit.GetCurSel()));
    UpdateData(FALSE);
}

void CFontPageAttriPage::OnLineUnitChanged()
{
    m_fLineSpace = ShownSpacing(m_nLineSpace, UnitCodeFromIndex(m_cbLineUnit.GetCurSel()));
    UpdateData(FALSE);
}

void CFontPageAttriPage::StepSpacing(int& nSpacing, float& fShown, const CComboBox& unit, int nDelta)
{
    // Reads all fields first, because the later UpdateData(FALSE) rewrites the whole page and
    // would otherwise undo entries in other fields.
    if (!UpdateData(TRUE))
        return;
    // A step is about one point whatever unit is shown: 742 / 72 gives 10, and three steps give
    // 2226 / 72 = 30. The wide type keeps the sum from overflowing before it is limited, so 5 with
    // one step down ends at 0.
    const long long stepped = (long long)nSpacing + (long long)nDelta * kSpacingUnitsPerInch / kPointsPerInch;
    nSpacing = int(std::clamp<long long>(stepped, 0, INT_MAX));
    fShown = ShownSpacing(nSpacing, UnitCodeFromIndex(unit.GetCurSel()));
    UpdateData(FALSE);
}

void CFontPageAttriPage::OnWordSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepSpacing(m_nWordSpace, m_fWordSpace, m_cbWordUnit, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CFontPageAttriPage::OnLineSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepSpacing(m_nLineSpace, m_fLineSpace, m_cbLineUnit, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CFontPageAttriPage::ConfirmSpacing(int& nSpacing, float& fShown, const CComboBox& unit)
{
    // Only a move to another control of the sheet confirms: a prompt, or another program,
    // taking the focus leaves the field as it is.
    if (m_bConfirming || !IsFocusInSheet(this))
        return;
    // A refused value raises a prompt and moves the focus, which can send another focus message
    // here; the flag stops that second round.
    m_bConfirming = true;
    // A refused value keeps the stored spacing; the prompt has already put the user back.
    if (UpdateData(TRUE)) {
        const int nUnit = UnitCodeFromIndex(unit.GetCurSel());
        nSpacing = SpacingFromShown(fShown, nUnit);
        // Shows what was really stored, so a typed 10.5 points turns into about 10.48.
        fShown = ShownSpacing(nSpacing, nUnit);
        UpdateData(FALSE);
    }
    m_bConfirming = false;
}

void CFontPageAttriPage::OnWordSpaceLeft()
{
    ConfirmSpacing(m_nWordSpace, m_fWordSpace, m_cbWordUnit);
}

void CFontPageAttriPage::OnLineSpaceLeft()
{
    ConfirmSpacing(m_nLineSpace, m_fLineSpace, m_cbLineUnit);
}

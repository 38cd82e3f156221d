/*
 * Holds the relief parameters as numbers in the user's chosen unit and converts them only when
 * asked. The constructor registers the dialog's template and strings and then loads the members
 * from the profile; the data exchange moves the numbers to and from the fields with range checks.
 * The unit index is kept apart from that exchange: OnInitDialog shows it, and OnUnitChanged
 * converts the three lengths and replaces it together with them. Each length has meaning only with
 * m_nUnitIndex, so the two must change and be saved together.
 */
#include "Dudoviza/dialogs/linereliefdlg.h"

#include "outside/general/units.h"
#include "platform/core/debug.h"
#include "platform/core/numtext.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <cstdlib>
#include <iterator>

namespace {

constexpr const char* kReliefStringModule = "dudoviza_dialogs";
// The entries of the unit list.
constexpr int kReliefUnitCount = 6;

// The unit list's entries must stay in the order that ReliefUnitCode expects, as the selected
// position is used directly as the index. Both languages need the same order, and their number
// must equal kReliefUnitCount.
const DLGITEMDEF kReliefItems[] = {
    {.nID = IDC_RELIEF_HEIGHT, .kind = DlgItemKind::Edit, .pszEnglish = "Height", .pszChinese = "浮雕高度:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 60},
    {.nID = IDC_RELIEF_INTERVAL, .kind = DlgItemKind::Edit, .pszEnglish = "Density", .pszChinese = "纹路间距:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 60},
    {.nID = IDC_RELIEF_OFFSET, .kind = DlgItemKind::Edit, .pszEnglish = "Mic", .pszChinese = "微调:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 60},
    {.nID = IDC_RELIEF_ANGLE, .kind = DlgItemKind::Edit, .pszEnglish = "Angle", .pszChinese = "倾斜角度:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 60},
    {.kind = DlgItemKind::Static, .pszEnglish = "degree", .pszChinese = "度", .nLayout = DLI_SAMEROW},
    {.nID = IDC_RELIEF_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Unit", .pszChinese = "单位:",
     .dwStyle = WS_VSCROLL | WS_TABSTOP, .cx = 60, .pszItemsEnglish = "Pound\nmm\ncm\ninch\ndegree\nPICA",
     .pszItemsChinese = "磅\n毫米\n厘米\n英寸\n级\nPICA"},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .nLayout = DLI_SAMEROW},
};

const DLGTEMPLATEDEF kReliefTemplates[] = {
    {.nID = IDD_LINEAR_RELIEF, .pszEnglish = "Linear Relief", .pszChinese = "直线浮雕", .pItems = kReliefItems,
     .nItems = std::size(kReliefItems)},
};

// These texts are the section and key names in the user's profile. Changing one makes settings
// saved under the old name unreadable.
const platform::StringTableEntry kReliefStrings[] = {
    {IDS_RELIEF_SECTION, "CReliefParamDialog", nullptr}, {IDS_RELIEF_HEIGHT_KEY, "m_fHeight", nullptr},
    {IDS_RELIEF_INTERVAL_KEY, "m_fInterval", nullptr},   {IDS_RELIEF_OFFSET_KEY, "m_fOffset", nullptr},
    {IDS_RELIEF_UNIT_KEY, "m_nUnitIndex", nullptr},      {IDS_RELIEF_ANGLE_KEY, "m_fAngle", nullptr},
};

// The first call registers both the template and the strings; later calls return the stored
// handle.
HINSTANCE RegisterReliefResources()
{
    static const HINSTANCE s_hModule = [] {
        platform::ui::RegisterDialogTemplates(kReliefTemplates);
        return platform::RegisterStringTable(kReliefStringModule, kReliefStrings);
    }();
    return s_hModule;
}

// Goes through RegisterReliefResources, so the string table is in place whichever function asks
// for a text first.
CString ReliefString(UINT nID)
{
    CString str;
    platform::LoadStringFrom(RegisterReliefResources(), nID, str);
    return str;
}

// A missing key gives an empty text, which ReadSettings uses to recognise a profile that has not
// been written yet.
CString ReliefProfileText(UINT nIDKey)
{
    return platform::AppProfile().GetProfileString(ReliefString(IDS_RELIEF_SECTION), ReliefString(nIDKey), "");
}

void WriteReliefText(UINT nIDKey, const CString& strValue)
{
    platform::AppProfile().WriteProfileString(ReliefString(IDS_RELIEF_SECTION), ReliefString(nIDKey), strValue);
}

} // namespace

int ReliefUnitCode(int nIndex)
{
    // The dialog's own indexes stay in range: ReadSettings replaces a bad stored one with 0, and
    // OnUnitChanged ignores a missing selection.
    ASSERT(nIndex >= 0 && nIndex < kReliefUnitCount);
    return GetStandardUnit(nIndex);
}

BEGIN_MESSAGE_MAP(CReliefParamDialog, CDialog)
    ON_CONTROL(EN_KILLFOCUS, IDC_RELIEF_INTERVAL, OnIntervalKillFocus)
    ON_CONTROL(CBN_SELCHANGE, IDC_RELIEF_UNIT, OnUnitChanged)
END_MESSAGE_MAP()

CReliefParamDialog::CReliefParamDialog(CWnd* pParent) : CDialog(IDD_LINEAR_RELIEF, pParent)
{
    RegisterReliefResources();
    ReadSettings();
}

void CReliefParamDialog::ReadSettings()
{
    // These two are set before the height is tested, so they also hold on the early return. The
    // offset is replaced later if settings exist; the extra factor is not.
    m_fOffset = kReliefDefaultOffset;
    m_fExtraParam = kReliefExtraParam;
    const CString strHeight = ReliefProfileText(IDS_RELIEF_HEIGHT_KEY);
    // The height stands for the whole set: if it is empty the other keys are not even read, and
    // the result is 1.9 and 2.0 with unit index 1 and 45 degrees.
    if (strHeight.IsEmpty()) {
        m_nUnitIndex = kReliefDefaultUnitIndex;
        m_fHeight = kReliefDefaultHeight;
        m_fInterval = kReliefDefaultInterval;
        m_fAngle = kReliefDefaultAngle;
        return;
    }
    // A key missing after the height reads as 0, as the stored texts are taken one by one.
    m_fHeight = platform::AtoF(strHeight);
    m_fInterval = platform::AtoF(ReliefProfileText(IDS_RELIEF_INTERVAL_KEY));
    m_fOffset = platform::AtoF(ReliefProfileText(IDS_RELIEF_OFFSET_KEY));
    m_nUnitIndex = std::atoi(ReliefProfileText(IDS_RELIEF_UNIT_KEY));
    m_fAngle = platform::AtoF(ReliefProfileText(IDS_RELIEF_ANGLE_KEY));
    // A damaged profile's unit that the list does not hold: the lengths are taken as points,
    // and the list then says so.
    if (m_nUnitIndex < 0 || m_nUnitIndex >= kReliefUnitCount)
        m_nUnitIndex = 0;
}

// Saves the members as they are, so the caller must take the fields first. The lengths are written
// unconverted: 2.0 with index 1 means 2 mm, and would mean 2 points if the index were lost and
// read as 0.
void CReliefParamDialog::WriteSettings() const
{
    WriteReliefText(IDS_RELIEF_HEIGHT_KEY, platform::FormatE(m_fHeight));
    WriteReliefText(IDS_RELIEF_INTERVAL_KEY, platform::FormatE(m_fInterval));
    WriteReliefText(IDS_RELIEF_OFFSET_KEY, platform::FormatE(m_fOffset));
    CString strUnit;
    strUnit.Format("%d", m_nUnitIndex);
    WriteReliefText(IDS_RELIEF_UNIT_KEY, strUnit);
    WriteReliefText(IDS_RELIEF_ANGLE_KEY, platform::FormatE(m_fAngle));
}

double CReliefParamDialog::ToPoints(double dValue) const
{
    return LengthConvert(dValue, ReliefUnitCode(m_nUnitIndex), UNIT_POINT, 0);
}

double CReliefParamDialog::GetInterval() const
{
    return ToPoints(m_fInterval);
}

double CReliefParamDialog::GetOffset() const
{
    return ToPoints(m_fOffset);
}

double CReliefParamDialog::GetHeight() const
{
    return ToPoints(m_fHeight);
}

void CReliefParamDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RELIEF_UNIT, m_UnitCombo);
    DDX_Text(pDX, IDC_RELIEF_INTERVAL, m_fInterval);
    // Each check directly follows the exchange of its own field, so a refusal returns the user to
    // that field. The limits apply to the number as typed in the chosen unit, not to its value in
    // points.
    DDV_MinMaxDouble(pDX, m_fInterval, kReliefLengthMin, kReliefLengthMax);
    // The shift has no range check, so zero and negative values are accepted.
    DDX_Text(pDX, IDC_RELIEF_OFFSET, m_fOffset);
    DDX_Text(pDX, IDC_RELIEF_HEIGHT, m_fHeight);
    DDV_MinMaxDouble(pDX, m_fHeight, kReliefLengthMin, kReliefLengthMax);
    DDX_Text(pDX, IDC_RELIEF_ANGLE, m_fAngle);
    DDV_MinMaxDouble(pDX, m_fAngle, kReliefAngleMin, kReliefAngleMax);
}

BOOL CReliefParamDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list is attached to m_UnitCombo by the exchange that the base call runs, so the
    // selection can be set only after it.
    m_UnitCombo.SetCurSel(m_nUnitIndex);
    return TRUE;
}

void CReliefParamDialog::OnIntervalKillFocus()
{
    // The focus also leaves as the dialog's windows go after OK or Cancel: a check then would
    // ask again at every control that goes.
    if (!ContinueModal())
        return;
    // Takes and checks all the fields, not just the spacing. A spacing typed before the user moves
    // to the unit list is therefore in the member when OnUnitChanged converts it.
    UpdateData(TRUE);
}

void CReliefParamDialog::OnUnitChanged()
{
    const int nNewIndex = m_UnitCombo.GetCurSel();
    // GetCurSel gives a negative index when nothing is selected; the old unit and values then
    // stay.
    if (nNewIndex < 0)
        return;
    // The old unit must be read before m_nUnitIndex is replaced below. Going from millimetres to
    // centimetres turns a height of 1.9 into 0.19 and a spacing of 2.0 into 0.2, so the real sizes
    // stay the same. The angle has no length unit and is left alone.
    const int nOld = ReliefUnitCode(m_nUnitIndex);
    const int nNew = ReliefUnitCode(nNewIndex);
    // The members are converted, not the fields: what was typed since they were last taken
    // gives way to them.
    m_fInterval = LengthConvert(m_fInterval, nOld, nNew, 0);
    m_fOffset = LengthConvert(m_fOffset, nOld, nNew, 0);
    m_fHeight = LengthConvert(m_fHeight, nOld, nNew, 0);
    m_nUnitIndex = nNewIndex;
    // Puts the converted numbers into the fields; without it the next exchange would read the old
    // numbers as if they were in the new unit.
    UpdateData(FALSE);
}

void CReliefParamDialog::OnOK()
{
    // A value out of range keeps the dialog open and the profile as it was. Only after this
    // succeeds do the members hold what WriteSettings should store.
    if (!UpdateData(TRUE))
        return;
    WriteSettings();
    EndDialog(IDOK);
}

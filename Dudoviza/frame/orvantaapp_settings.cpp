// The program's settings in the profile: sections "Setting" and "Page Setting". Numbers
// written as text use the C locale, whatever the user's locale is.
#include "Dudoviza/frame/orvantaapp.h"

#include "Dudoviza/document/orvantadoc.h"

#include "platform/core/numtext.h"

namespace {

constexpr const char* kKeyUndoSteps = "Undo Steps";
constexpr const char* kKeySnapField = "Snap Field";
constexpr const char* kKeyUnit = "Unit";
constexpr const char* kKeyNudge = "Nudge";
constexpr const char* kKeyDuplicateX = "Duplicate--X";
constexpr const char* kKeyDuplicateY = "Duplicate--Y";
constexpr const char* kKeyPaperSize = "PaperSize";
constexpr const char* kKeyLandScape = "LandScape";
constexpr const char* kKeyPaperHeight = "PaperHeight";
constexpr const char* kKeyPaperWidth = "PaperWidth";

constexpr UINT kDefaultUndoSteps = 10;
constexpr UINT kDefaultSnapField = 8;
// Snap fields of fewer pixels than this cannot be hit and fall back to the default.
constexpr UINT kSmallestSnapField = 4;
constexpr int kDefaultUnitIndex = 1;
constexpr int kLastUnitIndex = 5;
constexpr double kDefaultNudge = 7.2;
constexpr double kLargestNudge = 72000.0;
// Doubles keep 16 significant digits in the profile.
constexpr int kStoredDigits = 16;

double ReadDouble(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return platform::AtoF(pApp->GetProfileString(lpszSection, lpszEntry, lpszDefault));
}

void WriteDouble(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszEntry, double value)
{
    char buffer[_CVTBUFSIZE];
    pApp->WriteProfileString(lpszSection, lpszEntry, _gcvt(value, kStoredDigits, buffer));
}

// A page edge read from the profile that no page can have (not above 0) keeps the size
// the page already has, so a damaged profile cannot give every new drawing an empty page.
void ReadPaperEdge(CWinApp* pApp, LPCTSTR lpszEntry, LPCTSTR lpszDefault, double& rEdge)
{
    const double value = ReadDouble(pApp, kSectionPageSetting, lpszEntry, lpszDefault);
    if (value > 0.0)
        rEdge = value;
}

} // namespace

void COrvantaApp::LoadSettings()
{
    m_nUndoSteps = GetProfileInt(kSectionSetting, kKeyUndoSteps, kDefaultUndoSteps);
    if (m_nUndoSteps == 0)
        m_nUndoSteps = kDefaultUndoSteps;
    ApplyUndoSteps();
    m_nSnapField = GetProfileInt(kSectionSetting, kKeySnapField, kDefaultSnapField);
    if (m_nSnapField < kSmallestSnapField)
        m_nSnapField = kDefaultSnapField;
    m_nUnitIndex = static_cast<int>(GetProfileInt(kSectionSetting, kKeyUnit, kDefaultUnitIndex));
    if (m_nUnitIndex < 0 || m_nUnitIndex > kLastUnitIndex)
        m_nUnitIndex = kDefaultUnitIndex;
    m_dNudge = ReadDouble(this, kSectionSetting, kKeyNudge, "7.2");
    if (!(m_dNudge > 0.0) || m_dNudge > kLargestNudge)
        m_dNudge = kDefaultNudge;
    m_dDuplicateX = ReadDouble(this, kSectionSetting, kKeyDuplicateX, "18");
    m_dDuplicateY = ReadDouble(this, kSectionSetting, kKeyDuplicateY, "18");

    m_DefaultPaper.m_strName = GetProfileString(kSectionPageSetting, kKeyPaperSize, "A4");
    m_DefaultPaper.m_bLandscape = GetProfileInt(kSectionPageSetting, kKeyLandScape, 0) != 0 ? 1 : 0;
    if (!m_DefaultPaper.SetSizeByName()) {
        ReadPaperEdge(this, kKeyPaperHeight, "11.69", m_DefaultPaper.m_dHeight);
        ReadPaperEdge(this, kKeyPaperWidth, "8.27", m_DefaultPaper.m_dWidth);
    }
    ApplyDefaultPaper();
}

void COrvantaApp::ApplyUndoSteps()
{
    DocumentDefaults().nUndoSteps = static_cast<int>(m_nUndoSteps);
}

void COrvantaApp::ApplyDefaultPaper()
{
    DocumentDefaults().paper = m_DefaultPaper;
}

void COrvantaApp::SaveSettings()
{
    WriteProfileInt(kSectionSetting, kKeyUndoSteps, static_cast<int>(m_nUndoSteps));
    WriteProfileInt(kSectionSetting, kKeySnapField, static_cast<int>(m_nSnapField));
    WriteProfileInt(kSectionSetting, kKeyUnit, m_nUnitIndex);
    WriteDouble(this, kSectionSetting, kKeyNudge, m_dNudge);
    WriteDouble(this, kSectionSetting, kKeyDuplicateX, m_dDuplicateX);
    WriteDouble(this, kSectionSetting, kKeyDuplicateY, m_dDuplicateY);

    WriteProfileString(kSectionPageSetting, kKeyPaperSize, m_DefaultPaper.m_strName);
    WriteProfileInt(kSectionPageSetting, kKeyLandScape, m_DefaultPaper.m_bLandscape ? 1 : 0);
    WriteDouble(this, kSectionPageSetting, kKeyPaperHeight, m_DefaultPaper.m_dHeight);
    WriteDouble(this, kSectionPageSetting, kKeyPaperWidth, m_DefaultPaper.m_dWidth);
    m_bSettingsSaved = TRUE;
}

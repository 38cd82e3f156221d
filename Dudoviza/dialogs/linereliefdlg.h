// CReliefParamDialog: the parameters of a linear relief (line spacing, a fine shift, the
// height of the relief and its angle) in a chosen length unit. The dialog builds nothing: the
// view reads the lengths in points through the getters and the angle and the extra factor
// directly. The values live in the profile section "CReliefParamDialog", lengths in the
// chosen unit; they are read in the constructor and written only at OK.
#pragma once

#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_LINEAR_RELIEF = 131;
constexpr int IDC_RELIEF_HEIGHT = 1056;
constexpr int IDC_RELIEF_INTERVAL = 1094;
constexpr int IDC_RELIEF_OFFSET = 1098;
constexpr int IDC_RELIEF_ANGLE = 1084;
constexpr int IDC_RELIEF_UNIT = 1205;

// The profile section and keys, in the string table.
constexpr UINT IDS_RELIEF_SECTION = 61490;
constexpr UINT IDS_RELIEF_HEIGHT_KEY = 61491;
constexpr UINT IDS_RELIEF_INTERVAL_KEY = 61492;
constexpr UINT IDS_RELIEF_OFFSET_KEY = 61493;
constexpr UINT IDS_RELIEF_UNIT_KEY = 61494;
constexpr UINT IDS_RELIEF_ANGLE_KEY = 61495;

// First use: millimetres, height 1.9, spacing 2.0, angle 45°, no shift.
constexpr int kReliefDefaultUnitIndex = 1;
constexpr double kReliefDefaultHeight = 1.9;
constexpr double kReliefDefaultInterval = 2.0;
constexpr double kReliefDefaultAngle = 45.0;
constexpr double kReliefDefaultOffset = 0.0;
// The factor the relief record takes last; no control changes it and it is not stored.
constexpr double kReliefExtraParam = 1.0;
// The range checks of the height and the spacing, and of the angle in degrees.
constexpr double kReliefLengthMin = 0.0001;
constexpr double kReliefLengthMax = 100000.0;
constexpr double kReliefAngleMin = 0.0;
constexpr double kReliefAngleMax = 360.0;

// The unit code of LengthConvert for an entry of the unit list; an index outside the list is
// a caller error (asserted) and reads as points.
int ReliefUnitCode(int nIndex);

class CReliefParamDialog : public CDialog {
public:
    // Reads the profile.
    explicit CReliefParamDialog(CWnd* pParent = nullptr);

    // The three lengths converted from the chosen unit to points.
    double GetInterval() const;
    double GetOffset() const;
    double GetHeight() const;

    double m_fHeight = kReliefDefaultHeight;
    double m_fInterval = kReliefDefaultInterval;
    double m_fOffset = kReliefDefaultOffset;
    double m_fAngle = kReliefDefaultAngle;
    int m_nUnitIndex = kReliefDefaultUnitIndex;
    CComboBox m_UnitCombo;
    double m_fExtraParam = kReliefExtraParam;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnIntervalKillFocus();
    void OnUnitChanged();

    DECLARE_MESSAGE_MAP()

private:
    // All five values from the profile, or all the defaults when "m_fHeight" is empty.
    void ReadSettings();
    void WriteSettings() const;
    double ToPoints(double dValue) const;
};

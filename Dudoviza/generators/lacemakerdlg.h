// CLaceMakerDlg: the Lace command's dialog. It asks for the frame's width and height, each in
// a unit of its own, remembers them (and the units) in the profile, and hands them to the lace
// generator in points. The lengths are held in the unit their list shows; the arrows step by
// half a point whatever the unit.
#pragma once

#include "Dudoviza/document/inifileio.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"

constexpr unsigned kIdLaceDialog = 210;
constexpr int IDC_LACE_WIDTH = 1350;
constexpr int IDC_LACE_WIDTH_SPIN = 1134;
constexpr int IDC_LACE_WIDTH_UNIT = 1402;
constexpr int IDC_LACE_HEIGHT = 1356;
constexpr int IDC_LACE_HEIGHT_SPIN = 10061;
constexpr int IDC_LACE_HEIGHT_UNIT = 1316;

// The lengths a first opening offers, in the first unit of the list (points).
constexpr double kLaceDefaultWidth = 900.0;
constexpr double kLaceDefaultHeight = 600.0;
// One arrow click, in points; a length stepped to nothing or below becomes the smallest one.
constexpr double kLaceSpinStep = 0.5;
constexpr double kLaceSmallestLength = 0.01;
// The entries of the unit lists.
constexpr int kLaceUnitCount = 6;

class CLaceMakerDlg : public CDialog, public CInifileIO {
public:
    explicit CLaceMakerDlg(CWnd* pParent = nullptr);
    ~CLaceMakerDlg() override;

    // The lengths in points, after the dialog ended with OK.
    double GetWidth() const;
    double GetHeight() const;

    BOOL WriteToIni() override;
    // FALSE at the first key missing, or when a stored unit is none of the list's.
    BOOL ReadFromIni() override;

    int m_nLastIndexH = 0;
    int m_nLastIndexW = 0;
    double m_dWidth = kLaceDefaultWidth;
    double m_dHeight = kLaceDefaultHeight;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnWidthUnit();
    void OnHeightUnit();
    void OnLengthKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    // The selection of a unit list; the held index when it has none.
    int SelectedUnit(int nIDList, int nHeld) const;
    void StepLength(double& dLength, int nIDList, int nHeld, NMHDR* pNMHDR, LRESULT* pResult);
    void ChangeUnit(double& dLength, int& nHeld, int nIDList);
};

// A length of the dialog stepped by one arrow click: in points, up (a negative delta) adds
// half a point, down takes it away; nothing or less becomes the smallest length.
double StepLaceLength(double dLength, int nUnitIndex, int nDelta);

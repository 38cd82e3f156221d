// CPageLineSetupDlg: the guidelines of the active document, edited in the document's own list
// while the dialog is open: single guidelines of four kinds, the fold and trim lines of a page
// cut into 2 to 64 leaves, changes, deletion, and guideline files (".gln"). Every change is
// drawn in the view at once by inverting the old set and the new one. The view copies the
// "visible" and "snap" switches back after OK; Cancel keeps the list as it now is.
#pragma once

#include "platform/core/list.h"
#include "platform/ui/dialog.h"

class COrvantaDoc;
class GUIDELINE;
struct GuideLineFields;

constexpr UINT IDD_GUIDELINE_SETUP = 13001;
constexpr int IDC_GUIDE_X1 = 13212;
constexpr int IDC_GUIDE_X1_SPIN = 13213;
constexpr int IDC_GUIDE_Y1 = 13214;
constexpr int IDC_GUIDE_Y1_SPIN = 13215;
constexpr int IDC_GUIDE_X2 = 13216;
constexpr int IDC_GUIDE_X2_SPIN = 13217;
constexpr int IDC_GUIDE_Y2 = 13218;
constexpr int IDC_GUIDE_Y2_SPIN = 13219;
constexpr int IDC_GUIDE_ANGLE = 13220;
constexpr int IDC_GUIDE_ANGLE_SPIN = 13221;
constexpr int IDC_GUIDE_TYPE = 13223;
constexpr int IDC_GUIDE_UNIT = 13225;
constexpr int IDC_GUIDE_ADD = 13226;
constexpr int IDC_GUIDE_MODIFY = 13227;
constexpr int IDC_GUIDE_DELETE = 13228;
constexpr int IDC_GUIDE_CLEAR = 13229;
constexpr int IDC_GUIDE_STORE = 13230;
constexpr int IDC_GUIDE_READ = 13231;
constexpr int IDC_GUIDE_PARAMETERS_GROUP = 13232;
constexpr int IDC_GUIDE_HORIZONTAL = 13233;
constexpr int IDC_GUIDE_VERTICAL = 13234;
constexpr int IDC_GUIDE_FORMAT = 13236;
constexpr int IDC_GUIDE_EDGES = 13237;
constexpr int IDC_GUIDE_CENTRAL_EDGES = 13238;
constexpr int IDC_GUIDE_LIST = 13239;
constexpr int IDC_GUIDE_VISIBLE = 13240;
constexpr int IDC_GUIDE_SNAP = 13241;
constexpr int IDC_GUIDE_OPERATORS_GROUP = 13242;
constexpr int IDC_GUIDE_FIELDS_GROUP = 13243;
constexpr int IDC_GUIDE_LIST_GROUP = 13244;

// The fields' ranges: lengths in the chosen unit, the angle in degrees.
constexpr double kGuideFieldMax = 10000.0;
constexpr double kGuideAngleMax = 360.0;
// The trim margin: 3 mm in points.
constexpr double kGuideEdgeMargin = 8.5041044115042;

class CPageLineSetupDlg : public CDialog {
public:
    CPageLineSetupDlg(COrvantaDoc* pDoc, BOOL bVisible, BOOL bSnap, BOOL bEdges, BOOL bCentralEdges, int nType,
                      int nUnit, int nFormat, int nOrientation, CTypedPtrList<CObList, GUIDELINE*>* pList,
                      double dPageWidth, double dPageHeight, CWnd* pParent = nullptr);

    // Inverts the document's guidelines in its view: once to erase them, once to draw them.
    void XorGuideLines();

    int m_bVisible = 0;
    int m_bSnap = 0;
    int m_bEdges = 0;
    int m_bCentralEdges = 0;
    int m_nType = 0;
    int m_nUnit = 0;
    int m_nFormat = 0;
    int m_nOrientation = 0;
    double m_dX1 = 0.0;
    double m_dY1 = 0.0;
    double m_dX2 = 0.0;
    double m_dY2 = 0.0;
    double m_dAngle = 0.0;

    COrvantaDoc* m_pDoc = nullptr;
    CTypedPtrList<CObList, GUIDELINE*>* m_pGuideLineList = nullptr;
    double m_dPageWidth = 0.0;
    double m_dPageHeight = 0.0;
    double m_dEdgeMargin = kGuideEdgeMargin;
    POSITION m_posCurrent = nullptr;
    int m_nNextNumber = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnClear();
    void OnStore();
    void OnRead();
    void OnListSelect();
    void OnUnitCloseUp();
    void OnTypeCloseUp();
    void OnVisibleClicked();
    void OnX1Spin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnY1Spin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnX2Spin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnY2Spin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void UpdateButtons();
    void EnableFieldsForType();
    void ShowGuideLine(const GUIDELINE& guide);
    void ShowSelection();
    void AddListEntry(const GUIDELINE& guide);
    void FillList();
    int ListCount();
    int ListSelection();
    // The fields in points.
    GuideLineFields FieldsInPoints() const;
    double ToPoints(double dValue) const;
    double FromPoints(double dValue) const;
    // A field's arrow: one unit up or down, all fields written out again.
    void StepField(double& dField, int nSign, NMHDR* pNMHDR, LRESULT* pResult);
    // The guideline list or its switches changed: the document has something to save.
    void MarkModified();
};

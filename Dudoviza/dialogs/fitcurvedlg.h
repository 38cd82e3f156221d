// CFitCurveDialog: the Deformation around a Curve panel. The user picks a unit (a small motif
// whose longest open figure is the strip's base) and a path; Apply lays copies of the unit
// along every figure of the path, each bent to follow it, and adds the result as one new path
// object with one undo record. Two bitmap buttons show whether each input is held. The panel
// works on the main frame's current drawing view, stays open after Apply and then waits for
// both inputs again; the picked objects are never changed.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/stripeunit.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/button.h"

class CDrawingView;

constexpr UINT kIdFitCurvePanel = 138;
constexpr int IDC_FITCURVE_UNIT = 1129;
constexpr int IDC_FITCURVE_PATH = 1130;
// The application cursors of the two picks; without them the view shows its pick cursor.
constexpr UINT kIdCursorPickUnit = 149;
constexpr UINT kIdCursorPickPath = 150;

class CFitCurveDialog : public CRollDialog {
public:
    explicit CFitCurveDialog(CWnd* pParent = nullptr);
    ~CFitCurveDialog() override;
    CFitCurveDialog(const CFitCurveDialog&) = delete;
    CFitCurveDialog& operator=(const CFitCurveDialog&) = delete;

    // A unit with a usable chord; a path with figures.
    BOOL HasUnit() const;
    BOOL HasPath() const;

    HBITMAP m_hbmUnitOk = nullptr;
    HBITMAP m_hbmUnitEmpty = nullptr;
    HBITMAP m_hbmPathOk = nullptr;
    HBITMAP m_hbmPathEmpty = nullptr;
    CButton m_btnApply;
    CButton m_btnUnit;
    CButton m_btnPath;
    CPath m_Path;
    CStripeUnitPath m_Unit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply: never closes the panel.
    void OnOK() override;
    void OnUnit();
    void OnPath();
    DECLARE_MESSAGE_MAP()

private:
    // The main frame's current drawing view; null without one.
    static CDrawingView* CurrentView();
    // Picks an object in the view's current drawing and adds its outline to outPath; FALSE
    // when the user gave up.
    static BOOL PickOutline(CDrawingView* pView, UINT nCursor, CPath& outPath);
    void ClearUnit();
    void ShowState();
};

// CPolygonToolPropPage: the polygon tool's page of the tool settings: the vertex count, the
// kind (polygon, star, star-like polygon) and the depth of a star-like polygon's inner
// vertices, with a preview of the shape. The page starts from its own values at every
// opening; SaveSettings keeps them in the profile.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/ui/propertypage.h"
#include "platform/ui/sliderctrl.h"
#include "platform/ui/spinbutton.h"

constexpr UINT IDD_POLYGON_TOOL_PAGE = 228;
constexpr int IDC_POLYGON_POINTNUM = 10077;
constexpr int IDC_POLYGON_POINTNUM_SPIN = 10078;
constexpr int IDC_POLYGON_SHARPNESS = 1218;
constexpr int IDC_POLYGON_SLIDER = 10079;
constexpr int IDC_POLYGON_PLAIN = 10080;
constexpr int IDC_POLYGON_STAR = 10081;
constexpr int IDC_POLYGON_STARLIKE = 10082;
constexpr int IDC_POLYGON_PREVIEW = 10083;
constexpr int IDC_POLYGON_SHARPNESS_LABEL = 10084;

// The profile section and keys of the polygon's settings, in the string table.
constexpr UINT IDS_POLYGON_TYPE_KEY = 61462;
constexpr UINT IDS_POLYGON_POINTNUM_KEY = 61463;
constexpr UINT IDS_POLYGON_SHARPNESS_KEY = 61464;
constexpr UINT IDS_POLYGON_SECTION = 61465;

constexpr int kPolygonPageInitialPoints = 5;
constexpr int kPolygonPageInitialSharpness = 50;
// The plain polygon (the polygon tool's kinds: kPolygonPlain, kPolygonStar, kPolygonStarLike).
constexpr int kPolygonPageInitialType = 0;

class CPolygonToolPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CPolygonToolPropPage)
public:
    CPolygonToolPropPage();

    // Writes "m_nSharpness", "m_nPointNum" and "type".
    void SaveSettings();

    int m_nType = kPolygonPageInitialType;
    CRect m_rcPreview;
    CSpinButtonCtrl m_PointSpin;
    CSliderCtrl m_Slider;
    int m_nSharpness = kPolygonPageInitialSharpness;
    int m_nPointNum = kPolygonPageInitialPoints;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The values taken when the page is left or the sheet ends, the vertex count held to its
    // bounds, so that the tool never gets a count the page would not draw.
    BOOL OnKillActive() override;
    void OnPaint() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

    void OnPlain();
    void OnStar();
    void OnStarLike();
    void OnSharpnessKillFocus();
    void OnPointNumKillFocus();
    void OnPointNumChanged();
    void OnPointSpin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    BOOL IsStarChosen() const;
    BOOL IsSheetOpen();
    // The vertex count held to the fewest of the chosen kind (5 for a star, else 3) and to
    // the most the preview draws.
    void RaiseToMinimum();
    void EnableSharpness(BOOL bEnable);
    void RedrawPreview();
    void DrawPreview();
};

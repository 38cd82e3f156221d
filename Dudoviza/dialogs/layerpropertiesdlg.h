// CPLayerSettingsDlg: the properties of one layer: its name, whether it is visible, editable
// and written to output, whether its objects are shown in the layer colour, and that colour.
// A picture beside each of the first three check boxes shows its state. The layer changes
// only when OK is pressed; the view that opened the dialog gives the document's colours.
#pragma once

#include "outside/general/colorstruct.h"
#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"

class CDrawingView;
class CLayer;

constexpr UINT IDD_LAYER_PROPERTIES = 10033;
constexpr int IDC_LAYERPROP_NAME = 11066;
constexpr int IDC_LAYERPROP_VISIBLE = 11067;
constexpr int IDC_LAYERPROP_EDITABLE = 11068;
constexpr int IDC_LAYERPROP_OUTPUT = 11069;
constexpr int IDC_LAYERPROP_USECOLOR = 11070;
constexpr int IDC_LAYERPROP_COLOR = 11072;
constexpr int IDC_LAYERPROP_VISIBLE_PICTURE = 1151;
constexpr int IDC_LAYERPROP_EDITABLE_PICTURE = 1152;
constexpr int IDC_LAYERPROP_OUTPUT_PICTURE = 1154;

class CPLayerSettingsDlg : public CDialog {
public:
    CPLayerSettingsDlg(CLayer* pLayer, CDrawingView* pView, CWnd* pParent = nullptr);
    ~CPLayerSettingsDlg() override;
    CPLayerSettingsDlg(const CPLayerSettingsDlg&) = delete;
    CPLayerSettingsDlg& operator=(const CPLayerSettingsDlg&) = delete;

    // The bitmap resource each picture shows now.
    UINT VisiblePicture() const;
    UINT EditablePicture() const;
    UINT OutputPicture() const;

    CString m_strName;
    int m_bVisible = 1;
    int m_bEditable = 1;
    int m_bOutputable = 1;
    int m_bUseLayerColor = 0;
    COLORSTRUCT m_Color;
    CLayer* m_pLayer = nullptr;
    CDrawingView* m_pView = nullptr;
    // The pictures shown, owned by the dialog.
    HBITMAP m_hbmVisible = nullptr;
    HBITMAP m_hbmEditable = nullptr;
    HBITMAP m_hbmOutput = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDestroy() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    void OnVisibleClicked();
    void OnEditableClicked();
    void OnOutputClicked();
    void OnColorClicked();

    DECLARE_MESSAGE_MAP()

private:
    // Replaces the picture in the control with the bitmap resource nIDImage.
    void ShowPicture(int nIDPicture, HBITMAP& hbmShown, UINT nIDImage);
    void FreePictures();
};

/*
 * Works on a copy of one layer's settings and gives it back on acceptance. The constructor fills
 * the members from the layer, the data exchange carries them to and from the controls, and OnOK
 * hands them to the layer. The colour has no exchange entry: the colour button changes m_Color
 * directly and OnDrawItem paints it. A click on one of the three state check boxes takes the
 * controls into the members first and then swaps the picture beside it, because the picture is
 * chosen from the member.
 */
#include "Dudoviza/dialogs/layerpropertiesdlg.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/generalui/colordlg.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/static.h"

#include <iterator>

// The check box for using the layer colour has no handler: no picture depends on it, so its state
// is simply taken by the data exchange.
BEGIN_MESSAGE_MAP(CPLayerSettingsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_LAYERPROP_VISIBLE, OnVisibleClicked)
    ON_CONTROL(BN_CLICKED, IDC_LAYERPROP_EDITABLE, OnEditableClicked)
    ON_CONTROL(BN_CLICKED, IDC_LAYERPROP_OUTPUT, OnOutputClicked)
    ON_CONTROL(BN_CLICKED, IDC_LAYERPROP_COLOR, OnColorClicked)
END_MESSAGE_MAP()

namespace {

// The pictures' size in dialog units (the images are 14 pixels square).
constexpr short kPictureUnits = 10;

// The order of the entries matters. Each state check box carries DLI_SAMEROW and follows its own
// picture, and the entries between GroupBox and GroupEnd form the colour group.
const DLGITEMDEF kLayerPropertiesItems[] = {
    {.nID = IDC_LAYERPROP_NAME, .kind = DlgItemKind::Edit, .pszEnglish = "Layer's Name", .pszChinese = "图层名称:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 120},
    {.nID = IDC_LAYERPROP_VISIBLE_PICTURE, .kind = DlgItemKind::Static, .dwStyle = SS_BITMAP | SS_CENTERIMAGE,
     .cx = kPictureUnits, .cy = kPictureUnits},
    {.nID = IDC_LAYERPROP_VISIBLE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Visible", .pszChinese = "可见",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_LAYERPROP_EDITABLE_PICTURE, .kind = DlgItemKind::Static, .dwStyle = SS_BITMAP | SS_CENTERIMAGE,
     .cx = kPictureUnits, .cy = kPictureUnits},
    {.nID = IDC_LAYERPROP_EDITABLE, .kind = DlgItemKind::CheckBox, .pszEnglish = "editable", .pszChinese = "可编辑",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_LAYERPROP_OUTPUT_PICTURE, .kind = DlgItemKind::Static, .dwStyle = SS_BITMAP | SS_CENTERIMAGE,
     .cx = kPictureUnits, .cy = kPictureUnits},
    {.nID = IDC_LAYERPROP_OUTPUT, .kind = DlgItemKind::CheckBox, .pszEnglish = "Outputable", .pszChinese = "可输出",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_LAYERPROP_USECOLOR, .kind = DlgItemKind::CheckBox, .pszEnglish = "Using layer's color to show objects",
     .pszChinese = "用图层颜色显示对象边框", .dwStyle = WS_TABSTOP},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Color", .pszChinese = "颜色"},
    {.kind = DlgItemKind::Static, .pszEnglish = "Color", .pszChinese = "图层颜色:"},
    {.nID = IDC_LAYERPROP_COLOR, .kind = DlgItemKind::OwnerDrawButton, .dwStyle = WS_TABSTOP, .cx = 30, .cy = 12,
     .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kLayerPropertiesTemplates[] = {
    {.nID = IDD_LAYER_PROPERTIES, .pszEnglish = " Layer Properties", .pszChinese = "图层属性设置",
     .pItems = kLayerPropertiesItems, .nItems = std::size(kLayerPropertiesItems)},
};

// The function-local static runs the lambda on the first call only, so opening the dialog many
// times registers the template once. The returned true merely gives the static a value.
void RegisterLayerPropertiesTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kLayerPropertiesTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

// The base constructor receives just the template's ID; the template itself is registered in the
// body, which is still before the caller can run the dialog.
CPLayerSettingsDlg::CPLayerSettingsDlg(CLayer* pLayer, CDrawingView* pView, CWnd* pParent)
    : CDialog(IDD_LAYER_PROPERTIES, pParent), m_pLayer(pLayer), m_pView(pView)
{
    RegisterLayerPropertiesTemplate();
    RegisterLayerManagerResources();
    // Without a layer the members keep their defaults from the class: visible, editable and
    // outputable are 1 and the layer colour is not used. OnOK then has nothing to write to.
    if (pLayer == nullptr)
        return;
    m_bOutputable = pLayer->IsOutput();
    m_strName = pLayer->GetName();
    m_bUseLayerColor = pLayer->GetUseLayerColor();
    // The layer stores a lock while the dialog shows its opposite: a locked layer gives 0, an
    // unlocked one 1. OnOK turns it back.
    m_bEditable = pLayer->IsLocked() ? 0 : 1;
    m_bVisible = pLayer->IsVisible();
    m_Color = *pLayer->GetColor();
}

// Covers a dialog whose window was never created or destroyed. After OnDestroy the handles are
// already null and this does nothing.
CPLayerSettingsDlg::~CPLayerSettingsDlg()
{
    FreePictures();
}

// The choice follows m_bVisible, not the check box, so the member must be up to date before this
// is called. The same holds for the other two pictures and their members.
UINT CPLayerSettingsDlg::VisiblePicture() const
{
    return LayerStateImage(m_bVisible, IDB_LAYER_VISIBLE, IDB_LAYER_HIDDEN);
}

UINT CPLayerSettingsDlg::EditablePicture() const
{
    return LayerStateImage(m_bEditable, IDB_LAYER_UNLOCKED, IDB_LAYER_LOCKED);
}

UINT CPLayerSettingsDlg::OutputPicture() const
{
    return LayerStateImage(m_bOutputable, IDB_LAYER_OUTPUT, IDB_LAYER_NO_OUTPUT);
}

void CPLayerSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LAYERPROP_NAME, m_strName);
    DDX_Check(pDX, IDC_LAYERPROP_VISIBLE, m_bVisible);
    DDX_Check(pDX, IDC_LAYERPROP_EDITABLE, m_bEditable);
    DDX_Check(pDX, IDC_LAYERPROP_OUTPUT, m_bOutputable);
    DDX_Check(pDX, IDC_LAYERPROP_USECOLOR, m_bUseLayerColor);
}

BOOL CPLayerSettingsDlg::OnInitDialog()
{
    // The base call comes first so that the controls are filled from the members before the
    // pictures are set from those same members.
    CDialog::OnInitDialog();
    ShowPicture(IDC_LAYERPROP_VISIBLE_PICTURE, m_hbmVisible, VisiblePicture());
    ShowPicture(IDC_LAYERPROP_EDITABLE_PICTURE, m_hbmEditable, EditablePicture());
    ShowPicture(IDC_LAYERPROP_OUTPUT_PICTURE, m_hbmOutput, OutputPicture());
    return TRUE;
}

// hbmShown is the member that owns the picture of this control; it is passed by reference so that
// the old handle can be freed and the new one kept.
void CPLayerSettingsDlg::ShowPicture(int nIDPicture, HBITMAP& hbmShown, UINT nIDImage)
{
    HBITMAP hbmNew = ::LoadBitmap(nullptr, MAKEINTRESOURCE(nIDImage));
    if (CWnd* pPicture = GetDlgItem(nIDPicture))
        pPicture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbmNew));
    // The old bitmap is freed only after the control has been given the new one, so the control is
    // not left drawing a deleted handle. On the first call hbmShown is null and there is nothing
    // to free.
    if (hbmShown != nullptr)
        ::DeleteObject(hbmShown);
    hbmShown = hbmNew;
}

// Setting each handle to null makes a second call harmless, which matters because both OnDestroy
// and the destructor come here.
void CPLayerSettingsDlg::FreePictures()
{
    for (HBITMAP* phbm : {&m_hbmVisible, &m_hbmEditable, &m_hbmOutput}) {
        if (*phbm != nullptr)
            ::DeleteObject(*phbm);
        *phbm = nullptr;
    }
}

void CPLayerSettingsDlg::OnDestroy()
{
    // The controls go first, so no picture is shown when it is freed.
    CDialog::OnDestroy();
    FreePictures();
}

void CPLayerSettingsDlg::OnVisibleClicked()
{
    // This takes all the fields, not just the clicked box, so a name typed so far also reaches
    // m_strName. The layer itself is not touched.
    UpdateData(TRUE);
    ShowPicture(IDC_LAYERPROP_VISIBLE_PICTURE, m_hbmVisible, VisiblePicture());
}

void CPLayerSettingsDlg::OnEditableClicked()
{
    UpdateData(TRUE);
    ShowPicture(IDC_LAYERPROP_EDITABLE_PICTURE, m_hbmEditable, EditablePicture());
}

void CPLayerSettingsDlg::OnOutputClicked()
{
    UpdateData(TRUE);
    ShowPicture(IDC_LAYERPROP_OUTPUT_PICTURE, m_hbmOutput, OutputPicture());
}

void CPLayerSettingsDlg::OnColorClicked()
{
    // The colour dialog is given a list filled here from the document's colours. With no view or
    // no document the list stays empty and the dialog still opens.
    CColorList colours;
    const COrvantaDoc* pDoc = m_pView != nullptr ? m_pView->GetDrawingDocument() : nullptr;
    if (pDoc != nullptr) {
        for (const COLORSTRUCT& colour : pDoc->m_ColorList)
            colours.AddTail(colour);
    }
    CTeskColorDlg dialog(&colours, &m_Color);
    if (dialog.DoModal() != IDOK)
        return;
    // Reached only after OK, so a cancelled choice leaves m_Color as it was. The button is then
    // redrawn at once, since OnDrawItem reads the new value.
    dialog.GetColor(&m_Color);
    if (CWnd* pSwatch = GetDlgItem(IDC_LAYERPROP_COLOR)) {
        pSwatch->Invalidate();
        pSwatch->UpdateWindow();
    }
}

void CPLayerSettingsDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Only the colour button is painted here; other controls, and a null structure, go to the base
    // class.
    if (nIDCtl != IDC_LAYERPROP_COLOR || lpDrawItemStruct == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CBrush brush(GetColorRGB(&m_Color));
    pDC->FillRect(&lpDrawItemStruct->rcItem, &brush);
}

void CPLayerSettingsDlg::OnOK()
{
    // A failed exchange keeps the dialog open and leaves the layer unchanged, because no setter
    // has run yet.
    if (!UpdateData(TRUE))
        return;
    if (m_pLayer != nullptr) {
        m_pLayer->SetOutputable(m_bOutputable);
        // The layer keeps the longest name it can store, cut between characters.
        m_pLayer->SetName(m_strName);
        m_pLayer->SetUseLayerColor(m_bUseLayerColor);
        m_pLayer->SetLocked(m_bEditable ? 0 : 1);
        m_pLayer->SetVisible(m_bVisible);
        // The colour is written through the pointer into the layer's own colour object, so the
        // layer keeps that object and only its data changes.
        m_pLayer->GetColor()->SetColorData(m_Color.GetData());
    }
    // The dialog closes with IDOK even when there is no layer.
    EndDialog(IDOK);
}

/*
 * Edits the caller's list of guidelines in place: a change goes straight into the list instead of
 * waiting for OK. The list box runs parallel to it, entry i standing for guideline i, and
 * m_posCurrent holds the position of the guideline on show. A guideline is stored in points as an
 * origin and a direction, while the fields show points and an angle in the chosen unit. A handler
 * that changes the list first reads the controls if it needs them, then calls XorGuideLines to
 * erase the old lines, makes the change and calls it again to draw the new ones. Those two calls
 * must stay paired.
 */
#include "Dudoviza/dialogs/pagelinesetupdlg.h"

#include "Dudoviza/document/guidelinefile.h"
#include "Dudoviza/document/guidelinemaker.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/itemview.h"
#include "outside/general/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/listbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/view.h"
#include "platform/ui/windc.h"

#include <cmath>
#include <iterator>
#include <numbers>

// Selecting and double-clicking an entry take the same path. The coordinate fields have no
// handlers of their own: what is typed is read when a button or list handler calls UpdateData.
BEGIN_MESSAGE_MAP(CPageLineSetupDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_GUIDE_ADD, OnAdd)
    ON_CONTROL(BN_CLICKED, IDC_GUIDE_MODIFY, OnModify)
    ON_CONTROL(BN_CLICKED, IDC_GUIDE_DELETE, OnDelete)
    ON_CONTROL(BN_CLICKED, IDC_GUIDE_CLEAR, OnClear)
    ON_CONTROL(BN_CLICKED, IDC_GUIDE_STORE, OnStore)
    ON_CONTROL(BN_CLICKED, IDC_GUIDE_READ, OnRead)
    ON_CONTROL(BN_CLICKED, IDC_GUIDE_VISIBLE, OnVisibleClicked)
    ON_CONTROL(LBN_SELCHANGE, IDC_GUIDE_LIST, OnListSelect)
    ON_CONTROL(LBN_DBLCLK, IDC_GUIDE_LIST, OnListSelect)
    ON_CONTROL(CBN_CLOSEUP, IDC_GUIDE_UNIT, OnUnitCloseUp)
    ON_CONTROL(CBN_CLOSEUP, IDC_GUIDE_TYPE, OnTypeCloseUp)
    ON_NOTIFY(UDN_DELTAPOS, IDC_GUIDE_X1_SPIN, OnX1Spin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_GUIDE_Y1_SPIN, OnY1Spin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_GUIDE_X2_SPIN, OnX2Spin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_GUIDE_Y2_SPIN, OnY2Spin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_GUIDE_ANGLE_SPIN, OnAngleSpin)
END_MESSAGE_MAP()

namespace {

// Description and pattern are parted by a bar, and the double bar ends the filter.
constexpr char kGuideFileFilter[] = "GuideLine File(*.gln)|*.gln||";
constexpr char kCannotOpenFileText[] = "Cannot Open File";
constexpr char kDamagedGuideFileText[] = "The guideline file is damaged; no guideline was read from it.";
constexpr char kNoDirectionText[] = "The two points of a guideline must differ.";
// The list letter of each stored kind.
constexpr char kGuideKindLetters[] = "HVPA";
// Unit list entry to unit code: mm, cm, m, inch.
constexpr int kGuideUnitCodes[] = {UNIT_MM, UNIT_CM, UNIT_M, UNIT_INCH};
// Limits the arrows' internal position; the number in the field is stepped separately by
// StepField.
constexpr int kGuideSpinRange = 100000;
constexpr int kGuideAngleSpinRange = 360;

// The fields start disabled, and EnableFieldsForType turns on those the chosen type needs.
constexpr DWORD kDisabledEdit = ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED;

// The order inside the lists carries meaning. The index in the type list is used directly as the
// guideline's kind, and the index in the unit list selects from kGuideUnitCodes, so entries must
// keep their order in both languages. WS_GROUP on the first radio button starts the group that
// DDX_Radio numbers: horizontal 0, vertical 1.
const DLGITEMDEF kGuideSetupItems[] = {
    {.nID = IDC_GUIDE_LIST_GROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "guidelines",
     .pszChinese = "已有辅助线"},
    {.nID = IDC_GUIDE_LIST, .kind = DlgItemKind::ListBox, .dwStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     .cx = 60, .cy = 120, .nLayout = DLI_NOLABEL},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_GUIDE_TYPE, .kind = DlgItemKind::ComboBox, .pszEnglish = "Type:", .pszChinese = "类型:",
     .dwStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, .cx = 90,
     .pszItemsEnglish = "Horizontal\nVertical\n2 points\n1 point and angle\nPresets",
     .pszItemsChinese = "水平线\n竖直线\n两点线\n点和角度线\n常规线"},
    {.nID = IDC_GUIDE_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Unit:", .pszChinese = "单位:",
     .dwStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, .cx = 50, .pszItemsEnglish = "mm\ncm\nm\ninch",
     .pszItemsChinese = "毫米\n厘米\n米\n英寸", .nLayout = DLI_SAMEROW},
    {.nID = IDC_GUIDE_FIELDS_GROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Points/Angle",
     .pszChinese = "坐标/角度"},
    {.nID = IDC_GUIDE_X1, .kind = DlgItemKind::Edit, .pszEnglish = "x1:", .dwStyle = kDisabledEdit, .cx = 50},
    {.nID = IDC_GUIDE_X1_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = WS_DISABLED},
    {.nID = IDC_GUIDE_Y1, .kind = DlgItemKind::Edit, .pszEnglish = "y1:", .dwStyle = kDisabledEdit, .cx = 50,
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_GUIDE_Y1_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = WS_DISABLED},
    {.nID = IDC_GUIDE_X2, .kind = DlgItemKind::Edit, .pszEnglish = "x2:", .dwStyle = kDisabledEdit, .cx = 50},
    {.nID = IDC_GUIDE_X2_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = WS_DISABLED},
    {.nID = IDC_GUIDE_Y2, .kind = DlgItemKind::Edit, .pszEnglish = "y2:", .dwStyle = kDisabledEdit, .cx = 50,
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_GUIDE_Y2_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = WS_DISABLED},
    {.nID = IDC_GUIDE_ANGLE, .kind = DlgItemKind::Edit, .pszEnglish = "Angle:", .pszChinese = "角度:",
     .dwStyle = kDisabledEdit, .cx = 50},
    {.nID = IDC_GUIDE_ANGLE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = WS_DISABLED},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_GUIDE_PARAMETERS_GROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Parameters",
     .pszChinese = "常规参数"},
    {.nID = IDC_GUIDE_HORIZONTAL, .kind = DlgItemKind::RadioButton, .pszEnglish = "Horizontal", .pszChinese = "水平",
     .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_GUIDE_VERTICAL, .kind = DlgItemKind::RadioButton, .pszEnglish = "Vertical", .pszChinese = "垂直",
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_GUIDE_FORMAT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Format", .pszChinese = "开本:",
     .dwStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, .cx = 50,
     .pszItemsEnglish = "2K\n4K\n8K\n16K\n32K\n64K"},
    {.nID = IDC_GUIDE_EDGES, .kind = DlgItemKind::CheckBox, .pszEnglish = "edges", .pszChinese = "裁切线",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_GUIDE_CENTRAL_EDGES, .kind = DlgItemKind::CheckBox, .pszEnglish = "central edges",
     .pszChinese = "中心裁切线", .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_GUIDE_OPERATORS_GROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Operators", .pszChinese = "操作"},
    {.nID = IDC_GUIDE_ADD, .kind = DlgItemKind::PushButton, .pszEnglish = "&Add", .pszChinese = "添加",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_GUIDE_MODIFY, .kind = DlgItemKind::PushButton, .pszEnglish = "&Modify", .pszChinese = "修改",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_GUIDE_DELETE, .kind = DlgItemKind::PushButton, .pszEnglish = "&Delete", .pszChinese = "删除",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_GUIDE_CLEAR, .kind = DlgItemKind::PushButton, .pszEnglish = "&Clear", .pszChinese = "清除",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_GUIDE_STORE, .kind = DlgItemKind::PushButton, .pszEnglish = "&Store", .pszChinese = "存出",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_GUIDE_READ, .kind = DlgItemKind::PushButton, .pszEnglish = "&Read", .pszChinese = "读入",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_GUIDE_VISIBLE, .kind = DlgItemKind::CheckBox, .pszEnglish = "visible", .pszChinese = "辅助线可见",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_GUIDE_SNAP, .kind = DlgItemKind::CheckBox, .pszEnglish = "snap to guidelines",
     .pszChinese = "捕捉辅助线", .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kGuideSetupTemplates[] = {
    {.nID = IDD_GUIDELINE_SETUP, .pszEnglish = "Guideline setup", .pszChinese = "辅助线设置",
     .pItems = kGuideSetupItems, .nItems = std::size(kGuideSetupItems)},
};

// Done once, on the first construction of the dialog.
void RegisterGuideSetupTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kGuideSetupTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// An index outside the table, such as the -1 of a list without a selection, counts as millimetres;
// 3 gives inches.
int GuideUnitCode(int nUnit)
{
    return nUnit >= 0 && nUnit < static_cast<int>(std::size(kGuideUnitCodes)) ? kGuideUnitCodes[nUnit] : UNIT_MM;
}

// An id without a control is passed over.
void EnableItem(CWnd* pDialog, int nID, BOOL bEnable)
{
    if (CWnd* pItem = pDialog->GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

// Sets a range symmetrical about zero: 360 gives -360 to 360. With the lower bound first, the
// upper arrow reports a positive change.
void SetSpinRange(CWnd* pDialog, int nID, int nRange)
{
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(pDialog->GetDlgItem(nID))) {
        pSpin->SetRange32(-nRange, nRange);
        pSpin->SetBase(10);
    }
}

// Keeps only the direction, so an accelerated change of 5 counts as 1.
int GuideSpinSign(NMHDR* pNMHDR)
{
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    return nDelta > 0 ? 1 : nDelta < 0 ? -1 : 0;
}

} // namespace

// The document and the list are kept as pointers and must outlive the dialog. Either may be null:
// the handlers then skip the drawing or the editing. The page size is used for presets alone.
CPageLineSetupDlg::CPageLineSetupDlg(COrvantaDoc* pDoc, BOOL bVisible, BOOL bSnap, BOOL bEdges, BOOL bCentralEdges,
                                     int nType, int nUnit, int nFormat, int nOrientation,
                                     CTypedPtrList<CObList, GUIDELINE*>* pList, double dPageWidth,
                                     double dPageHeight, CWnd* pParent)
    : CDialog(IDD_GUIDELINE_SETUP, pParent), m_bVisible(bVisible ? 1 : 0), m_bSnap(bSnap ? 1 : 0),
      m_bEdges(bEdges ? 1 : 0), m_bCentralEdges(bCentralEdges ? 1 : 0), m_nType(nType), m_nUnit(nUnit),
      m_nFormat(nFormat), m_nOrientation(nOrientation), m_pDoc(pDoc), m_pGuideLineList(pList),
      m_dPageWidth(dPageWidth), m_dPageHeight(dPageHeight)
{
    RegisterGuideSetupTemplate();
}

void CPageLineSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    // Reading the controls refreshes the unit and type along with the numbers. ToPoints and
    // FromPoints use that stored unit, so a handler must run this transfer before it converts.
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_GUIDE_VISIBLE, m_bVisible);
    DDX_Check(pDX, IDC_GUIDE_SNAP, m_bSnap);
    DDX_Check(pDX, IDC_GUIDE_EDGES, m_bEdges);
    DDX_Check(pDX, IDC_GUIDE_CENTRAL_EDGES, m_bCentralEdges);
    DDX_CBIndex(pDX, IDC_GUIDE_TYPE, m_nType);
    DDX_CBIndex(pDX, IDC_GUIDE_UNIT, m_nUnit);
    DDX_CBIndex(pDX, IDC_GUIDE_FORMAT, m_nFormat);
    DDX_Radio(pDX, IDC_GUIDE_HORIZONTAL, m_nOrientation);
    DDX_Text(pDX, IDC_GUIDE_X1, m_dX1);
    // The limit applies to the number in the shown unit, not to points, so the same figure bounds
    // millimetres and inches. Each check follows its own field's transfer, so that a failure
    // returns the focus to the right field.
    DDV_MinMaxDouble(pDX, m_dX1, -kGuideFieldMax, kGuideFieldMax);
    DDX_Text(pDX, IDC_GUIDE_Y1, m_dY1);
    DDV_MinMaxDouble(pDX, m_dY1, -kGuideFieldMax, kGuideFieldMax);
    DDX_Text(pDX, IDC_GUIDE_X2, m_dX2);
    DDV_MinMaxDouble(pDX, m_dX2, -kGuideFieldMax, kGuideFieldMax);
    DDX_Text(pDX, IDC_GUIDE_Y2, m_dY2);
    DDV_MinMaxDouble(pDX, m_dY2, -kGuideFieldMax, kGuideFieldMax);
    DDX_Text(pDX, IDC_GUIDE_ANGLE, m_dAngle);
    DDV_MinMaxDouble(pDX, m_dAngle, -kGuideAngleMax, kGuideAngleMax);
}

BOOL CPageLineSetupDlg::OnInitDialog()
{
    if (m_pGuideLineList != nullptr && !m_pGuideLineList->IsEmpty()) {
        // The fields start with the first guideline; the kind list stays where it was put.
        const int nType = m_nType;
        // Runs before the base call below, which puts the members into the controls. ShowGuideLine
        // also sets the type, hence the saved copy.
        ShowGuideLine(*m_pGuideLineList->GetHead());
        m_nType = nType;
    }
    CDialog::OnInitDialog();
    for (int nSpin : {IDC_GUIDE_X1_SPIN, IDC_GUIDE_Y1_SPIN, IDC_GUIDE_X2_SPIN, IDC_GUIDE_Y2_SPIN})
        SetSpinRange(this, nSpin, kGuideSpinRange);
    SetSpinRange(this, IDC_GUIDE_ANGLE_SPIN, kGuideAngleSpinRange);
    // The buttons depend on what the list box holds, so it is filled first. Nothing is selected
    // yet, so Modify and Delete start disabled.
    FillList();
    UpdateButtons();
    EnableFieldsForType();
    return TRUE;
}

// Inverts the guidelines on the document's first view, so one call draws them and a second over
// the same lines removes them. Between a pair of calls the list may change, but the view must not
// be repainted. Without a document, or if that view is not a CItemView with a window, nothing is
// drawn.
void CPageLineSetupDlg::XorGuideLines()
{
    if (m_pDoc == nullptr)
        return;
    POSITION pos = m_pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? m_pDoc->GetNextView(pos) : nullptr;
    auto* pItemView = dynamic_cast<CItemView*>(pView);
    if (pItemView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(pView);
    // The result of this mode is NOT (screen XOR pen). Applied twice with the same pen it gives
    // the screen's colour back.
    dc.SetROP2(R2_NOTXORPEN);
    m_pDoc->m_LocateTool.DrawGuideLines(&dc, pItemView);
}

// Uses the unit member, not the list control, so it is right only once UpdateData(TRUE) has
// fetched the current choice.
double CPageLineSetupDlg::ToPoints(double dValue) const
{
    return LengthConvert(dValue, GuideUnitCode(m_nUnit), UNIT_POINT, 0);
}

double CPageLineSetupDlg::FromPoints(double dValue) const
{
    return LengthConvert(dValue, UNIT_POINT, GuideUnitCode(m_nUnit), 0);
}

// Only the coordinates are converted; the angle is in degrees whatever the unit.
GuideLineFields CPageLineSetupDlg::FieldsInPoints() const
{
    return {ToPoints(m_dX1), ToPoints(m_dY1), ToPoints(m_dX2), ToPoints(m_dY2), m_dAngle};
}

// Fills the members only; a transfer must follow to show them. The second point is the origin plus
// the direction: origin (10, 20) with direction (0, 5) gives (10, 25) and an angle of 90. The
// angle lies between -180 and 180. The type is overwritten too, so a caller that wants to keep it
// must save it.
void CPageLineSetupDlg::ShowGuideLine(const GUIDELINE& guide)
{
    m_dX1 = FromPoints(guide.m_ptOrigin.x);
    m_dY1 = FromPoints(guide.m_ptOrigin.y);
    m_dX2 = FromPoints(guide.m_ptOrigin.x + guide.m_vDirection.x);
    m_dY2 = FromPoints(guide.m_ptOrigin.y + guide.m_vDirection.y);
    m_dAngle = std::atan2(guide.m_vDirection.y, guide.m_vDirection.x) * 180.0 / std::numbers::pi;
    m_nType = guide.m_nType;
}

// A missing list box counts as an empty one.
int CPageLineSetupDlg::ListCount()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GUIDE_LIST));
    return pList != nullptr ? pList->GetCount() : 0;
}

// LB_ERR stands both for no selection and for no list box, so callers need one test.
int CPageLineSetupDlg::ListSelection()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GUIDE_LIST));
    return pList != nullptr ? pList->GetCurSel() : LB_ERR;
}

void CPageLineSetupDlg::AddListEntry(const GUIDELINE& guide)
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GUIDE_LIST));
    if (pList == nullptr)
        return;
    // A kind outside 0 to 3 has no letter and is shown as a two-point line; this also keeps the
    // index inside the letter string.
    const int nKind = guide.m_nType >= 0 && guide.m_nType < 4 ? guide.m_nType : GUIDE_KIND_TWOPOINTS;
    CString strEntry;
    // The letter tells the kind and the number grows with each entry: kind 3 at number 7 gives
    // "A7". The counter is not set back on deleting, clearing or refilling, so a number does not
    // return while the dialog is open.
    strEntry.Format("%c%d", kGuideKindLetters[nKind], m_nNextNumber++);
    // The list box is not sorted, so the entry goes to the end, like the guideline in its list.
    // FindIndex relies on this match of indices.
    pList->AddString(strEntry);
}

// Rebuilds the box in list order, which restores the match of indices. The selection is lost, so
// callers must also drop or renew m_posCurrent.
void CPageLineSetupDlg::FillList()
{
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GUIDE_LIST)))
        pList->ResetContent();
    if (m_pGuideLineList == nullptr)
        return;
    for (POSITION pos = m_pGuideLineList->GetHeadPosition(); pos != nullptr;)
        AddListEntry(*m_pGuideLineList->GetNext(pos));
}

// Goes by the list box rather than the guideline list, so call it after the box has been brought
// up to date.
void CPageLineSetupDlg::UpdateButtons()
{
    const BOOL bAny = ListCount() > 0;
    const BOOL bSelected = ListSelection() != LB_ERR;
    EnableItem(this, IDC_GUIDE_CLEAR, bAny);
    EnableItem(this, IDC_GUIDE_STORE, bAny);
    EnableItem(this, IDC_GUIDE_MODIFY, bSelected);
    EnableItem(this, IDC_GUIDE_DELETE, bSelected);
}

// Looks up the chosen type as a column of the table and switches each edit together with its
// arrows. It works from m_nType, so a change in the type list must be transferred first.
void CPageLineSetupDlg::EnableFieldsForType()
{
    struct FieldUse {
        int nEdit;
        int nSpin;
        BOOL bOn[5];
    };
    // Which field each kind of the list uses: horizontal, vertical, 2 points, angle, presets.
    static const FieldUse kUses[] = {
        {IDC_GUIDE_X1, IDC_GUIDE_X1_SPIN, {FALSE, TRUE, TRUE, TRUE, FALSE}},
        {IDC_GUIDE_Y1, IDC_GUIDE_Y1_SPIN, {TRUE, FALSE, TRUE, TRUE, FALSE}},
        {IDC_GUIDE_X2, IDC_GUIDE_X2_SPIN, {FALSE, FALSE, TRUE, FALSE, FALSE}},
        {IDC_GUIDE_Y2, IDC_GUIDE_Y2_SPIN, {FALSE, FALSE, TRUE, FALSE, FALSE}},
        {IDC_GUIDE_ANGLE, IDC_GUIDE_ANGLE_SPIN, {FALSE, FALSE, FALSE, TRUE, FALSE}},
    };
    // A type out of range, including -1 for no selection, is treated as the first one, horizontal,
    // which leaves y1 alone enabled. The result indexes bOn, so a new type needs another column in
    // every row.
    const int nType = m_nType >= GUIDE_KIND_HORIZONTAL && m_nType <= GUIDE_KIND_PRESETS ? m_nType : 0;
    for (const FieldUse& use : kUses) {
        EnableItem(this, use.nEdit, use.bOn[nType]);
        EnableItem(this, use.nSpin, use.bOn[nType]);
    }
    // Presets take no coordinates: the five fields above are off, and orientation, format and the
    // two edge boxes come on instead.
    const BOOL bPresets = nType == GUIDE_KIND_PRESETS;
    for (int nID : {IDC_GUIDE_HORIZONTAL, IDC_GUIDE_VERTICAL, IDC_GUIDE_FORMAT, IDC_GUIDE_EDGES,
                    IDC_GUIDE_CENTRAL_EDGES})
        EnableItem(this, nID, bPresets);
}

// Makes the selected entry the current guideline and shows it. Without a selection the fields stay
// as they are, but the buttons and fields are still enabled or disabled to match.
void CPageLineSetupDlg::ShowSelection()
{
    const int nSel = ListSelection();
    if (nSel != LB_ERR && m_pGuideLineList != nullptr) {
        m_posCurrent = m_pGuideLineList->FindIndex(nSel);
        if (m_posCurrent != nullptr)
            ShowGuideLine(*m_pGuideLineList->GetAt(m_posCurrent));
        // Also moves the type list to this guideline's kind, so the fields enabled below fit the
        // line on show.
        UpdateData(FALSE);
    }
    UpdateButtons();
    EnableFieldsForType();
}

void CPageLineSetupDlg::MarkModified()
{
    if (m_pDoc != nullptr)
        m_pDoc->SetModifiedFlag(TRUE);
}

// Builds the new guidelines completely before the first inversion, so a choice that yields nothing
// leaves both the list and the screen as they were.
void CPageLineSetupDlg::OnAdd()
{
    if (m_pGuideLineList == nullptr || !UpdateData(TRUE))
        return;
    if (m_nType == GUIDE_KIND_PRESETS) {
        const GuidePresetChoice choice{m_nFormat, m_nOrientation, m_bEdges, m_bCentralEdges};
        // Holds the new guidelines apart until the old set has been erased. If they went into the
        // document's list first, the erasing pass would draw them as well.
        CTypedPtrList<CObList, GUIDELINE*> added{10};
        if (AppendPresetGuideLines(added, m_dPageWidth, m_dPageHeight, choice, m_dEdgeMargin) == 0)
            return;
        XorGuideLines();
        for (POSITION pos = added.GetHeadPosition(); pos != nullptr;)
            AddListEntry(*added.GetNext(pos));
        // Copies the pointers to the end of the list. RemoveAll then empties the temporary list
        // without deleting the guidelines, which now belong to the main one.
        m_pGuideLineList->AddTail(&added);
        added.RemoveAll();
    } else {
        auto* pGuide = new GUIDELINE;
        pGuide->m_nType = static_cast<short>(m_nType);
        // Until AddTail the new guideline belongs to this method, so a refusal has to delete it.
        // That happens, for example, when both points are (10, 10) and give no direction.
        if (!SetGuideLineFromFields(*pGuide, m_nType, FieldsInPoints())) {
            delete pGuide;
            AfxMessageBox(kNoDirectionText, MB_ICONEXCLAMATION);
            return;
        }
        XorGuideLines();
        m_pGuideLineList->AddTail(pGuide);
        AddListEntry(*pGuide);
    }
    MarkModified();
    // Selects the last new entry, which for presets is the last of the set. Selecting from code
    // sends no LBN_SELCHANGE, so ShowSelection is called by hand. It also sets the type list to
    // that guideline's kind, so "Presets" does not stay chosen.
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GUIDE_LIST)))
        pList->SetCurSel(pList->GetCount() - 1);
    ShowSelection();
    XorGuideLines();
}

// Needs both a selected entry and a current position, which ShowSelection sets together.
void CPageLineSetupDlg::OnModify()
{
    if (m_pGuideLineList == nullptr || !UpdateData(TRUE) || ListSelection() == LB_ERR || m_posCurrent == nullptr)
        return;
    // A preset is not a single line, so it cannot replace the selected one.
    if (m_nType == GUIDE_KIND_PRESETS)
        return;
    GUIDELINE* pGuide = m_pGuideLineList->GetAt(m_posCurrent);
    // Worked out in a temporary, so that refused fields leave the stored guideline untouched.
    GUIDELINE changed;
    if (!SetGuideLineFromFields(changed, m_nType, FieldsInPoints())) {
        AfxMessageBox(kNoDirectionText, MB_ICONEXCLAMATION);
        return;
    }
    // Erases the line at its old place; this must come before the origin and direction change.
    XorGuideLines();
    // The stored kind and the entry's letter stay: only the line moves.
    pGuide->m_ptOrigin = changed.m_ptOrigin;
    pGuide->m_vDirection = changed.m_vDirection;
    MarkModified();
    XorGuideLines();
}

void CPageLineSetupDlg::OnDelete()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GUIDE_LIST));
    const int nSel = ListSelection();
    if (pList == nullptr || m_pGuideLineList == nullptr || nSel == LB_ERR)
        return;
    // The selection, not a position left from earlier, names the guideline to go.
    const POSITION pos = m_pGuideLineList->FindIndex(nSel);
    if (pos == nullptr)
        return;
    XorGuideLines();
    // The object is deleted while its position is still valid; RemoveAt then frees the position.
    // The box entry at the same index goes too, which keeps the two lists in step.
    delete m_pGuideLineList->GetAt(pos);
    m_pGuideLineList->RemoveAt(pos);
    // The current position may be the one just removed, so it is dropped before anything can use
    // it.
    m_posCurrent = nullptr;
    pList->DeleteString(static_cast<UINT>(nSel));
    MarkModified();
    if (pList->GetCount() > 0) {
        // Selects the entry before the deleted one: after 3 goes, 2 is selected. After entry 0
        // goes, the new entry 0 is selected. ShowSelection then sets the current position afresh.
        pList->SetCurSel(nSel >= 1 ? nSel - 1 : 0);
        ShowSelection();
    } else {
        UpdateButtons();
    }
    XorGuideLines();
}

void CPageLineSetupDlg::OnClear()
{
    if (m_pGuideLineList == nullptr)
        return;
    XorGuideLines();
    // The list owns its guidelines but does not delete them by itself, so each is deleted as it is
    // taken off.
    while (!m_pGuideLineList->IsEmpty())
        delete m_pGuideLineList->RemoveHead();
    m_posCurrent = nullptr;
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GUIDE_LIST)))
        pList->ResetContent();
    MarkModified();
    UpdateButtons();
    XorGuideLines();
}

// Writes the list as it stands. Numbers typed into the fields but not yet applied with Add or
// Modify do not reach the file.
void CPageLineSetupDlg::OnStore()
{
    if (m_pGuideLineList == nullptr)
        return;
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kGuideFileFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString strPath = GuideLineFilePath(dialog.GetPathName(), dialog.GetFileExt());
    if (!StoreGuideLineFile(strPath, *m_pGuideLineList))
        AfxMessageBox(kCannotOpenFileText, MB_ICONEXCLAMATION);
}

void CPageLineSetupDlg::OnRead()
{
    if (m_pGuideLineList == nullptr)
        return;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kGuideFileFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The old lines are erased before the read, which may replace the list they are drawn from.
    XorGuideLines();
    const GuideLineFileResult result = ReadGuideLineFile(dialog.GetPathName(), *m_pGuideLineList);
    if (result == GuideLineFileResult::Read) {
        // Positions from before the read may no longer exist, so the current one is dropped; the
        // refilled box has no selection either.
        m_posCurrent = nullptr;
        FillList();
        MarkModified();
        UpdateButtons();
    }
    // Done whatever the result: after a failed read it brings back the lines erased above. The
    // messages wait until after it, because a message box lets windows repaint, and a repaint
    // between the two inversions would upset the pairing.
    XorGuideLines();
    if (result == GuideLineFileResult::CannotOpen)
        AfxMessageBox(kCannotOpenFileText, MB_ICONEXCLAMATION);
    else if (result == GuideLineFileResult::Damaged)
        AfxMessageBox(kDamagedGuideFileText, MB_ICONEXCLAMATION);
}

// The controls are read first, so the guideline is shown in the unit now chosen. A field that
// cannot be read stops the change of display.
void CPageLineSetupDlg::OnListSelect()
{
    if (!UpdateData(TRUE))
        return;
    if (ListSelection() != LB_ERR)
        ShowSelection();
}

// Shows the current guideline again from its stored points instead of converting the typed
// numbers, so edits not applied with Modify are replaced. Without a selection the numbers stay as
// typed, and a later Add takes them in the new unit.
void CPageLineSetupDlg::OnUnitCloseUp()
{
    if (ListSelection() == LB_ERR || m_pGuideLineList == nullptr || m_posCurrent == nullptr)
        return;
    // Fetches the new unit, which FromPoints needs. It also overwrites the coordinate members, so
    // they are filled again below.
    if (!UpdateData(TRUE))
        return;
    const GUIDELINE& guide = *m_pGuideLineList->GetAt(m_posCurrent);
    // Only the coordinates are set, not through ShowGuideLine, so the type chosen in the list and
    // the angle stay.
    m_dX1 = FromPoints(guide.m_ptOrigin.x);
    m_dY1 = FromPoints(guide.m_ptOrigin.y);
    m_dX2 = FromPoints(guide.m_ptOrigin.x + guide.m_vDirection.x);
    m_dY2 = FromPoints(guide.m_ptOrigin.y + guide.m_vDirection.y);
    UpdateData(FALSE);
}

// Changes which fields can be used and leaves their numbers alone, so switching type and back
// loses no entry.
void CPageLineSetupDlg::OnTypeCloseUp()
{
    if (UpdateData(TRUE))
        EnableFieldsForType();
}

// Flips the member by hand, in step with the check box, instead of transferring everything, so an
// unreadable number elsewhere cannot block it. The document's flag changes at once, without
// waiting for OK.
void CPageLineSetupDlg::OnVisibleClicked()
{
    m_bVisible = m_bVisible ? 0 : 1;
    if (m_pDoc == nullptr)
        return;
    // Shown for the inversion, so that it draws them when turned on and erases them when off.
    m_pDoc->m_LocateTool.m_bShowGuideLines = 1;
    // A single inversion, not a pair: the lines are meant to change between shown and hidden.
    XorGuideLines();
    m_pDoc->m_LocateTool.m_bShowGuideLines = m_bVisible;
}

// Moves a number by one in the shown unit, such as 12.5 to 13.5, and puts it on show. nSign turns
// the direction round. The guideline itself stays where it is until Modify.
void CPageLineSetupDlg::StepField(double& dField, int nSign, NMHDR* pNMHDR, LRESULT* pResult)
{
    dField += nSign * GuideSpinSign(pNMHDR);
    UpdateData(FALSE);
    *pResult = 0;
}

void CPageLineSetupDlg::OnX1Spin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepField(m_dX1, 1, pNMHDR, pResult);
}

void CPageLineSetupDlg::OnY1Spin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepField(m_dY1, 1, pNMHDR, pResult);
}

void CPageLineSetupDlg::OnX2Spin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepField(m_dX2, 1, pNMHDR, pResult);
}

void CPageLineSetupDlg::OnY2Spin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepField(m_dY2, 1, pNMHDR, pResult);
}

// With 45 in the field, the upper arrow reports a positive change, which the sign of -1 turns into
// 44.
void CPageLineSetupDlg::OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The angle's arrows run the other way: the upper one turns clockwise.
    StepField(m_dAngle, -1, pNMHDR, pResult);
}

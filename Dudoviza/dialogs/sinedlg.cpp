/*
 * Runs a dialog that turns a table of sine curves into drawing items, with a live preview. A
 * finished row has a Sine_Param at the same index in m_Rows, with lengths in points and the phase
 * in degrees, while its cells show lengths in the chosen unit; a last placeholder row takes new
 * entries. The list's messages reach OnCellEdited and the row handlers, which keep table and
 * records in step and redraw. OnOK groups the curves of the valid records into m_pResult and saves
 * the first row's values.
 */
#include "Dudoviza/dialogs/sinedlg.h"

#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gsinecurve.h"
#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/tools/drawtool.h"
#include "outside/general/colorstruct.h"
#include "outside/general/units.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/combobox.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/keystate.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windc.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

BEGIN_MESSAGE_MAP(CSineDialog, CDialog)
    ON_MESSAGE(WM_LISTEX_ENDEDIT, OnCellEdited)
    ON_MESSAGE(WM_LISTEX_SELECT, OnRowSelected)
    ON_MESSAGE(WM_LISTEX_ADDROW, OnRowAdded)
    ON_MESSAGE(WM_LISTEX_DELETEROW, OnRowDeleted)
    ON_CONTROL(CBN_SELCHANGE, IDC_SINE_UNIT, OnUnitChanged)
    ON_CONTROL(EN_CHANGE, IDC_SINE_WIDTH, OnWidthChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_SINE_WIDTH, OnWidthChanged)
END_MESSAGE_MAP()

namespace {

// The Chinese texts are the profile's key names, not labels: altering one would leave the value
// saved under it unread, and the default would come up instead.
constexpr const char* kSineSection = "Sine Dialog";
constexpr const char* kSineKeyUnit = "单位";
constexpr const char* kSineKeyWaveLength = "波长";
constexpr const char* kSineKeyAmplitude = "振幅";
constexpr const char* kSineKeyPhase = "幅角";
constexpr const char* kSineKeyWidth = "长度";
constexpr const char* kSineDefaultLength = "80.0";
constexpr const char* kSineDefaultAmplitude = "30.0";
constexpr const char* kSineDefaultPhase = "0.0";
// Its dots make IsMalformedNumberText refuse it, which is how EditPlaceholder tells an unfilled
// cell from a typed number.
constexpr const char* kSinePlaceholder = "...";
constexpr const char* kSineFormatPlain = "%f";
constexpr const char* kSineFormatUnitChange = "%25.20f";
// The highlighted curve's colour text.
constexpr const char* kSineSelectedColour = "1,0,0,255,0,";
constexpr COLORREF kSinePreviewBackground = RGB(192, 192, 192);
constexpr int kSinePreviewExtent = 1000;

// The order of the unit names matters in both languages: the chosen position is stored in the
// profile as a number and goes to GetStandardUnit through SineUnitCode.
const DLGITEMDEF kSineItems[] = {
    {.nID = IDC_SINE_LIST, .kind = DlgItemKind::ListView,
     .dwStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP,
     .cx = 220, .cy = 90},
    {.nID = IDC_SINE_WIDTH, .kind = DlgItemKind::Edit, .pszEnglish = "Width", .pszChinese = "宽度:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 60},
    {.nID = IDC_SINE_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Unit:", .pszChinese = "单位:",
     .dwStyle = WS_TABSTOP | WS_VSCROLL, .cx = 50, .cy = 80, .pszItemsEnglish = "pound\nmm\ncm\ninch\ndegree\nPICA",
     .pszItemsChinese = "磅\n毫米\n厘米\n英寸\n级\nPICA", .nLayout = DLI_SAMEROW},
    {.nID = IDC_SINE_PREVIEW, .kind = DlgItemKind::Custom, .dwStyle = WS_BORDER, .cx = 220, .cy = 80,
     .nLayout = DLI_NOLABEL},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kSineTemplates[] = {
    {.nID = IDD_SINE_DIALOG, .pszEnglish = "正弦曲线", .pItems = kSineItems, .nItems = std::size(kSineItems)},
};

void RegisterSineTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kSineTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

const char* SkipBlanks(const char* psz)
{
    while (*psz == ' ' || *psz == '\t')
        ++psz;
    return psz;
}

bool HasMoreThanOneDot(const char* psz)
{
    const char* pDot = std::strchr(psz, '.');
    return pDot != nullptr && std::strchr(pDot + 1, '.') != nullptr;
}

// Refused in every cell: two dots, or a lone dot.
bool IsMalformedNumberText(const char* psz)
{
    return HasMoreThanOneDot(psz) || std::strcmp(psz, ".") == 0;
}

} // namespace

// from_chars takes neither leading blanks nor a plus sign, so both are stepped over first. It
// stops where the number ends and the rest is ignored: "12abc" gives 12. Null, empty or wordy
// text, an overflow such as 1e999 and "inf" all give 0, so a caller cannot tell them from a real
// zero.
double SineTextNumber(const char* pszText)
{
    if (pszText == nullptr)
        return 0.0;
    const char* p = SkipBlanks(pszText);
    if (*p == '+')
        ++p;
    const char* pEnd = p + std::strlen(p);
    double value = 0.0;
    const auto result = std::from_chars(p, pEnd, value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

// Trailing zeros are cut but the dot stays: 80 printed with %f is "80.000000" and becomes "80.",
// and 0 becomes "0.". The dot also ends the trimming, so the zero of 80 itself is not eaten. A
// text with neither a dot nor a non-zero digit, such as "inf", comes back as "0.0".
CString SineNumberText(const char* pszFormat, double value)
{
    char szText[128];
    std::snprintf(szText, sizeof szText, pszFormat, value);
    if (std::strpbrk(szText, "123456789.") == nullptr)
        return CString(kSineDefaultPhase);
    size_t n = std::strlen(szText);
    while (n > 0 && szText[n - 1] == '0')
        --n;
    szText[n] = '\0';
    return CString(szText);
}

bool IsUsableSineText(const char* pszText)
{
    return pszText != nullptr && !IsMalformedNumberText(pszText) && SineTextNumber(pszText) >= 0.0;
}

int SineUnitCode(int nIndex)
{
    return GetStandardUnit(nIndex);
}

CSineDialog::CSineDialog(CWnd* pParent) : CDialog(IDD_SINE_DIALOG, pParent)
{
    RegisterSineTemplate();
}

CSineDialog::~CSineDialog()
{
    FreeRows();
}

// m_Rows owns its records: they come from new in RecordFromTexts and OnRowAdded, and code that
// takes one out of the vector has to delete it.
void CSineDialog::FreeRows()
{
    for (Sine_Param* pRecord : m_Rows)
        delete pRecord;
    m_Rows.clear();
}

double CSineDialog::ToPoints(double value) const
{
    return LengthConvert(value, SineUnitCode(m_nUnitIndex), UNIT_POINT, 0);
}

double CSineDialog::FromPoints(double value) const
{
    return LengthConvert(value, UNIT_POINT, SineUnitCode(m_nUnitIndex), 0);
}

void CSineDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SINE_LIST, m_List);
    DDX_Text(pDX, IDC_SINE_WIDTH, m_fWidth);
    DDX_CBIndex(pDX, IDC_SINE_UNIT, m_nUnitIndex);
}

void CSineDialog::ReadSettings(CString& strWaveLength, CString& strAmplitude, CString& strPhase)
{
    CWinApp* pApp = AfxGetApp();
    // Without an application object the width and unit members keep the values they had; just the
    // three texts get defaults.
    if (pApp == nullptr) {
        strWaveLength = kSineDefaultLength;
        strAmplitude = kSineDefaultAmplitude;
        strPhase = kSineDefaultPhase;
        return;
    }
    m_fWidth = SineTextNumber(pApp->GetProfileString(kSineSection, kSineKeyWidth, kSineDefaultLength));
    m_nUnitIndex = pApp->GetProfileInt(kSineSection, kSineKeyUnit, 0);
    strWaveLength = pApp->GetProfileString(kSineSection, kSineKeyWaveLength, kSineDefaultLength);
    strAmplitude = pApp->GetProfileString(kSineSection, kSineKeyAmplitude, kSineDefaultAmplitude);
    strPhase = pApp->GetProfileString(kSineSection, kSineKeyPhase, kSineDefaultPhase);
}

// The first row's lengths go out in the current unit, together with that unit's index, because the
// next opening reads them back as texts in the stored unit. With no records left nothing is
// written, as there is no front() to take.
void CSineDialog::WriteSettings()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || m_Rows.empty())
        return;
    const Sine_Param& first = *m_Rows.front();
    pApp->WriteProfileInt(kSineSection, kSineKeyUnit, m_nUnitIndex);
    pApp->WriteProfileString(kSineSection, kSineKeyWaveLength, SineNumberText(kSineFormatPlain, FromPoints(first.m_fWaveLength)));
    pApp->WriteProfileString(kSineSection, kSineKeyAmplitude, SineNumberText(kSineFormatPlain, FromPoints(first.m_fAmplitude)));
    pApp->WriteProfileString(kSineSection, kSineKeyPhase, SineNumberText(kSineFormatPlain, first.m_fPhase));
    pApp->WriteProfileString(kSineSection, kSineKeyWidth, SineNumberText(kSineFormatPlain, m_fWidth));
}

void CSineDialog::CreateColumns()
{
    CRect rc;
    m_List.GetClientRect(&rc);
    const double w = rc.Width();
    // The shares 2, 5.5, 5.5 and 3 add up to 16, so the columns fill the list: 320 pixels give 40,
    // 110, 110 and 60.
    m_List.InsertColumn(kSineColumnNumber, "序号", LVCFMT_LEFT, int(w * 2 / 16));
    m_List.InsertColumn(kSineColumnWaveLength, "波长", LVCFMT_LEFT, int(w * 5.5 / 16));
    m_List.InsertColumn(kSineColumnAmplitude, "振幅", LVCFMT_LEFT, int(w * 5.5 / 16));
    m_List.InsertColumn(kSineColumnPhase, "幅角", LVCFMT_LEFT, int(w * 3 / 16));
}

void CSineDialog::AddPlaceholder()
{
    const int nRow = m_List.InsertItem(m_List.GetItemCount(), kSinePlaceholder);
    for (int nColumn = kSineColumnWaveLength; nColumn <= kSineColumnPhase; ++nColumn)
        m_List.SetItemText(nRow, nColumn, kSinePlaceholder);
}

void CSineDialog::RenumberRows()
{
    char szLabel[16];
    for (int nRow = 0; nRow < PlaceholderRow(); ++nRow) {
        std::snprintf(szLabel, sizeof szLabel, "%d", nRow + 1);
        m_List.SetItemText(nRow, kSineColumnNumber, szLabel);
    }
}

// Takes the lengths to be in the current unit, so m_nUnitIndex has to be right beforehand. A
// length at or below kSineMinimumLength still gives a record, but with m_bValid false, and the
// preview and OnOK pass over it. The caller takes ownership.
Sine_Param* CSineDialog::RecordFromTexts(const CString& strWave, const CString& strAmp, const CString& strPhase) const
{
    auto* pRecord = new Sine_Param;
    pRecord->m_fWaveLength = ToPoints(SineTextNumber(strWave));
    pRecord->m_fAmplitude = ToPoints(SineTextNumber(strAmp));
    pRecord->m_fPhase = SineTextNumber(strPhase);
    pRecord->m_bValid = pRecord->m_fWaveLength > kSineMinimumLength && pRecord->m_fAmplitude > kSineMinimumLength;
    return pRecord;
}

void CSineDialog::ShowRecord(int nRow, const Sine_Param& record)
{
    m_List.SetItemText(nRow, kSineColumnWaveLength, SineNumberText(kSineFormatPlain, FromPoints(record.m_fWaveLength)));
    m_List.SetItemText(nRow, kSineColumnAmplitude, SineNumberText(kSineFormatPlain, FromPoints(record.m_fAmplitude)));
    m_List.SetItemText(nRow, kSineColumnPhase, SineNumberText(kSineFormatPlain, record.m_fPhase));
}

BOOL CSineDialog::OnInitDialog()
{
    CString strWave, strAmp, strPhase;
    // Comes before the base call, whose data exchange puts the width and unit into their controls.
    // The list can be filled only after that call, since the same exchange attaches m_List; hence
    // the three texts wait in locals.
    ReadSettings(strWave, strAmp, strPhase);
    CDialog::OnInitDialog();
    CreateColumns();
    m_List.InsertItem(0, "1");
    m_List.SetItemText(0, kSineColumnWaveLength, strWave);
    m_List.SetItemText(0, kSineColumnAmplitude, strAmp);
    m_List.SetItemText(0, kSineColumnPhase, strPhase);
    m_Rows.push_back(RecordFromTexts(strWave, strAmp, strPhase));
    AddPlaceholder();
    UpdateData(FALSE);
    return TRUE;
}

// A nonzero result means the edit is refused, and the item's text is then set to null as well. A
// star is let through for the phase column alone, where it asks for a series of rows. The two-dot
// check covers the whole text, so "1.5*2" passes and "1.5*2.0" does not.
LRESULT CSineDialog::OnCellEdited(WPARAM wParam, LPARAM /*lParam*/)
{
    auto* pItem = reinterpret_cast<LVITEM*>(wParam);
    if (pItem == nullptr || pItem->pszText == nullptr)
        return 1;
    const CString strText = pItem->pszText;
    const int nRow = pItem->iItem, nColumn = pItem->iSubItem;
    const bool bStar = strText.Find('*') >= 0;
    BOOL bRefuse = IsMalformedNumberText(strText) || (bStar && nColumn != kSineColumnPhase);
    if (!bRefuse && nColumn == kSineColumnNumber)
        bRefuse = TRUE; // the row numbers are the table's own
    if (!bRefuse) {
        bRefuse = nRow < PlaceholderRow() ? EditFinishedRow(nRow, nColumn, strText)
                                          : EditPlaceholder(nRow, nColumn, strText);
    }
    if (bRefuse)
        pItem->pszText = nullptr;
    return bRefuse;
}

// A phase is stored as typed, in degrees, and leaves m_bValid alone. A length is converted to
// points, and m_bValid is worked out again together with the row's other length.
BOOL CSineDialog::EditFinishedRow(int nRow, int nColumn, const CString& strText)
{
    if (nRow < 0 || nRow >= int(m_Rows.size()))
        return TRUE;
    Sine_Param& record = *m_Rows[size_t(nRow)];
    if (nColumn == kSineColumnPhase && strText.Find('*') >= 0)
        return MultiplyRow(nRow, strText);
    if (nColumn == kSineColumnPhase) {
        record.m_fPhase = SineTextNumber(strText);
    } else {
        const double value = ToPoints(SineTextNumber(strText));
        const int nOther = nColumn == kSineColumnWaveLength ? kSineColumnAmplitude : kSineColumnWaveLength;
        const double other = SineTextNumber(m_List.GetItemText(nRow, nOther));
        (nColumn == kSineColumnWaveLength ? record.m_fWaveLength : record.m_fAmplitude) = value;
        record.m_bValid = value > kSineMinimumLength && other > kSineMinimumLength;
    }
    RedrawPreview();
    return FALSE;
}

// Reads "step*count" and adds count - 1 rows with the same lengths, since the edited row counts as
// the first. "30*4" on a row with phase 0 adds rows at 30, 60 and 90. A step or count that is
// zero, negative or absent adds nothing, and a fractional count is cut to a whole number.
BOOL CSineDialog::MultiplyRow(int nRow, const CString& strText)
{
    const int nStar = strText.Find('*');
    const double step = SineTextNumber(strText.Left(nStar));
    const int nCount = int(SineTextNumber(strText.Mid(nStar + 1)));
    if (step <= 0.0 || nCount <= 0)
        return TRUE;
    const CString strWave = m_List.GetItemText(nRow, kSineColumnWaveLength);
    const CString strAmp = m_List.GetItemText(nRow, kSineColumnAmplitude);
    const CString strPhase = m_List.GetItemText(nRow, kSineColumnPhase);
    char szLabel[16];
    for (int i = 1; i < nCount; ++i) {
        Sine_Param* pRecord = RecordFromTexts(strWave, strAmp, strPhase);
        pRecord->m_fPhase += i * step;
        m_Rows.push_back(pRecord);
        const int nAt = PlaceholderRow();
        // The count is taken before the insertion and includes the placeholder, so it already is
        // the new row's number: one finished row and the placeholder give "2".
        std::snprintf(szLabel, sizeof szLabel, "%d", m_List.GetItemCount());
        m_List.InsertItem(nAt, szLabel);
        ShowRecord(nAt, *pRecord);
    }
    RedrawPreview();
    // The typed step*count is never kept: the cell goes on showing its phase.
    return TRUE;
}

// The edited cell is judged by strText, the other two by what the list shows. Until all three are
// usable the edit is accepted without making a record; the edit that completes them turns this row
// into a finished one and puts a fresh placeholder below it.
BOOL CSineDialog::EditPlaceholder(int nRow, int nColumn, const CString& strText)
{
    if (strText.Find('*') >= 0)
        return TRUE;
    CString texts[kSineColumnPhase + 1];
    bool bFinished = true;
    for (int k = kSineColumnWaveLength; k <= kSineColumnPhase; ++k) {
        texts[k] = k == nColumn ? strText : m_List.GetItemText(nRow, k);
        bFinished = bFinished && IsUsableSineText(texts[k]);
    }
    if (!bFinished)
        return FALSE;
    char szLabel[16];
    std::snprintf(szLabel, sizeof szLabel, "%d", m_List.GetItemCount());
    m_List.SetItemText(nRow, kSineColumnNumber, szLabel);
    m_Rows.push_back(RecordFromTexts(texts[kSineColumnWaveLength], texts[kSineColumnAmplitude], texts[kSineColumnPhase]));
    AddPlaceholder();
    RedrawPreview();
    return FALSE;
}

LRESULT CSineDialog::OnRowSelected(WPARAM wParam, LPARAM /*lParam*/)
{
    m_nSelectedRow = int(wParam);
    RedrawPreview();
    return 0;
}

LRESULT CSineDialog::OnRowAdded(WPARAM wParam, LPARAM /*lParam*/)
{
    // The list has put an empty row after the selected one: it becomes a copy of that row, and
    // its record goes in at the same index so that rows and records stay in step. Below the
    // placeholder there is nothing to copy, and the row goes again.
    const int nRow = int(wParam);
    const int nSource = nRow - 1;
    if (nSource < 0 || nSource >= int(m_Rows.size()) || nRow > PlaceholderRow()) {
        m_List.DeleteItem(nRow);
        return 0;
    }
    for (int k = kSineColumnWaveLength; k <= kSineColumnPhase; ++k)
        m_List.SetItemText(nRow, k, m_List.GetItemText(nSource, k));
    // nSource is a valid index, so nRow is at most the vector's size and the insertion point
    // exists. The record is copied, not shared, because each one is deleted separately.
    m_Rows.insert(m_Rows.begin() + nRow, new Sine_Param(*m_Rows[size_t(nSource)]));
    RenumberRows();
    RedrawPreview();
    return 0;
}

LRESULT CSineDialog::OnRowDeleted(WPARAM wParam, LPARAM /*lParam*/)
{
    const int nRow = int(wParam);
    if (nRow >= 0 && nRow < int(m_Rows.size())) {
        delete m_Rows[size_t(nRow)];
        m_Rows.erase(m_Rows.begin() + nRow);
    } else {
        // The placeholder went: a table always ends in one.
        AddPlaceholder();
    }
    // -1 matches no index in DrawPreview, so no curve is highlighted.
    if (m_nSelectedRow >= int(m_Rows.size()))
        m_nSelectedRow = -1;
    RenumberRows();
    RedrawPreview();
    return 0;
}

void CSineDialog::OnUnitChanged()
{
    // Taken before UpdateData overwrites m_nUnitIndex, as the conversion needs both units. The
    // records are left alone because they are in points; only the width and the cell texts change.
    const int nOldCode = SineUnitCode(m_nUnitIndex);
    if (!UpdateData(TRUE))
        return;
    const int nNewCode = SineUnitCode(m_nUnitIndex);
    m_fWidth = LengthConvert(m_fWidth, nOldCode, nNewCode, 0);
    for (int nRow = 0; nRow < PlaceholderRow(); ++nRow) {
        for (int k = kSineColumnWaveLength; k <= kSineColumnAmplitude; ++k) {
            const double value = LengthConvert(SineTextNumber(m_List.GetItemText(nRow, k)), nOldCode, nNewCode, 0);
            // The next unit change reads these texts again, and %f would round them to six
            // decimals each time. The format pads to 25 characters, so 1.5 is written with three
            // leading blanks, which SineTextNumber skips.
            m_List.SetItemText(nRow, k, SineNumberText(kSineFormatUnitChange, value));
        }
    }
    UpdateData(FALSE);
    RedrawPreview();
}

void CSineDialog::OnWidthChanged()
{
    RedrawPreview();
}

void CSineDialog::OnPaint()
{
    CDialog::OnPaint();
    DrawPreview();
}

void CSineDialog::RedrawPreview()
{
    if (m_hWnd != nullptr)
        DrawPreview();
}

void CSineDialog::DrawPreview()
{
    CWnd* pArea = GetDlgItem(IDC_SINE_PREVIEW);
    if (pArea == nullptr)
        return;
    CClientDC dc(pArea);
    CRect rc;
    pArea->GetClientRect(&rc);
    CBrush background(kSinePreviewBackground);
    dc.FillRect(&rc, &background);
    // The width is read quietly here: a text that is no number draws nothing, and the number
    // message waits for OK (a message box at every repaint would never let the user out).
    CString strWidth;
    GetDlgItemText(IDC_SINE_WIDTH, strWidth);
    const char* pszWidth = SkipBlanks(strWidth);
    double width = 0.0;
    const char* pEnd = pszWidth + std::strlen(pszWidth);
    // The number has to reach the end of the text, so "80mm" leaves just the background, as an
    // empty field does.
    if (std::from_chars(pszWidth, pEnd, width).ptr != pEnd || *pszWidth == '\0' || m_pView == nullptr)
        return;
    auto* pUnit = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SINE_UNIT));
    // The combo box itself is asked, since m_nUnitIndex follows it only after a data exchange.
    const int nUnit = SineUnitCode(pUnit != nullptr ? pUnit->GetCurSel() : m_nUnitIndex);
    const double widthPoints = LengthConvert(width, nUnit, UNIT_POINT, 0);
    // Clipped while the fresh device context still maps one unit to one pixel; after the mapping
    // calls rc would be taken as logical coordinates.
    dc.IntersectClipRect(&rc);
    // Equal extents give one logical unit per pixel, and the negative one turns y upwards from the
    // middle of the left edge. In MM_ISOTROPIC the window extent has to be set before the viewport
    // extent.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(kSinePreviewExtent, kSinePreviewExtent);
    dc.SetViewportExt(kSinePreviewExtent, -kSinePreviewExtent);
    dc.SetViewportOrg(0, rc.Height() / 2);
    // Curves are drawn through the view, so its own zoom is replaced during the loop and put back
    // after it. A return added in between would leave the view with the preview's scale and
    // origin.
    CViewZoom& zoom = m_pView->GetViewZoom();
    const CViewZoom saved = zoom;
    zoom.m_dZoom = m_fZoom;
    zoom.m_ptDocOrigin = m_ptOrigin;
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const Sine_Param& record = *m_Rows[i];
        if (!record.m_bValid)
            continue;
        // The record's phase is in degrees and the curve takes radians: 90 becomes about 1.5708.
        CSineCurve curve(record.m_fAmplitude, record.m_fWaveLength, record.m_fPhase * std::numbers::pi / 180.0, widthPoints);
        if (int(i) == m_nSelectedRow)
            ParseColorString(&curve.m_LineCharacter.m_Color, kSineSelectedColour);
        curve.Draw(&dc, m_pView);
    }
    zoom = saved;
}

// Zooms by two and brings the clicked point to the middle of the preview. In a 200 by 80 area at
// zoom 1 with origin (0, 0), a click at (50, 20) is document point (50, 20). Zooming in gives zoom
// 2 and origin (50 - 100 / 2, 20) = (0, 20), which puts that point at logical (100, 0). The point
// has to be worked out before m_fZoom changes.
void CSineDialog::ZoomPreviewAt(CPoint point, BOOL bZoomIn)
{
    CWnd* pArea = GetDlgItem(IDC_SINE_PREVIEW);
    if (pArea == nullptr)
        return;
    CRect rc;
    pArea->GetClientRect(&rc);
    // Device to the preview's logical units (y up from the middle of the left edge), then to
    // the document.
    const double lx = point.x, ly = rc.Height() / 2 - point.y;
    const CFPoint p(lx / m_fZoom + m_ptOrigin.x, ly / m_fZoom + m_ptOrigin.y);
    m_fZoom = bZoomIn ? m_fZoom * 2.0 : m_fZoom / 2.0;
    m_ptOrigin = CFPoint(p.x - (rc.Width() / 2.0) / m_fZoom, p.y);
    RedrawPreview();
}

void CSineDialog::ShowPreviewCursor()
{
    HINSTANCE hModule = AfxGetResourceHandle();
    if (hModule == nullptr)
        hModule = AfxGetInstanceHandle();
    // GetKeyState is negative while the key is down. If the cursor cannot be loaded, the present
    // one stays.
    const UINT nID = GetKeyState(VK_SHIFT) < 0 ? kCursorZoomOut : kCursorZoomIn;
    if (HCURSOR hCursor = LoadCursor(hModule, MAKEINTRESOURCE(nID)))
        SetCursor(hCursor);
}

// Key messages go to the window with the focus and do not say where the mouse is, so the last
// mouse move is remembered; pressing or releasing Shift then changes the cursor at once. The
// messages are only watched here and all go on to the base class.
BOOL CSineDialog::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pArea = GetDlgItem(IDC_SINE_PREVIEW);
    const bool bOnPreview = pArea != nullptr && pMsg->hwnd == pArea->m_hWnd;
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
        m_bMouseOverPreview = bOnPreview;
        if (bOnPreview)
            ShowPreviewCursor();
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (m_bMouseOverPreview)
            ShowPreviewCursor();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (bOnPreview) {
            const CPoint point(short(LOWORD(pMsg->lParam)), short(HIWORD(pMsg->lParam)));
            const BOOL bShift = (pMsg->wParam & MK_SHIFT) != 0;
            // The left button zooms in; the right button, or the left with Shift, zooms out.
            ZoomPreviewAt(point, pMsg->message == WM_LBUTTONDOWN && !bShift);
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSineDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // UpdateData has just refreshed both the width and the unit that ToPoints converts from, so
    // this has to follow it.
    const double widthPoints = ToPoints(m_fWidth);
    auto* pGroup = new CGroupItem;
    for (const Sine_Param* pRecord : m_Rows) {
        if (pRecord->m_bValid)
            pGroup->AddItem(CGExtItem(new CSineCurve(pRecord->m_fAmplitude, pRecord->m_fWaveLength,
                                                     pRecord->m_fPhase * std::numbers::pi / 180.0, widthPoints)));
    }
    m_pResult = nullptr;
    pGroup->Simplify(&m_pResult, 0);
    // The profile is written on this path alone, so Cancel leaves the stored values as they were.
    WriteSettings();
    EndDialog(IDOK);
}

/*
 * Asks for the target file and the options of an export, and remembers them between runs. Settings
 * are read in the constructor and again when the window opens, and written once a name is
 * accepted. The chosen file type decides which option controls are visible and which extension the
 * name carries. The white edge is kept in points beside the number the user typed, so a change of
 * unit converts from the points and the size text can be worked out from them. MakeRequest gathers
 * the result for the PostScript side, and a second, plainer dialog shares only the extension
 * handling.
 */
#include "Dudoviza/dialogs/exportdlg.h"

#include "Dudoviza/dialogs/dialogresources.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/generalui/colordlg.h"
#include "platform/core/numtext.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/winapp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A point is 1/72 inch, so dots divided by the resolution and multiplied by this give points.
constexpr double kPointsPerInch = 72.0;
// Used in both directions, so millimetres turned into points and back return the same value apart
// from rounding.
constexpr double kPointsPerMillimetre = 2.8347014705014;
// The lower limit for the resolution is 0, not 1, which is why the pixel conversion has to guard
// its division.
constexpr UINT kMaxResolution = 6000;
constexpr float kMaxWhiteEdge = 100000.0f;
constexpr int kMinPreviewResolution = 1;
constexpr int kMaxPreviewResolution = 200;
// Bytes of a BMP file before its pixels.
constexpr int kBmpHeaderBytes = 54;
// The white edge is stored with this many significant digits.
constexpr int kWhiteEdgeDigits = 8;
constexpr COLORREF kWhiteColour = RGB(255, 255, 255);

// The settings' keys.
constexpr char kKeyResolution[] = "图象分辨率";
// This number means something only together with the stored unit and, for pixels, the stored
// resolution, so the three keys belong together.
constexpr char kKeyWhiteEdge[] = "白边";
constexpr char kKeyBackground[] = "输出底色";
constexpr char kKeyWhiteEdgeUnit[] = "白边单位";
constexpr char kKeyFileType[] = "输出格式";
constexpr char kKeyPreviewResolution[] = "预显分辨率";
constexpr char kKeyPreview[] = "EPS预显头";
constexpr char kKeyTextToCurves[] = "文字转曲线";
constexpr char kKeyFolder[] = "输出目录";

// The option controls each file type shows, and those hidden before.
constexpr int kOptionControls[] = {IDC_EXPORT_UNIT,           IDC_EXPORT_WHITEEDGE,        IDC_EXPORT_SIZE_TEXT,
                                   IDC_EXPORT_BACKGROUND,     IDC_EXPORT_BACKGROUND_LABEL, IDC_EXPORT_DPI_LABEL,
                                   IDC_EXPORT_WHITEEDGE_LABEL, IDC_EXPORT_RESOLUTION_LABEL, IDC_EXPORT_TEXT_TO_CURVES,
                                   IDC_EXPORT_PREVIEW,        IDC_EXPORT_RESOLUTION,       IDC_EXPORT_PREVIEW_RESOLUTION};
constexpr int kBmpControls[] = {IDC_EXPORT_UNIT,        IDC_EXPORT_RESOLUTION,       IDC_EXPORT_WHITEEDGE,
                                IDC_EXPORT_SIZE_TEXT,   IDC_EXPORT_DPI_LABEL,        IDC_EXPORT_WHITEEDGE_LABEL,
                                IDC_EXPORT_RESOLUTION_LABEL, IDC_EXPORT_BACKGROUND, IDC_EXPORT_BACKGROUND_LABEL};
// The two labels also stand in kBmpControls, since both resolution fields use them. OnTypeChange
// therefore hides every option before it shows those of the new type.
constexpr int kPreviewResolutionControls[] = {IDC_EXPORT_PREVIEW_RESOLUTION, IDC_EXPORT_DPI_LABEL,
                                              IDC_EXPORT_RESOLUTION_LABEL};

// The order must follow the kWhiteEdge unit values, because the list index is used directly as the
// unit.
const char* const kUnitNames[] = {"像素", "毫米", "英寸"};

void ShowControls(CWnd* pDialog, const int* pIDs, size_t nCount, BOOL bShow)
{
    for (size_t i = 0; i < nCount; ++i) {
        if (CWnd* pControl = pDialog->GetDlgItem(pIDs[i]))
            pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

// Takes the count from the array, which also lets callers pass a braced list of IDs.
template <size_t N>
void ShowControls(CWnd* pDialog, const int (&ids)[N], BOOL bShow)
{
    ShowControls(pDialog, ids, N, bShow);
}

// The name without its extension.
CString TitleOf(const CString& strName)
{
    // Cuts at the last dot: "a.b.bmp" gives "a.b". A dot in a folder name would count too, so a
    // path has to be split from its name first.
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

} // namespace

const char* ExportExtension(int nFileType)
{
    static const char* const kExtensions[] = {".ps", ".eps", ".dxf", ".bmp"};
    // Types count from 1, like the chooser's filter index, so type 1 gives ".ps" and type 2
    // ".eps". Anything out of range gives an empty extension.
    return nFileType >= 1 && nFileType <= kExportFilterCount ? kExtensions[nFileType - 1] : "";
}

double WhiteEdgeToPointsOf(double dValue, int nUnit, UINT nResolution)
{
    switch (nUnit) {
    // 100 pixels at 300 dpi are 100 / 300 * 72 = 24 points. A resolution of 0, which the field
    // accepts, gives 0 instead of a division by zero.
    case kWhiteEdgePixels: return nResolution > 0 ? dValue / nResolution * kPointsPerInch : 0.0;
    case kWhiteEdgeMillimetres: return dValue * kPointsPerMillimetre;
    case kWhiteEdgeInches: return dValue * kPointsPerInch;
    default: return 0.0;
    }
}

double WhiteEdgeFromPointsOf(double dPoints, int nUnit, UINT nResolution)
{
    switch (nUnit) {
    case kWhiteEdgePixels: return dPoints / kPointsPerInch * nResolution;
    case kWhiteEdgeMillimetres: return dPoints / kPointsPerMillimetre;
    case kWhiteEdgeInches: return dPoints / kPointsPerInch;
    default: return dPoints;
    }
}

// White edge and resolution share a handler because an edge in pixels changes its real width with
// the resolution, and the size text depends on both.
BEGIN_MESSAGE_MAP(CExportDlg, CFileDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_EXPORT_UNIT, OnUnitChange)
    ON_CONTROL(EN_CHANGE, IDC_EXPORT_WHITEEDGE, OnWhiteEdgeChange)
    ON_CONTROL(EN_CHANGE, IDC_EXPORT_RESOLUTION, OnWhiteEdgeChange)
    ON_CONTROL(BN_CLICKED, IDC_EXPORT_PREVIEW, OnPreviewClick)
    ON_CONTROL(BN_CLICKED, IDC_EXPORT_BACKGROUND, OnBackgroundClick)
END_MESSAGE_MAP()

CExportDlg::CExportDlg(double dSelWidth, double dSelHeight, LPCTSTR lpszTitle, LPCTSTR lpszFilter, CWnd* pParent)
    : CFileDialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLETEMPLATE,
                  lpszFilter, pParent),
      m_dSelWidth(dSelWidth), m_dSelHeight(dSelHeight)
{
    RegisterDialogTemplatesOfDialogs();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kIdExportOptions);
    // F1 and context help answer with the options' template, which the guide's export
    // section is filed under.
    m_nIDHelp = kIdExportOptions;
    // The chooser writes into this member buffer, so the name lives as long as the dialog object.
    // Before the window exists, OnTypeChange edits the same buffer.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    SetColorRGB(&m_BackColor, "", 255, 255, 255);
    // The document's title up to its first dot names the file; a title without one gives
    // only the extension.
    const char* pszTitle = lpszTitle != nullptr ? lpszTitle : "";
    if (const char* pszDot = std::strchr(pszTitle, '.')) {
        // The 8 bytes held back leave room for the extension and the terminating zero that
        // OnTypeChange adds.
        const size_t n = std::min(size_t(pszDot - pszTitle), sizeof m_szFileName - 8);
        std::memcpy(m_szFileName, pszTitle, n);
        m_szFileName[n] = '\0';
    }
    // The order matters: the settings restore the file type, and OnTypeChange then appends that
    // type's extension to the name.
    ExchangeSettings(FALSE);
    OnTypeChange();
}

CExportDlg::~CExportDlg() = default;

// Carries the PostScript options only; resolution, white edge and background colour are not part
// of the request.
PSExportRequest CExportDlg::MakeRequest() const
{
    PSExportRequest request;
    request.strPathName = GetPathName();
    request.strFileTitle = GetFileName();
    request.nFormat = GetFileType();
    request.bPreview = m_bPreview;
    request.nPreviewDpi = m_nPreviewResolution;
    request.bTextToCurves = m_bTextToCurves;
    request.bFullImagePath = BYTE(m_bFullImagePath != 0);
    return request;
}

// One method for both directions keeps keys and defaults side by side. Without an application
// object nothing is read or written, and the members keep their values.
void CExportDlg::ExchangeSettings(BOOL bWrite)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    if (bWrite) {
        pApp->WriteProfileInt(kExportSettingsSection, kKeyResolution, int(m_nResolution));
        char szEdge[64];
        _gcvt_s(szEdge, sizeof szEdge, m_fWhiteEdge, kWhiteEdgeDigits);
        pApp->WriteProfileString(kExportSettingsSection, kKeyWhiteEdge, szEdge);
        const COLORREF rgb = GetColorRGB(&m_BackColor);
        // Red is in the lowest byte: RGB(10, 20, 30) is stored as 10 + 5120 + 1966080 = 1971210.
        // Reading takes the bytes apart in the same order.
        pApp->WriteProfileInt(kExportSettingsSection, kKeyBackground,
                              GetRValue(rgb) + 256 * GetGValue(rgb) + 65536 * GetBValue(rgb));
        int nUnit = m_nWhiteEdgeUnit;
        // While the window exists, the list's own selection counts rather than the member.
        if (m_UnitCombo.m_hWnd != nullptr)
            nUnit = m_UnitCombo.GetCurSel();
        pApp->WriteProfileInt(kExportSettingsSection, kKeyWhiteEdgeUnit, nUnit);
        pApp->WriteProfileInt(kExportSettingsSection, kKeyFileType, GetFileType());
        pApp->WriteProfileInt(kExportSettingsSection, kKeyPreviewResolution, m_nPreviewResolution);
        pApp->WriteProfileInt(kExportSettingsSection, kKeyPreview, m_bPreview);
        pApp->WriteProfileInt(kExportSettingsSection, kKeyTextToCurves, m_bTextToCurves);
        const CString strPath = GetPathName();
        const int nSlash = strPath.ReverseFind('/');
        // The slash stays at the end of the folder. A path without one stores an empty folder,
        // which is read back as no initial folder.
        pApp->WriteProfileString(kExportSettingsSection, kKeyFolder, nSlash >= 0 ? strPath.Left(nSlash + 1) : CString());
        return;
    }
    m_nResolution = pApp->GetProfileInt(kExportSettingsSection, kKeyResolution, 72);
    m_fWhiteEdge = float(std::atof(pApp->GetProfileString(kExportSettingsSection, kKeyWhiteEdge, "0.0")));
    const UINT nBack = pApp->GetProfileInt(kExportSettingsSection, kKeyBackground, int(kWhiteColour));
    SetColorRGB(&m_BackColor, "", BYTE(nBack), BYTE(nBack >> 8), BYTE(nBack >> 16));
    m_ofn.nFilterIndex = pApp->GetProfileInt(kExportSettingsSection, kKeyFileType, kExportBMP);
    m_nPreviewResolution = int(pApp->GetProfileInt(kExportSettingsSection, kKeyPreviewResolution, 72));
    m_nWhiteEdgeUnit = int(pApp->GetProfileInt(kExportSettingsSection, kKeyWhiteEdgeUnit, kWhiteEdgePixels));
    m_bPreview = BOOL(pApp->GetProfileInt(kExportSettingsSection, kKeyPreview, 1));
    m_bTextToCurves = BOOL(pApp->GetProfileInt(kExportSettingsSection, kKeyTextToCurves, 1));
    // The chooser opens in the folder of the last export, whatever the current folder is.
    m_strInitialDir = pApp->GetProfileString(kExportSettingsSection, kKeyFolder, "");
    // The structure keeps only a pointer, so the text has to live in a member; a local string
    // would be gone before the chooser opens.
    m_ofn.lpstrInitialDir = m_strInitialDir.IsEmpty() ? nullptr : m_strInitialDir.c_str();
    // False during construction, when there is no list yet; the second read, in OnInitDialog, sets
    // the selection.
    if (m_UnitCombo.m_hWnd != nullptr)
        m_UnitCombo.SetCurSel(m_nWhiteEdgeUnit);
}

// Each range check follows the transfer of its own field, so a failure is reported for the right
// control. The checks ignore the file type: a hidden preview resolution must still lie within 1 to
// 200.
void CExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPORT_UNIT, m_UnitCombo);
    DDX_Text(pDX, IDC_EXPORT_RESOLUTION, m_nResolution);
    DDV_MinMaxUInt(pDX, m_nResolution, 0, kMaxResolution);
    DDX_Text(pDX, IDC_EXPORT_WHITEEDGE, m_fWhiteEdge);
    DDV_MinMaxFloat(pDX, m_fWhiteEdge, 0.0f, kMaxWhiteEdge);
    DDX_Text(pDX, IDC_EXPORT_PREVIEW_RESOLUTION, m_nPreviewResolution);
    DDV_MinMaxInt(pDX, m_nPreviewResolution, kMinPreviewResolution, kMaxPreviewResolution);
    DDX_Check(pDX, IDC_EXPORT_PREVIEW, m_bPreview);
    DDX_CBIndex(pDX, IDC_EXPORT_UNIT, m_nWhiteEdgeUnit);
    DDX_Check(pDX, IDC_EXPORT_TEXT_TO_CURVES, m_bTextToCurves);
    DDX_Check(pDX, IDC_EXPORT_FULL_PATH, m_bFullImagePath);
}

void CExportDlg::WriteControls()
{
    // Filling an edit field sends EN_CHANGE at once, in the middle of the transfer. The flag stops
    // OnWhiteEdgeChange from reading back fields that are not yet written.
    m_bWritingControls = TRUE;
    UpdateData(FALSE);
    m_bWritingControls = FALSE;
}

BOOL CExportDlg::OnInitDialog()
{
    m_bWritingControls = TRUE;
    CFileDialog::OnInitDialog();
    m_bWritingControls = FALSE;
    m_bInitialized = TRUE;
    // The units must be in the list before ExchangeSettings selects one. After that the fields are
    // written, the points derived from the edge, and the size text from the points.
    m_UnitCombo.ResetContent();
    for (const char* pszUnit : kUnitNames)
        m_UnitCombo.AddString(pszUnit);
    if (CWnd* pFullPath = GetDlgItem(IDC_EXPORT_FULL_PATH))
        pFullPath->ShowWindow(SW_HIDE);
    ExchangeSettings(FALSE);
    WriteControls();
    WhiteEdgeToPoints();
    UpdateSizeText();
    OnTypeChange();
    return TRUE;
}

CString CExportDlg::CurrentFileTitle() const
{
    return TitleOf(m_hWnd != nullptr ? GetControlText(edt1) : CString(m_szFileName));
}

// Works with and without a window. An unknown type leaves the options hidden and the name alone;
// DXF shows no options but still gets its extension.
void CExportDlg::OnTypeChange()
{
    if (m_hWnd != nullptr)
        ShowControls(this, kOptionControls, FALSE);
    const int nType = GetFileType();
    if (nType < 1 || nType > kExportFilterCount)
        return;
    if (m_hWnd != nullptr) {
        if (nType == kExportPostScript) {
            ShowControls(this, {IDC_EXPORT_TEXT_TO_CURVES}, TRUE);
        } else if (nType == kExportEPS) {
            ShowControls(this, {IDC_EXPORT_TEXT_TO_CURVES, IDC_EXPORT_PREVIEW}, TRUE);
            ShowControls(this, kPreviewResolutionControls, IsDlgButtonChecked(IDC_EXPORT_PREVIEW) != 0);
        } else if (nType == kExportBMP) {
            ShowControls(this, kBmpControls, TRUE);
        }
    }
    // Only the last extension is exchanged, so "plan.bmp" becomes "plan.eps" when EPS is chosen.
    const CString strName = CurrentFileTitle() + ExportExtension(nType);
    if (m_hWnd != nullptr) {
        SetControlText(edt1, strName);
        return;
    }
    std::snprintf(m_szFileName, sizeof m_szFileName, "%s", strName.c_str());
}

void CExportDlg::OnPreviewClick()
{
    // UpdateData brings the new tick into m_bPreview, which the next line relies on.
    if (GetFileType() != kExportEPS || !UpdateData(TRUE))
        return;
    ShowControls(this, kPreviewResolutionControls, m_bPreview);
}

void CExportDlg::WhiteEdgeToPoints()
{
    m_dWhiteEdgePoints = WhiteEdgeToPointsOf(m_fWhiteEdge, m_nWhiteEdgeUnit, m_nResolution);
}

void CExportDlg::WhiteEdgeFromPoints()
{
    m_fWhiteEdge = float(WhiteEdgeFromPointsOf(m_dWhiteEdgePoints, m_nWhiteEdgeUnit, m_nResolution));
}

// For an edge in pixels a new resolution gives new points: 100 pixels are 24 points at 300 dpi and
// 12 at 600.
void CExportDlg::OnWhiteEdgeChange()
{
    if (!m_bInitialized || m_bWritingControls || !UpdateData(TRUE))
        return;
    WhiteEdgeToPoints();
    UpdateSizeText();
}

void CExportDlg::OnUnitChange()
{
    if (!UpdateData(TRUE))
        return;
    // The points still hold the width from before the change, so the number is recomputed for the
    // new unit: 1 inch is 72 points and becomes 300 pixels at 300 dpi. WriteControls keeps the
    // field's change message from deriving the points again from the rounded text. The size text
    // stays valid because the points did not change.
    WhiteEdgeFromPoints();
    WriteControls();
}

// Returns the bytes of the pixels without the header, or -1 when there is no window or a field is
// invalid. The text shows the size with the header added.
long long CExportDlg::UpdateSizeText()
{
    if (m_hWnd == nullptr || !UpdateData(TRUE))
        return -1;
    // The white edge lies on both sides, so it counts twice in each direction.
    const double a = 2.0 * m_dWhiteEdgePoints + m_dSelWidth;
    const double b = 2.0 * m_dWhiteEdgePoints + m_dSelHeight;
    // In 64 bits: a large page at a high resolution (an A3 page at 2400 dpi) takes more bytes
    // than an int holds.
    const long long w = static_cast<long long>(m_nResolution / 72.0 * a);
    const long long h = static_cast<long long>(m_nResolution / 72.0 * b);
    // Each row of 24-bit pixels is filled up to a multiple of 4 bytes. For 101 pixels that is
    // (2424 + 31) / 32 = 76 words, or 304 bytes instead of 303; ten such rows take 3040 bytes and
    // the text shows 3094.
    const long long nSize = (w * 24 + 31) / 32 * 4 * h;
    CString strText;
    strText.Format("图象尺寸: %lld x %lld\n文件大小: %lld", w, h, nSize + kBmpHeaderBytes);
    SetDlgItemText(IDC_EXPORT_SIZE_TEXT, strText);
    return nSize;
}

void CExportDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Only the background button is painted here, as a plain area of the chosen colour; other
    // controls go to the base class.
    if (nIDCtl != IDC_EXPORT_BACKGROUND || lpDrawItemStruct == nullptr) {
        CFileDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CBrush brush(GetColorRGB(&m_BackColor));
    pDC->FillRect(&lpDrawItemStruct->rcItem, &brush);
}

void CExportDlg::OnBackgroundClick()
{
    // The colours of the document offered as swatches.
    CColorList colours;
    // The swatches are a copy of the document's list. Without a view or document the list is
    // simply empty.
    if (m_pView != nullptr && m_pView->GetDrawingDocument() != nullptr) {
        for (const COLORSTRUCT& colour : m_pView->GetDrawingDocument()->m_ColorList)
            colours.AddTail(colour);
    }
    CTeskColorDlg dialog(&colours, &m_BackColor, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetColor(&m_BackColor);
    // The button shows the colour itself, so it must be repainted through OnDrawItem. After Cancel
    // the colour is unchanged and this is not reached.
    if (CWnd* pButton = GetDlgItem(IDC_EXPORT_BACKGROUND))
        pButton->Invalidate();
}

void CExportDlg::AcceptPath()
{
    UpdateSizeText();
    ExchangeSettings(TRUE);
}

void CExportDlg::OnOK()
{
    // An invalid field stops the command before the base class can accept the name, so the dialog
    // stays open.
    if (!UpdateData(TRUE))
        return;
    CFileDialog::OnOK();
}

BOOL CExportDlg::OnFileNameOK()
{
    // TRUE means the name is refused and the chooser stays open; FALSE lets it close. Settings are
    // stored only after the fields have passed.
    if (!UpdateData(TRUE))
        return TRUE;
    AcceptPath();
    return FALSE;
}

CFileExportDlg::CFileExportDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                               LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags | OFN_EXPLORER | OFN_HIDEREADONLY, lpszFilter,
                  pParentWnd)
{
}

void CFileExportDlg::OnTypeChange()
{
    const int nType = int(m_ofn.nFilterIndex);
    if (nType < 1 || nType > kExportFilterCount)
        return;
    if (m_hWnd != nullptr) {
        SetControlText(edt1, TitleOf(GetControlText(edt1)) + ExportExtension(nType));
        return;
    }
    // Before the dialog shows: the name it will offer.
    const CString strPath = GetPathName();
    // The name is split off first, so a dot in a folder is left alone: "/a.b/plan" becomes
    // "/a.b/plan.eps" for EPS. Without a slash nSlash is -1, the folder part is empty and the
    // whole text is the name.
    const int nSlash = strPath.ReverseFind('/');
    const CString strName = strPath.Left(nSlash + 1) + TitleOf(strPath.Mid(nSlash + 1)) + ExportExtension(nType);
    // The strict comparison leaves room for the terminating zero, which the copy includes. A name
    // that does not fit leaves the buffer as it was.
    if (m_ofn.lpstrFile != nullptr && DWORD(strName.GetLength()) < m_ofn.nMaxFile)
        std::memcpy(m_ofn.lpstrFile, strName.c_str(), size_t(strName.GetLength()) + 1);
}

// CExportDlg: the save dialog of the Export command, with the options of its four file types
// beside the file chooser (PostScript and EPS: texts to curves, the EPS preview; BMP: the
// resolution, a white edge around the picture, the background colour and the size of the
// picture that results). Its values are remembered in the profile section "输出参数设置".
// CFileExportDlg is the same chooser without the options.
#pragma once

#include "Dudoviza/output/psexport.h"
#include "outside/general/colorstruct.h"
#include "platform/ui/combobox.h"
#include "platform/ui/filedialog.h"

class CDrawingView;

// Controls of the options (the chooser's own take the place of IDC_EXPORT_STANDARD).
constexpr int IDC_EXPORT_STANDARD = stc32;
constexpr int IDC_EXPORT_DPI_LABEL = 1233;
constexpr int IDC_EXPORT_WHITEEDGE_LABEL = 1235;
constexpr int IDC_EXPORT_RESOLUTION_LABEL = 1237;
constexpr int IDC_EXPORT_TEXT_TO_CURVES = 1239;
constexpr int IDC_EXPORT_PREVIEW = 1241;
constexpr int IDC_EXPORT_FULL_PATH = 1336;
constexpr int IDC_EXPORT_BACKGROUND = 1338;
constexpr int IDC_EXPORT_BACKGROUND_LABEL = 1342;
constexpr int IDC_EXPORT_RESOLUTION = 1366;
constexpr int IDC_EXPORT_PREVIEW_RESOLUTION = 1370;
constexpr int IDC_EXPORT_WHITEEDGE = 1374;
constexpr int IDC_EXPORT_SIZE_TEXT = 1384;
constexpr int IDC_EXPORT_UNIT = 1614;

// The file types, as the filter lists them.
constexpr int kExportPostScript = 1;
constexpr int kExportEPS = 2;
constexpr int kExportDXF = 3;
constexpr int kExportBMP = 4;
constexpr int kExportFilterCount = 4;
constexpr char kExportFilter[] =
    "PS Format File(*.ps)|*.ps|EPS Format File(*.eps)|*.eps|DXF Format File(*.dxf)|*.dxf|BMP 格式(*.bmp)|*.bmp|";

// Units of the white edge (the unit list's index).
constexpr int kWhiteEdgePixels = 0;
constexpr int kWhiteEdgeMillimetres = 1;
constexpr int kWhiteEdgeInches = 2;

// The profile section of the dialog's values.
constexpr char kExportSettingsSection[] = "输出参数设置";

class CExportDlg : public CFileDialog {
public:
    // dSelWidth x dSelHeight: what is exported, in points; lpszTitle: the document's title,
    // which names the file up to its first dot.
    CExportDlg(double dSelWidth, double dSelHeight, LPCTSTR lpszTitle, LPCTSTR lpszFilter, CWnd* pParent = nullptr);
    ~CExportDlg() override;

    // Writes the settings from the members and the chosen path (bWrite), or reads them.
    void ExchangeSettings(BOOL bWrite);
    // Shows the picture's size and the BMP file's size; the bytes of its pixels, or -1 when
    // the values cannot be taken.
    long long UpdateSizeText();
    // The file type chosen (kExportPostScript .. kExportBMP).
    int GetFileType() const { return int(m_ofn.nFilterIndex); }
    // What the PostScript export takes of the dialog.
    PSExportRequest MakeRequest() const;

    CComboBox m_UnitCombo;
    CComboBox m_SpareCombo;
    UINT m_nResolution = 72;
    float m_fWhiteEdge = 0.0f;
    int m_nPreviewResolution = 0;
    BOOL m_bPreview = FALSE;
    int m_nWhiteEdgeUnit = -1;
    BOOL m_bTextToCurves = FALSE;
    BOOL m_bFullImagePath = FALSE;
    char m_szFileName[256] = {};
    BOOL m_bInitialized = FALSE;
    double m_dSelWidth = 0.0;
    double m_dSelHeight = 0.0;
    double m_dWhiteEdgePoints = 0.0;
    COLORSTRUCT m_BackColor;
    CDrawingView* m_pView = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTypeChange() override;
    void OnOK() override;
    BOOL OnFileNameOK() override;
    void OnUnitChange();
    void OnWhiteEdgeChange();
    void OnPreviewClick();
    void OnBackgroundClick();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    DECLARE_MESSAGE_MAP()

private:
    // Puts the members into the controls without the change handlers taking them back.
    void WriteControls();
    // The white edge in points from the value in its unit, and back.
    void WhiteEdgeToPoints();
    void WhiteEdgeFromPoints();
    // Takes the dialog's path into the file name buffer and writes the settings.
    void AcceptPath();
    CString CurrentFileTitle() const;

    // The folder the settings name, where the chooser opens.
    CString m_strInitialDir;
    BOOL m_bWritingControls = FALSE;
};

class CFileExportDlg : public CFileDialog {
public:
    CFileExportDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                   DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                   CWnd* pParentWnd = nullptr);

    // The name with the extension of the file type chosen.
    void OnTypeChange() override;
};

// The extension of an export file type (".ps" .. ".bmp"); empty for another index.
const char* ExportExtension(int nFileType);
// The white edge in points of a value in a unit, and a value in a unit of points.
double WhiteEdgeToPointsOf(double dValue, int nUnit, UINT nResolution);
double WhiteEdgeFromPointsOf(double dPoints, int nUnit, UINT nResolution);

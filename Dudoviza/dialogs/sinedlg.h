// CSineDialog: a table of sine waves (wave length, amplitude, phase), one common width along x
// and a length unit, with a live preview. OK builds one sine curve per usable row: a single
// curve, a group of curves, or nothing. The caller places the result.
//
// The table's last row is a placeholder ("..." in every cell) through which a new row is
// typed; it becomes a row once its three value cells hold usable numbers. A phase typed as
// step*count copies the row count - 1 times with the phase stepped. Insert copies the selected
// row below it, Delete removes it. Lengths show in the chosen unit; the records keep points.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "outside/generalui/listctrlex.h"
#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"

#include <vector>

class CDrawingView;
class CGItem;

constexpr UINT IDD_SINE_DIALOG = 134;
constexpr int IDC_SINE_LIST = 1390;
constexpr int IDC_SINE_WIDTH = 1117;
constexpr int IDC_SINE_UNIT = 1205;
constexpr int IDC_SINE_PREVIEW = 1392;

// The table's columns.
constexpr int kSineColumnNumber = 0;
constexpr int kSineColumnWaveLength = 1;
constexpr int kSineColumnAmplitude = 2;
constexpr int kSineColumnPhase = 3;

struct Sine_Param {
    double m_fWaveLength = 0.0; // points
    double m_fAmplitude = 0.0;  // points
    double m_fPhase = 0.0;      // degrees
    int m_bValid = 0;
};

// A wave needs a wave length and an amplitude above this (points).
constexpr double kSineMinimumLength = 1e-6;

// The number a cell or profile text stands for, read the same in every locale: leading blanks
// skipped, then as much of a decimal number as there is; 0 for none.
double SineTextNumber(const char* pszText);
// A number formatted with printf's format, then cut of trailing zeros: every '0' from the end
// goes up to the first digit 1-9 or '.'; a text with none of those is "0.0".
CString SineNumberText(const char* pszFormat, double value);
// A cell text the placeholder row accepts as a number: not negative, at most one '.', not ".".
bool IsUsableSineText(const char* pszText);
// The unit code of an entry of the unit list; another index is the point.
int SineUnitCode(int nIndex);

class CSineDialog : public CDialog {
public:
    explicit CSineDialog(CWnd* pParent = nullptr);
    ~CSineDialog() override;
    CSineDialog(const CSineDialog&) = delete;
    CSineDialog& operator=(const CSineDialog&) = delete;

    double m_fZoom = 1.0;
    CFPoint m_ptOrigin;
    std::vector<Sine_Param*> m_Rows;
    CDrawingView* m_pView = nullptr;
    CGItem* m_pResult = nullptr;
    int m_nSelectedRow = -1;
    CListCtrlEx m_List;
    double m_fWidth = 80.0;
    int m_nUnitIndex = 0;

    // The preview's zoom step at a point of the preview's client area (bZoomIn doubles).
    void ZoomPreviewAt(CPoint point, BOOL bZoomIn);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);
    LRESULT OnRowSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnRowAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnRowDeleted(WPARAM wParam, LPARAM lParam);
    void OnUnitChanged();
    void OnWidthChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ReadSettings(CString& strWaveLength, CString& strAmplitude, CString& strPhase);
    void WriteSettings();
    void CreateColumns();
    void AddPlaceholder();
    void RenumberRows();
    int PlaceholderRow() const { return m_List.GetItemCount() - 1; }
    // A record from a row's value cells (lengths in the chosen unit).
    Sine_Param* RecordFromTexts(const CString& strWave, const CString& strAmp, const CString& strPhase) const;
    void ShowRecord(int nRow, const Sine_Param& record);
    double ToPoints(double value) const;
    double FromPoints(double value) const;
    // TRUE to refuse the text.
    BOOL EditFinishedRow(int nRow, int nColumn, const CString& strText);
    BOOL MultiplyRow(int nRow, const CString& strText);
    BOOL EditPlaceholder(int nRow, int nColumn, const CString& strText);
    void RedrawPreview();
    void DrawPreview();
    void FreeRows();
    // The zoom cursor over the preview: zoom out while Shift is held.
    void ShowPreviewCursor();

    bool m_bMouseOverPreview = false;
};

// CPPageSetupDlg: the paper of a document, a named size from the paper table or a custom
// width and height in millimetres, portrait or landscape, with a small picture of the page's
// proportions. The view opens it with the document's page and stores the result.
#pragma once

#include "Dudoviza/document/papersize.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/ui/dialog.h"

#include <cstddef>

// Control ids of the dialog.
constexpr int IDC_PAGE_PAPER = 1006;
constexpr int IDC_PAGE_WIDTH = 1024;
constexpr int IDC_PAGE_WIDTH_SPIN = 1076;
constexpr int IDC_PAGE_HEIGHT = 1056;
constexpr int IDC_PAGE_HEIGHT_SPIN = 1082;
constexpr int IDC_PAGE_PORTRAIT = 1088;
constexpr int IDC_PAGE_LANDSCAPE = 1096;
constexpr int IDC_PAGE_PREVIEW = 1102;
constexpr int IDC_PAGE_DEFAULT = 1238;

constexpr int kOrientationPortrait = 0;
constexpr int kOrientationLandscape = 1;
// Where the page is drawn in a preview area of nWidth x nHeight pixels, for a page of
// dWidth x dHeight: in the upper two thirds, 0.8 of it in the limiting direction, centred.
// Empty for a page without area.
CRect PreviewPageRect(int nWidth, int nHeight, double dWidth, double dHeight);
// Where the sample pages' picture of nPicWidth x nPicHeight is drawn in the lower third.
CRect PreviewPictureRect(int nWidth, int nHeight, int nPicWidth, int nPicHeight);

class CPPageSetupDlg : public CDialog {
public:
    CPPageSetupDlg(const CString& strPaper, double dWidth, double dHeight, int nOrientation, CWnd* pParent = nullptr);

    // Named papers set the width and height from the table (exchanged for landscape);
    // "Custom" and unknown names keep them.
    void SetSizeFromName();

    CString m_strPaper;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    int m_nOrientation = kOrientationPortrait;
    BOOL m_bDefault = FALSE;
    // Set by every change of a size field's text, cleared when the field is left.
    int m_bSizeEdited = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    void OnPaperChosen();
    void OnSizeChanged();
    void OnSizeLeft();
    void OnOrientation();
    void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult);
    // The page in the upper two thirds of the preview area (bFull: the sample pages too).
    void DrawPreview(BOOL bFull = FALSE);
    DECLARE_MESSAGE_MAP()

private:
    void StepSize(double& dValue, int nDelta);
    // A size field's text reads as a number within the page's range (no message).
    BOOL SizeFieldReads(int nID) const;
    // Both size fields read so.
    BOOL SizesRead() const;
    // Reads every control but the two size fields.
    void ReadPaperOnly();
    BOOL m_bPaperOnly = FALSE;
};

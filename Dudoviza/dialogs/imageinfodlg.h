// CImageInfoDlg: the list of every linked picture and placed EPS file of the current drawing,
// each with a 32 x 32 thumbnail, its kind and its file's path. For information only.
#pragma once

#include "platform/core/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/listctrl.h"

#include <memory>
#include <vector>

class CDrawingView;
class CGItem;
class CLinkedFileItem;

constexpr int IDC_IMAGEINFO_LIST = 1330;
// The thumbnails' side in pixels.
constexpr int kThumbnailSide = 32;

// The source index of thumbnail column or row i for a source of nSource pixels: the ratio
// (nSource - 1) / 31 in single precision, as the list has always sampled.
int ThumbnailSourceIndex(int i, int nSource);
// The 32 x 32 x 3 bytes of a thumbnail sampled from 24-bit rows (bottom row first, padded to
// four bytes); the rows keep the source's order. White without a source.
std::vector<BYTE> MakeThumbnail(const BYTE* pBits, int nWidth, int nHeight);
// The kind shown for a colour mode: "BW", "GRAY", "RGB", "CMYK", "EPS", another as its number.
CString LinkedFileKindText(int nMode, BOOL bEps);

class CImageInfoDlg : public CDialog {
public:
    explicit CImageInfoDlg(CDrawingView* pView, CWnd* pParent = nullptr);
    ~CImageInfoDlg() override;

    CListCtrl m_List;
    CDrawingView* m_pView = nullptr;
    std::unique_ptr<CImageList> m_pImageList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    // Adds the rows of an object, or of the objects a group or clip container holds.
    void VisitItem(CGItem* pItem, int& nRow);
    void AddRow(const CLinkedFileItem* pLinked, BOOL bEps, int nRow);
    void SetThumbnail(const std::vector<BYTE>& thumbnail, int nRow);
};

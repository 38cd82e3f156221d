/*
 * Fills a list with the linked files found by walking the current drawing once, when the dialog
 * opens. OnInitDialog passes each layer's objects to VisitItem, which descends into groups and
 * clips and sends linked items to AddRow. There MakeThumbnail samples the pixels and SetThumbnail
 * puts the result in the image list. One counter, nRow, runs through the whole walk and serves
 * both as the list row and as the image index, so it advances only when a row is added.
 */
#include "Dudoviza/dialogs/imageinfodlg.h"

#include "Dudoviza/dialogs/dialogresources.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/linkedfileitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/gdi/bitmap.h"

#include <algorithm>

namespace {

constexpr int kThumbnailInitial = 5;
constexpr int kThumbnailGrow = 70;
// The columns take 4 + 11 = 15 sixteenths of the list's width and leave one free: at 320 pixels
// they are 80 and 220 wide, with 20 over.
constexpr int kKindColumnSixteenths = 4;
constexpr int kPathColumnSixteenths = 11;
constexpr BYTE kBlankThumbnail = 0xFF;

size_t RowBytes24(int nWidth)
{
    // Rows are padded to four bytes. Five pixels are 120 bits: (120 + 31) / 32 = 4 words, or 16
    // bytes, of which 15 hold pixels.
    return (size_t(nWidth) * 24 + 31) / 32 * 4;
}

} // namespace

int ThumbnailSourceIndex(int i, int nSource)
{
    // The ratio is kept in single precision; the product is taken in full.
    const float fRatio = float(nSource - 1) / 31.0f;
    // Truncation picks the pixel at or before the exact place. A source of 63 pixels has the ratio
    // 2, so indexes 0, 1 and 31 read 0, 2 and 62; a source of one pixel has the ratio 0 and is
    // repeated throughout.
    return int(double(i) * double(fRatio));
}

std::vector<BYTE> MakeThumbnail(const BYTE* pBits, int nWidth, int nHeight)
{
    std::vector<BYTE> thumbnail(size_t(kThumbnailSide) * kThumbnailSide * 3, kBlankThumbnail);
    // The buffer is already white, so a missing or empty picture needs no further work and no
    // pixel is read.
    if (pBits == nullptr || nWidth < 1 || nHeight < 1)
        return thumbnail;
    const size_t nStride = RowBytes24(nWidth);
    for (int j = 0; j < kThumbnailSide; ++j) {
        const BYTE* pRow = pBits + size_t(ThumbnailSourceIndex(j, nHeight)) * nStride;
        for (int i = 0; i < kThumbnailSide; ++i) {
            const BYTE* pPixel = pRow + size_t(ThumbnailSourceIndex(i, nWidth)) * 3;
            std::copy(pPixel, pPixel + 3, thumbnail.begin() + (size_t(j) * kThumbnailSide + size_t(i)) * 3);
        }
    }
    return thumbnail;
}

CString LinkedFileKindText(int nMode, BOOL bEps)
{
    // EPS is decided before the mode is looked at, so the mode of a placed EPS file has no effect
    // on the text.
    if (bEps)
        return "EPS";
    switch (nMode) {
    case 2: return "BW";
    case 3: return "GRAY";
    case 4: return "RGB";
    case 5: return "CMYK";
    default: {
        CString strMode;
        strMode.Format("%d", nMode);
        return strMode;
    }
    }
}

CImageInfoDlg::CImageInfoDlg(CDrawingView* pView, CWnd* pParent)
    : CDialog(kIdImageInfoDialog, pParent), m_pView(pView), m_pImageList(std::make_unique<CImageList>())
{
    RegisterDialogTemplatesOfDialogs();
    ASSERT(pView != nullptr);
}

CImageInfoDlg::~CImageInfoDlg() = default;

void CImageInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IMAGEINFO_LIST, m_List);
}

BOOL CImageInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pImageList->Create(kThumbnailSide, kThumbnailSide, ILC_COLOR24, kThumbnailInitial, kThumbnailGrow);
    // The control uses this list without copying it, so m_pImageList must live as long as the list
    // window shows it.
    m_List.SetImageList(m_pImageList.get(), LVSIL_SMALL);
    CRect rcList;
    m_List.GetClientRect(&rcList);
    const int w = rcList.Width();
    m_List.InsertColumn(0, "类型", LVCFMT_LEFT, w * kKindColumnSixteenths / 16);
    m_List.InsertColumn(1, "文件名", LVCFMT_LEFT, w * kPathColumnSixteenths / 16);
    CAllLayer* pAll = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pAll == nullptr)
        return TRUE;
    int nRow = 0;
    // Every layer, whatever its switches: the list names every file the drawing needs.
    for (CLayer* pLayer : pAll->m_LayerList) {
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            VisitItem(link.m_pItem, nRow);
    }
    return TRUE;
}

void CImageInfoDlg::VisitItem(CGItem* pItem, int& nRow)
{
    if (pItem == nullptr)
        return;
    // Other object types fall to the default and add nothing. Groups and clips may hold one
    // another to any depth, and the counter is passed by reference so that numbering continues
    // across the recursion.
    switch (pItem->GetItemType()) {
    case ITEM_IMAGE:
    case ITEM_EPS:
        // The type alone is not relied on: an item that is not a linked file gives null here, adds
        // no row and leaves the counter unchanged.
        if (const auto* pLinked = dynamic_cast<const CLinkedFileItem*>(pItem)) {
            AddRow(pLinked, pItem->GetItemType() == ITEM_EPS, nRow);
            ++nRow;
        }
        break;
    case ITEM_GROUP: {
        auto* pGroup = static_cast<CGroupItem*>(pItem);
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            VisitItem(pGroup->GetNext(pos).m_pItem, nRow);
        break;
    }
    case ITEM_CLIP:
        // The clipped objects, not the clip path.
        for (CGItem* pClipped : static_cast<CGClipItem*>(pItem)->GetItemList())
            VisitItem(pClipped, nRow);
        break;
    default: break;
    }
}

void CImageInfoDlg::AddRow(const CLinkedFileItem* pLinked, BOOL bEps, int nRow)
{
    // The sizes start at 0, so pixels that are not delivered lead to the white thumbnail.
    int nWidth = 0, nHeight = 0;
    const BYTE* pBits = pLinked->GetDisplayPixels(&nWidth, &nHeight);
    // The image goes in before the row, because InsertItem below refers to it by the index nRow.
    SetThumbnail(MakeThumbnail(pBits, nWidth, nHeight), nRow);
    const CString strKind = LinkedFileKindText(pLinked->GetLinkedColorMode(), bEps);
    const int nItem = m_List.InsertItem(nRow, strKind, nRow);
    m_List.SetItemText(nItem, 1, pLinked->GetLinkedPath());
}

void CImageInfoDlg::SetThumbnail(const std::vector<BYTE>& thumbnail, int nRow)
{
    // The bitmap's rows run top-down, the thumbnail's (a DIB's) bottom-up.
    std::vector<BYTE> pixels(size_t(kThumbnailSide) * kThumbnailSide * 4, 0xFF);
    for (int y = 0; y < kThumbnailSide; ++y) {
        // Row 0 of the bitmap reads thumbnail row 31, and row 31 reads row 0. Three bytes are
        // copied per pixel; the fourth keeps the 0xFF it was filled with.
        const BYTE* pSource = thumbnail.data() + size_t(kThumbnailSide - 1 - y) * kThumbnailSide * 3;
        BYTE* pDest = pixels.data() + size_t(y) * kThumbnailSide * 4;
        for (int x = 0; x < kThumbnailSide; ++x)
            std::copy(pSource + x * 3, pSource + x * 3 + 3, pDest + x * 4);
    }
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(kThumbnailSide, kThumbnailSide, 1, 32, pixels.data()))
        return;
    // An index already present is overwritten, and the next one is appended, so rows must be added
    // in rising order for image and row to match.
    if (nRow < m_pImageList->GetImageCount())
        m_pImageList->Replace(nRow, &bitmap, nullptr);
    else
        m_pImageList->Add(&bitmap, static_cast<CBitmap*>(nullptr));
}

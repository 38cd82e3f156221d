/*
 * Stores a list's images as separate QImages behind a heap-allocated IMAGELISTDATA, whose pointer
 * is the list's handle. Add and Replace pass bitmaps through MakeImage, which settles size and
 * transparency once, so Draw needs only the stored alpha. Create must succeed before images can be
 * added, and DeleteImageList ends the life of both images and handle. Without a list, the methods
 * report failure or a count of 0.
 */
#include "platform/ui/imagelist.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/ui/controlproc.h"

#include <QImage>

#include <vector>

struct IMAGELISTDATA {
    // Lets FromHandle get back from the handle to the object; CImageList cannot be copied, so only
    // one object owns this data.
    CImageList* pOwner = nullptr;
    int cx = 0, cy = 0;
    UINT nFlags = 0;
    // CLR_INVALID means no background: Draw then skips transparent pixels instead of filling them.
    COLORREF crBack = CLR_INVALID;
    std::vector<QImage> images; // ARGB: transparent where masked
};

using namespace platform::ui;

namespace {

// An image of the list's size from a bitmap; pixels of the mask colour (or white in the
// mask bitmap) become transparent when the list has a mask.
QImage MakeImage(const IMAGELISTDATA& d, CBitmap* pbmImage, CBitmap* pbmMask, COLORREF crMask, bool bColourMask)
{
    const QImage source = ImageFromBitmap(pbmImage != nullptr ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr);
    if (source.isNull())
        return QImage();
    // Cuts from the top left corner, so a 20 × 16 bitmap in a 16 × 16 list loses its right four
    // columns. ARGB32 gives the pixels the alpha channel that masking needs.
    QImage image = source.copy(0, 0, d.cx, d.cy).convertToFormat(QImage::Format_ARGB32);
    if (!(d.nFlags & ILC_MASK))
        return image;
    const QImage mask = pbmMask != nullptr ? ImageFromBitmap(static_cast<HBITMAP>(pbmMask->m_hObject)) : QImage();
    // COLORREF holds red in its lowest byte and QRgb holds blue there, so the key is rebuilt by
    // channel: RGB(255, 0, 0) is 0x0000FF as a COLORREF and 0xFF0000 in the comparison below. The
    // alpha byte is masked off on both sides.
    const QRgb key = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            bool bClear = false;
            // The colour key and the mask bitmap are alternatives. Pixels beyond the edge of a
            // smaller mask bitmap keep their own value.
            if (bColourMask)
                bClear = (image.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF);
            else if (!mask.isNull() && x < mask.width() && y < mask.height())
                bClear = (mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            if (bClear)
                image.setPixel(x, y, 0);
        }
    return image;
}

} // namespace

CImageList::CImageList() = default;

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int)
{
    // An existing list is not replaced; DeleteImageList has to come first.
    if (m_hImageList != nullptr || cx <= 0 || cy <= 0)
        return FALSE;
    m_hImageList = new IMAGELISTDATA;
    m_hImageList->pOwner = this;
    m_hImageList->cx = cx;
    m_hImageList->cy = cy;
    m_hImageList->nFlags = nFlags;
    // nInitial only reserves room, with negative values taken as 0; the count still starts at 0.
    m_hImageList->images.reserve(static_cast<size_t>(std::max(nInitial, 0)));
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Copies of the handle taken earlier dangle from here on; clearing the member lets Create be
    // called again and makes a second delete return FALSE.
    delete m_hImageList;
    m_hImageList = nullptr;
    return TRUE;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    // Reads through the handle, so it must be null or belong to a list that still exists.
    return hImageList != nullptr ? hImageList->pOwner : nullptr;
}

int CImageList::GetImageCount() const
{
    return m_hImageList != nullptr ? static_cast<int>(m_hImageList->images.size()) : 0;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (m_hImageList == nullptr)
        return -1;
    // The colour argument is unused here, because the last argument selects the mask bitmap.
    QImage image = MakeImage(*m_hImageList, pbmImage, pbmMask, 0, false);
    if (image.isNull())
        return -1;
    m_hImageList->images.push_back(std::move(image));
    return GetImageCount() - 1;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (m_hImageList == nullptr)
        return -1;
    QImage image = MakeImage(*m_hImageList, pbmImage, nullptr, crMask, true);
    if (image.isNull())
        return -1;
    m_hImageList->images.push_back(std::move(image));
    return GetImageCount() - 1;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (m_hImageList == nullptr || nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    // Built before the slot is touched, so a failure keeps the old image; the other indexes do not
    // move.
    QImage image = MakeImage(*m_hImageList, pbmImage, pbmMask, 0, false);
    if (image.isNull())
        return FALSE;
    m_hImageList->images[static_cast<size_t>(nImage)] = std::move(image);
    return TRUE;
}

BOOL CImageList::Remove(int nImage)
{
    if (m_hImageList == nullptr)
        return FALSE;
    // -1 empties the list but keeps it usable, and succeeds even when there was nothing in it.
    if (nImage == -1) {
        m_hImageList->images.clear();
        return TRUE;
    }
    if (nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    // Later images move down by one: after removing 1 from 0, 1, 2, the former 2 is found at 1.
    m_hImageList->images.erase(m_hImageList->images.begin() + nImage);
    return TRUE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT)
{
    if (m_hImageList == nullptr || pDC == nullptr || nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    const QImage& image = m_hImageList->images[static_cast<size_t>(nImage)];
    // Pixel by pixel through the DC, leaving out the masked ones; the images are small.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            // Only alpha 0 counts as transparent; a partly transparent pixel is drawn in its full
            // colour, without blending.
            if (qAlpha(px) == 0) {
                if (m_hImageList->crBack != CLR_INVALID)
                    pDC->SetPixel(pt.x + x, pt.y + y, m_hImageList->crBack);
                continue;
            }
            pDC->SetPixel(pt.x + x, pt.y + y, RGB(qRed(px), qGreen(px), qBlue(px)));
        }
    return TRUE;
}

BOOL CImageList::GetImageSize(CSize& size) const
{
    if (m_hImageList == nullptr)
        return FALSE;
    size = CSize(m_hImageList->cx, m_hImageList->cy);
    return TRUE;
}

// Changes only what later Draw calls put under transparent pixels; the stored images stay as they
// are. CLR_INVALID as the result means either no earlier background or no list.
COLORREF CImageList::SetBkColor(COLORREF cr)
{
    if (m_hImageList == nullptr)
        return CLR_INVALID;
    const COLORREF old = m_hImageList->crBack;
    m_hImageList->crBack = cr;
    return old;
}

namespace platform::ui {
const QImage* ImageListImage(IMAGELISTDATA* hImageList, int nImage)
{
    if (hImageList == nullptr || nImage < 0 || nImage >= static_cast<int>(hImageList->images.size()))
        return nullptr;
    // Points into the list's vector, so the pointer is to be used before the list is next changed:
    // adding may move the images, and removing shifts or destroys them.
    return &hImageList->images[static_cast<size_t>(nImage)];
}
} // namespace platform::ui

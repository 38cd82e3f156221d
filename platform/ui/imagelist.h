// CImageList: a row of images of one size that list views draw beside their items. Images
// are copied in: the bitmaps given to Add and Replace stay the caller's. With ILC_MASK a
// mask colour (or a mask bitmap, white where transparent) marks the pixels Draw leaves out.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"

#include <memory>

class CBitmap;
class CDC;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_SELECTED = 0x0004;
constexpr UINT ILD_FOCUS = 0x0002;

struct IMAGELISTDATA;
using HIMAGELIST = IMAGELISTDATA*;

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    static CImageList* FromHandle(HIMAGELIST hImageList);

    int GetImageCount() const;
    // The index of the new image, -1 on failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    BOOL Remove(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL GetImageSize(CSize& size) const;
    COLORREF SetBkColor(COLORREF cr);

    HIMAGELIST m_hImageList = nullptr;
};

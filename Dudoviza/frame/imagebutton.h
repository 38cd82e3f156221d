// CImageButton: an owner-drawn push button with an image (an icon, or a bitmap with a second
// one for the disabled state) and its text, used by the roll-up panels. The image and text
// are placed automatically (image at the left, text centred in the rest) or at explicit
// positions; a corner mark and a default-button frame can be drawn as well.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/ui/button.h"

#include <type_traits>
#include <utility>

class CDC;

// -1 in an explicit position centres the image or text along that axis.
constexpr int kImageButtonCentred = -1;

// Where the image and the text go in a button's rectangle.
struct ImageButtonLayout {
    CPoint ptImage;
    CPoint ptText;
};
// bAutoLayout: image centred vertically, at the left edge plus the image margin when there is
// text, else centred; text centred in the space right of the image and both margins (or in the
// whole button without an image). Otherwise the explicit positions, -1 centring.
ImageButtonLayout LayoutImageButton(const CRect& rcItem, CSize sizeImage, CSize sizeText, BOOL bAutoLayout,
                                    CPoint ptImage, CPoint ptText, int nImageMargin, int nTextMargin);
// The focus rectangle: inset by 3 pixels, or by a quarter of the smaller side under 16.
CRect ImageButtonFocusRect(const CRect& rcItem);

class CImageButton : public CButton {
    DECLARE_DYNAMIC(CImageButton)
public:
    CImageButton();
    ~CImageButton() override;

    // The image of a registered icon or bitmap resource drawn at nWidth x nHeight.
    BOOL LoadIcon(UINT nIDResource, int nWidth, int nHeight);
    // The bitmap twice: with crMapped shown as the button face, and with it shown as white
    // for the disabled state (bMapped FALSE keeps the colours). FALSE when either fails.
    BOOL LoadBitmaps(UINT nIDResource, int nWidth, int nHeight, COLORREF crMapped, BOOL bMapped = TRUE);

    // Each setter returns the old value and redraws the button when it has a window.
    int SetImageMargin(int nMargin);
    int SetTextMargin(int nMargin);
    BOOL SetAutoLayout(BOOL bAuto);
    CPoint SetImagePos(CPoint pt);
    CPoint SetTextPos(CPoint pt);
    BOOL SetCornerMark(BOOL bMark, COLORREF crMark);
    BOOL SetDefault(BOOL bDefault);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CSize m_sizeImage;
    int m_bAutoLayout;
    CPoint m_ptImage;
    CPoint m_ptText;
    int m_nImageMargin;
    int m_nTextMargin;
    BOOL m_bCornerMark;
    COLORREF m_crCornerMark;
    BOOL m_bDefault;
    // The last drawing request (ODA_ and ODS_ bits).
    UINT m_nLastAction;
    UINT m_nLastState;

private:
    void FreeImages();
    void Redraw();
    // The setters: the new value in, the button repainted, the old value back.
    template <class T>
    T ReplaceAndRedraw(T& member, std::type_identity_t<T> value)
    {
        std::swap(member, value);
        Redraw();
        return value;
    }
    void DrawFrame(CDC* pDC, const CRect& rect, BOOL bPressed) const;
    void DrawCornerMark(CDC* pDC, const CRect& rect, int nShift) const;
    void DrawImage(CDC* pDC, CPoint pt, BOOL bDisabled) const;
    void DrawLabel(CDC* pDC, CPoint pt, const CString& strText, BOOL bDisabled) const;

    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hBitmapDisabled = nullptr;
};

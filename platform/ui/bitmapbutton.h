// CBitmapButton: a push button that shows a picture chosen by its caption. Images are drawn
// anew and registered by id (bitmapresource.h); a module gives an image a name with
// RegisterBitmapName, and AutoLoad shows the image named after the button's caption + "U"
// (the picture of the button when it is up).
#pragma once

#include "platform/ui/button.h"

namespace platform::ui {
// Gives the registered bitmap nIDBitmap a name by which AutoLoad finds it; a second call with
// the same name replaces the first.
void RegisterBitmapName(LPCTSTR lpszName, UINT nIDBitmap);
// The bitmap id registered under the name; 0 when there is none.
UINT FindBitmapName(LPCTSTR lpszName);
} // namespace platform::ui

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;
    ~CBitmapButton() override;
    CBitmapButton(const CBitmapButton&) = delete;
    CBitmapButton& operator=(const CBitmapButton&) = delete;

    // Takes over the dialog's control nID and shows the image named caption + "U". FALSE when
    // there is no such control or no such image (the button then keeps its caption).
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // The image shown, owned by the button; null before AutoLoad succeeds.
    HBITMAP GetLoadedBitmap() const { return m_hbmUp; }

private:
    HBITMAP m_hbmUp = nullptr;
};

/*
 * Keeps one table from picture names to bitmap ids and lets a button show the picture named after
 * its caption. A name must be registered before AutoLoad looks for it. AutoLoad renders a new
 * bitmap, which the button object owns until it is replaced or destroyed.
 */
#include "platform/ui/bitmapbutton.h"

#include "platform/core/cstring.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"

#include <map>
#include <string>

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// The picture of a button that is up carries this suffix after the button's caption.
constexpr const char* kUpPictureSuffix = "U";

std::map<std::string, UINT>& BitmapNames()
{
    // Built on first use, so names can be registered during static initialisation.
    static std::map<std::string, UINT> s_names;
    return s_names;
}

} // namespace

namespace platform::ui {

void RegisterBitmapName(LPCTSTR lpszName, UINT nIDBitmap)
{
    if (lpszName != nullptr)
        BitmapNames()[lpszName] = nIDBitmap;
}

UINT FindBitmapName(LPCTSTR lpszName)
{
    if (lpszName == nullptr)
        return 0;
    const auto it = BitmapNames().find(lpszName);
    return it != BitmapNames().end() ? it->second : 0;
}

} // namespace platform::ui

CBitmapButton::~CBitmapButton()
{
    if (m_hbmUp != nullptr)
        ::DeleteObject(m_hbmUp);
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || !SubclassDlgItem(nID, pParent))
        return FALSE;
    CString strCaption;
    GetWindowText(strCaption);
    // A button captioned "OK" looks for "OKU".
    const UINT nIDBitmap = platform::ui::FindBitmapName(strCaption + kUpPictureSuffix);
    HBITMAP hbm = nIDBitmap != 0 ? platform::ui::RenderBitmapResource(nIDBitmap) : nullptr;
    if (hbm == nullptr)
        return FALSE;
    SetButtonStyle(GetButtonStyle() | BS_BITMAP, FALSE);
    // The control gets the new bitmap before the old one is deleted, so it isn't left holding a
    // dead handle.
    SetBitmap(hbm);
    if (m_hbmUp != nullptr)
        ::DeleteObject(m_hbmUp);
    m_hbmUp = hbm;
    return TRUE;
}

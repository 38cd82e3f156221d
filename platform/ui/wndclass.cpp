/*
 * Keeps the program's table of window classes, found by name without regard to ASCII case.
 * RegisterClass stores its own copy of a class, and GetClassInfo copies a stored one out.
 * AfxRegisterWndClass derives a name from the attributes and registers it on first use, while
 * FindWndClass falls back to the default class when the lookup fails. Nothing here removes an
 * entry, so name pointers handed out keep their target.
 */
#include "platform/ui/wndclass.h"

#include "platform/ui/cursor.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

struct ClassEntry {
    WNDCLASS wc;
    std::string strName;
};

// Names compare without regard to ASCII case, as Windows compares class names.
struct ClassNameLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        CString sa(a);
        return sa.CompareNoCase(b.c_str()) < 0;
    }
};

std::map<std::string, std::unique_ptr<ClassEntry>, ClassNameLess>& Classes()
{
    static std::map<std::string, std::unique_ptr<ClassEntry>, ClassNameLess> classes;
    return classes;
}

ATOM g_nNextAtom = 0xC000;

} // namespace

ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (lpWndClass == nullptr || lpWndClass->lpszClassName == nullptr || *lpWndClass->lpszClassName == '\0' ||
        IS_INTRESOURCE(lpWndClass->lpszClassName))
        return 0;
    auto& classes = Classes();
    const std::string strName = lpWndClass->lpszClassName;
    if (classes.count(strName) != 0)
        return 0;
    auto pEntry = std::make_unique<ClassEntry>();
    pEntry->wc = *lpWndClass;
    pEntry->strName = strName;
    // The stored name must point at the entry's own string: the caller's may be a local buffer, as
    // szName in AfxRegisterWndClass is. The entry lives on the heap, so the string stays put when
    // the map takes ownership.
    pEntry->wc.lpszClassName = pEntry->strName.c_str();
    pEntry->wc.lpszMenuName = nullptr;
    classes.emplace(strName, std::move(pEntry));
    return g_nNextAtom++;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR lpClassName, WNDCLASS* lpWndClass)
{
    if (lpClassName == nullptr || IS_INTRESOURCE(lpClassName) || lpWndClass == nullptr)
        return FALSE;
    auto& classes = Classes();
    auto it = classes.find(lpClassName);
    if (it == classes.end())
        return FALSE;
    *lpWndClass = it->second->wc;
    return TRUE;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    char szName[96];
    // Style 8 with three null handles gives "Afx:8:0:0:0", so equal attributes find the same entry
    // again.
    std::snprintf(szName, sizeof szName, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hCursor)),
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hbrBackground)),
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hIcon)));
    auto& classes = Classes();
    auto it = classes.find(szName);
    if (it == classes.end()) {
        WNDCLASS wc;
        wc.style = nClassStyle;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = szName;
        RegisterClass(&wc);
        it = classes.find(szName);
    }
    // Returns the entry's string, since szName ends with this call.
    return it->second->strName.c_str();
}

namespace platform::ui {

WNDCLASS FindWndClass(LPCTSTR lpszClassName)
{
    WNDCLASS wc;
    if (lpszClassName != nullptr && !IS_INTRESOURCE(lpszClassName) && GetClassInfo(nullptr, lpszClassName, &wc))
        return wc;
    WNDCLASS def;
    def.style = CS_DBLCLKS;
    def.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return def;
}

} // namespace platform::ui

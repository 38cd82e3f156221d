// Menu resources as data: for each menu id its pop-ups and items, with English and Chinese
// texts. Each module registers its menus from its start-up code (RegisterMenuTemplates),
// never from static initialisers; LoadMenu makes a menu of the texts of the language in force.
//
// The items are one flat list: an item's depth says which pop-up it belongs to (the last
// pop-up above it one level up). Depth 0 items are the menu bar's entries.
//
//     const MENUITEMDEF kItems[] = {
//         {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&File", .pszChinese = "文件(&F)"},
//         {.nDepth = 1, .nID = 57600, .pszEnglish = "&New\tCtrl+N", .pszChinese = "新建(&N)\tCtrl+N"},
//         {.nDepth = 1, .nFlags = MF_SEPARATOR},
//     };
//     const MENUTEMPLATEDEF kMenus[] = {{.nID = 112, .pItems = kItems, .nItems = 3}};
//     platform::ui::RegisterMenuTemplates(kMenus, hModule);
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <cstddef>

struct MENUITEMDEF {
    int nDepth = 0;
    UINT nID = 0;
    // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_MENUBARBREAK, ... as AppendMenu takes them.
    UINT nFlags = 0;
    const char* pszEnglish = nullptr; // null: the Chinese text serves both
    const char* pszChinese = nullptr; // null: the English text serves both
};

struct MENUTEMPLATEDEF {
    UINT nID = 0;
    const MENUITEMDEF* pItems = nullptr;
    size_t nItems = 0;
    // A menu may also be found by name (LoadMenu with a string).
    const char* pszName = nullptr;
};

namespace platform::ui {

// Registers a module's menus; the definitions must live as long as the program (they are not
// copied). hModule is the module's resource handle (RegisterStringTable gives it); null
// registers them for the program. An id the module registered already keeps its first
// definition (and asserts). FALSE for a malformed list (an item deeper than one below the
// pop-up before it), which is not registered.
BOOL RegisterMenuTemplates(const MENUTEMPLATEDEF* pTemplates, size_t nCount, HINSTANCE hModule = nullptr);
template <size_t N>
BOOL RegisterMenuTemplates(const MENUTEMPLATEDEF (&templates)[N], HINSTANCE hModule = nullptr)
{
    return RegisterMenuTemplates(templates, N, hModule);
}

// The menu of an id (or MAKEINTRESOURCE id, or a name): of hModule when given; otherwise of
// the current resource module (AfxGetResourceHandle) first, then of every module in the
// order they registered. Null when none has it.
const MENUTEMPLATEDEF* FindMenuTemplate(HINSTANCE hModule, LPCTSTR lpszName);

// Checks the depth rule above.
BOOL IsWellFormedMenuTemplate(const MENUTEMPLATEDEF& tmpl);

} // namespace platform::ui

/*
 * Checks menu definitions as modules register them, keeps them in one registry shared by all
 * modules, and finds them there by module and name.
 */
#include "platform/ui/menutemplate.h"

#include "platform/core/debug.h"
#include "platform/ui/menu.h"
#include "platform/ui/resourceregistry.h"

namespace {

platform::ui::ResourceRegistry<MENUTEMPLATEDEF>& MenuRegistry()
{
    static platform::ui::ResourceRegistry<MENUTEMPLATEDEF> registry;
    return registry;
}

} // namespace

namespace platform::ui {

BOOL IsWellFormedMenuTemplate(const MENUTEMPLATEDEF& tmpl)
{
    if (tmpl.nItems > 0 && tmpl.pItems == nullptr)
        return FALSE;
    // An item may be at most one level below the item before it, and only below a pop-up.
    int nAllowed = 0;
    for (size_t i = 0; i < tmpl.nItems; ++i) {
        const MENUITEMDEF& item = tmpl.pItems[i];
        if (item.nDepth < 0 || item.nDepth > nAllowed)
            return FALSE;
        // After a pop-up at depth 0 the next item may have depth 0 or 1; after a plain item at
        // depth 1 it may have 0 or 1, but not 2. A first item must have depth 0.
        nAllowed = (item.nFlags & MF_POPUP) ? item.nDepth + 1 : item.nDepth;
    }
    return TRUE;
}

BOOL RegisterMenuTemplates(const MENUTEMPLATEDEF* pTemplates, size_t nCount, HINSTANCE hModule)
{
    BOOL bAll = TRUE;
    for (size_t i = 0; i < nCount; ++i) {
        if (!IsWellFormedMenuTemplate(pTemplates[i])) {
            bAll = FALSE;
            // A malformed menu only turns the result to FALSE; the menus after it are still
            // registered.
            continue;
        }
        const bool bAdded = MenuRegistry().Add(hModule, &pTemplates[i]);
        ASSERT(bAdded);
    }
    return bAll;
}

const MENUTEMPLATEDEF* FindMenuTemplate(HINSTANCE hModule, LPCTSTR lpszName)
{
    return MenuRegistry().Find(hModule, lpszName);
}

} // namespace platform::ui

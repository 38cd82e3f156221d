// INSIDE THE WINDOW LAYER: the registry behind menus, accelerator tables and tool bars as
// data. Each module registers definitions under its resource handle; a lookup without a module
// tries the current resource module first and then every module in registration order, as
// string lookups do.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/stringtable.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

#include <cstring>
#include <vector>

namespace platform::ui {

template <class Def>
class ResourceRegistry {
public:
    // FALSE (and an assert) when the module has the id already with another definition.
    bool Add(HINSTANCE hModule, const Def* pDef)
    {
        for (const Entry& e : m_entries) {
            if (e.hModule == hModule && e.pDef->nID == pDef->nID && pDef->nID != 0)
                return e.pDef == pDef;
        }
        m_entries.push_back({hModule, pDef});
        return true;
    }

    const Def* Find(HINSTANCE hModule, LPCTSTR lpszName) const
    {
        if (lpszName == nullptr)
            return nullptr;
        if (hModule != nullptr)
            return FindIn(hModule, lpszName);
        if (HINSTANCE hCurrent = AfxGetResourceHandle(); hCurrent != nullptr) {
            if (const Def* pDef = FindIn(hCurrent, lpszName))
                return pDef;
        }
        for (const Entry& e : m_entries) {
            if (Matches(*e.pDef, lpszName))
                return e.pDef;
        }
        return nullptr;
    }

private:
    struct Entry {
        HINSTANCE hModule;
        const Def* pDef;
    };

    static bool Matches(const Def& def, LPCTSTR lpszName)
    {
        if (IS_INTRESOURCE(lpszName))
            return def.nID == static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszName));
        return def.pszName != nullptr && std::strcmp(def.pszName, lpszName) == 0;
    }

    const Def* FindIn(HINSTANCE hModule, LPCTSTR lpszName) const
    {
        for (const Entry& e : m_entries) {
            if (e.hModule == hModule && Matches(*e.pDef, lpszName))
                return e.pDef;
        }
        return nullptr;
    }

    std::vector<Entry> m_entries;
};

} // namespace platform::ui

/*
 * Keeps English and Chinese texts by module and id in one process-wide store, filled by
 * RegisterStringTable and read by LoadStringFrom. One mutex guards the modules, the current module
 * and the pinned language; it is not recursive, so no function here may call another that locks it
 * while holding it. The language is worked out anew at each lookup, so a change affects later
 * loads but not strings already copied out.
 */
#include "platform/core/stringtable.h"

#include "platform/core/debug.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Texts {
    std::string english;
    std::string chinese;
};

struct Module {
    std::string name;
    std::map<UINT, Texts> texts;
};

struct StringTables {
    std::mutex mutex;
    // Modules live as long as the process: their addresses are their resource handles.
    std::vector<std::unique_ptr<Module>> modules;
    // Null while no module is preferred; lookups without a handle then go straight to the whole
    // list.
    Module* current = nullptr;
    // Empty means that the environment decides.
    std::optional<Language> pinned;
};

StringTables& Tables()
{
    // Built on first use, so static initialisers in other source files can register tables
    // whatever order they run in.
    static StringTables t;
    return t;
}

bool StartsWithZh(const char* value)
{
    // Only the start counts: "zh_TW.UTF-8" and "zh_CN:en" match, "en:zh" does not.
    return value && std::strncmp(value, "zh", 2) == 0;
}

// Looks an id up in one module; the caller holds the lock.
bool Find(const Module& module, UINT nID, Language language, CString& rString)
{
    const auto it = module.texts.find(nID);
    if (it == module.texts.end())
        return false;
    rString = language == Language::Chinese ? it->second.chinese : it->second.english;
    return true;
}

Module* KnownModule(StringTables& t, HINSTANCE hModule)
{
    // The handle is only compared, never dereferenced, so an unknown one gives null.
    for (const auto& m : t.modules)
        if (m.get() == hModule)
            return m.get();
    return nullptr;
}

} // namespace

HINSTANCE RegisterStringTable(LPCTSTR lpszModule, const StringTableEntry* pEntries, size_t nCount)
{
    StringTables& t = Tables();
    std::lock_guard lock(t.mutex);
    const std::string name = lpszModule ? lpszModule : "";
    Module* module = nullptr;
    for (const auto& m : t.modules)
        if (m->name == name)
            module = m.get();
    if (!module) {
        t.modules.push_back(std::make_unique<Module>());
        module = t.modules.back().get();
        module->name = name;
    }
    for (size_t i = 0; pEntries && i < nCount; ++i) {
        const StringTableEntry& e = pEntries[i];
        // A missing language borrows the other's text, and with neither given both become empty
        // strings.
        const char* english = e.pszEnglish ? e.pszEnglish : (e.pszChinese ? e.pszChinese : "");
        const char* chinese = e.pszChinese ? e.pszChinese : english;
        // An id already present keeps its first texts, so registering the same table twice changes
        // nothing.
        const auto [it, added] = module->texts.try_emplace(e.nID, Texts{english, chinese});
        ASSERT(added || (it->second.english == english && it->second.chinese == chinese));
    }
    return module;
}

BOOL LoadStringFrom(HINSTANCE hModule, UINT nID, CString& rString)
{
    // Must come before the lock below, since GetLanguage takes the same mutex and would deadlock.
    const Language language = GetLanguage();
    StringTables& t = Tables();
    std::lock_guard lock(t.mutex);
    // A given handle confines the search to its module; a miss there does not fall back to the
    // others.
    if (hModule) {
        const Module* module = KnownModule(t, hModule);
        if (module && Find(*module, nID, language, rString))
            return TRUE;
    } else {
        if (t.current && Find(*t.current, nID, language, rString))
            return TRUE;
        // Registration order decides when several modules hold the id.
        for (const auto& m : t.modules)
            if (Find(*m, nID, language, rString))
                return TRUE;
    }
    // Clears whatever the caller's string held before, so a failed load leaves no old text.
    rString.Empty();
    return FALSE;
}

Language GetLanguage()
{
    {
        StringTables& t = Tables();
        std::lock_guard lock(t.mutex);
        if (t.pinned)
            return *t.pinned;
    }
    return LanguageFromEnvironment();
}

void SetLanguage(Language language)
{
    StringTables& t = Tables();
    std::lock_guard lock(t.mutex);
    t.pinned = language;
}

void UseLocaleLanguage()
{
    StringTables& t = Tables();
    std::lock_guard lock(t.mutex);
    t.pinned.reset();
}

Language LanguageFromEnvironment()
{
    // The order in which gettext consults them: the first one set decides.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset: an empty LANGUAGE with LANG=zh_CN
        // gives Chinese.
        if (value && *value)
            return StartsWithZh(value) ? Language::Chinese : Language::English;
    }
    return Language::English;
}

} // namespace platform

HINSTANCE AfxGetResourceHandle()
{
    platform::StringTables& t = platform::Tables();
    std::lock_guard lock(t.mutex);
    return t.current;
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    platform::StringTables& t = platform::Tables();
    std::lock_guard lock(t.mutex);
    platform::Module* module = platform::KnownModule(t, hResource);
    ASSERT(module || !hResource);
    // Stores the looked-up pointer rather than the argument, so current is either a registered
    // module or null.
    t.current = module;
}

BOOL CString::LoadString(UINT nID)
{
    return platform::LoadStringFrom(nullptr, nID, *this);
}

// The string table: texts by id, in English and in Chinese.
//
// Every module (the program, the text library, each outside library) registers its own
// table from its start-up code with RegisterStringTable; tables are never filled by static
// initialisers, which the linker drops from static libraries. Ids belong to their module, so
// two modules may use the same id: CString::LoadString looks first in the module whose
// resources are current (AfxSetResourceHandle) and then in every module in the order they
// registered; a module that must have its own text whatever is current asks LoadStringFrom.
//
// The language follows the user's locale: the first set of LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG starting with "zh" chooses Chinese, anything else English. Tests pin it.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <cstddef>

namespace platform {

enum class Language { English, Chinese };

struct StringTableEntry {
    UINT nID;
    const char* pszEnglish; // null: the Chinese text serves both
    const char* pszChinese; // null: the English text serves both
};

// Adds a module's texts and returns the module's resource handle (the same handle for the
// same module name, however often it registers). The texts are copied. An id already
// registered by the module with another text keeps its first text (and asserts).
HINSTANCE RegisterStringTable(LPCTSTR lpszModule, const StringTableEntry* pEntries, size_t nCount);
template <size_t N>
HINSTANCE RegisterStringTable(LPCTSTR lpszModule, const StringTableEntry (&entries)[N])
{
    return RegisterStringTable(lpszModule, entries, N);
}

// The text of an id of one module in the current language; FALSE (and an empty string) when
// that module has none. A null module searches as CString::LoadString does.
BOOL LoadStringFrom(HINSTANCE hModule, UINT nID, CString& rString);

Language GetLanguage();
// Pins the language (tests, and a user's explicit choice).
void SetLanguage(Language language);
// Lets the language follow the environment again.
void UseLocaleLanguage();
// The language the environment asks for.
Language LanguageFromEnvironment();

} // namespace platform

// The module whose texts are looked up first; null (the start) means no preference.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hResource);

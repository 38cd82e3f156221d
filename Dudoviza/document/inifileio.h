// Dialog values remembered in the application profile: one typed value per key, the section
// being the dialog's class name and the key the member's name. Dialogs take CInifileIO as a
// second base and chain their value calls with && so that reading stops at the first key
// that is missing (the members after it keep their constructor values).
#pragma once

#include "platform/core/types.h"

// The value types and their text in the profile.
enum IniValueType {
    INI_BOOL = 0,   // BOOL: "TRUE" / "FALSE"; only "TRUE" exactly reads as 1
    INI_INT = 1,    // int: "%d"; read with atoi
    INI_DOUBLE = 2, // double: "%e"; read with strtod (two- or three-digit exponents)
    INI_STRING = 3, // CString: the text itself
};

// The longest text of one value, in bytes.
constexpr int kMaxIniValueText = 99;

// TRUE once written (the profile's own result is not looked at); FALSE for an unknown type.
BOOL IniWriteValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, const void* pValue);
// FALSE, leaving the value as it was, when the key is missing or empty or the type unknown.
BOOL IniReadValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, void* pValue);

class CInifileIO {
public:
    virtual BOOL WriteToIni() = 0;
    virtual BOOL ReadFromIni() = 0;

    BOOL WriteValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, const void* pValue);
    BOOL ReadValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, void* pValue);
    // Section and key names from the string table.
    BOOL WriteValue(UINT nIDSection, UINT nIDKey, int nType, const void* pValue);
    BOOL ReadValue(UINT nIDSection, UINT nIDKey, int nType, void* pValue);

protected:
    ~CInifileIO() = default;
};

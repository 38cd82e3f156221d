// Settings files in the INI form: the application profile (the class library's profile
// functions) and the Win32 private-profile functions the text library uses on its own files.
//
// Files are UTF-8 text of "[section]" lines and "key=value" lines; section and key names may
// be Chinese and are matched without regard to ASCII case, values may hold commas and are
// read with surrounding blanks removed. Lines the reader does not understand (comments,
// blank lines) are kept as they are when the file is rewritten. Every write replaces the
// file through a temporary file and a rename, so a failed write leaves the previous file
// whole; a file that exists but cannot be read is never rewritten.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The application profile, with the class library's profile members.
class CProfile {
public:
    explicit CProfile(const CString& strPath);
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    CString GetPath() const;
    void SetPath(const CString& strPath);

    // The value read as a decimal integer; nDefault when the key is absent or empty, 0 when
    // the text is not a number.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const;
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr) const;
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A null value removes the entry; a null entry removes the whole section. Names or
    // values that would break the file's lines (line breaks; '=' or a leading '[' or ';' in a
    // key) are refused with FALSE.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // Grows with every write through this object and every change of its path, so that a
    // reader keeping values it read (the default line style every new item starts from)
    // knows when to read them again.
    unsigned GetChangeCount() const;

private:
    CString m_strPath;
    unsigned m_nChangeCount = 0;
};

namespace platform {

// The application's profile, $XDG_CONFIG_HOME/Vellumet/Vellumet.ini unless set otherwise.
CProfile& AppProfile();
// Points the application profile at another file (tests use a temporary one); an empty
// path restores the default.
void SetAppProfilePath(const CString& strPath);
CString DefaultAppProfilePath();

} // namespace platform

// Win32 private-profile functions. File names may use backslashes as separators; a relative
// name is taken from the current folder.
//
// With a key, the value (or the default) is copied, cut to nSize - 1 bytes at a character
// boundary, and its length returned. With a null key, the section's key names, with a null
// section the section names, are copied each ended by a NUL with one more NUL after the
// last; when they do not fit the list is cut and nSize - 2 returned.
DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault, LPTSTR lpReturnedString,
                              DWORD nSize, LPCTSTR lpFileName);
UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, int nDefault, LPCTSTR lpFileName);
// A null value removes the key, a null key the section. The file is created when missing
// (its folder must exist).
BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString, LPCTSTR lpFileName);

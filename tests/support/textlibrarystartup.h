// The text library started as the program starts it, for the tests and benchmarks that
// typeset or outline text: the font register enumerates the machine's fonts into the user data
// folder the caller names, the font profile and the style file are written there, and the
// engine's style and width tables are loaded from them. The register lives as long as this
// object; when it goes the user data folder is unset (the caller removes the folder).
#pragma once

#include "Dudoviza/frame/fontprofile.h"
#include "Dudoviza/text/textdefstyle.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/folders.h"
#include "textengine/include/fontinstall.h"

namespace textsupport {

class CTextLibraryStartUp {
public:
    explicit CTextLibraryStartUp(const char* pszDataFolder)
    {
        platform::SetUserDataFolder(pszDataFolder);
        CTextDefStyle::EnumSystemFonts();
        const CString profile = platform::GetProgramFilePath(kFontProfileName, platform::FileUse::Write);
        WriteFontProfile(profile, profile.Left(profile.ReverseFind('/')),
                         UINT(CTextDefStyle::m_nFontStyles + CTextDefStyle::m_nChineseStyles));
        CTextDefStyle::SaveStyleFile();
        SetProfileName(profile);
        GetpStlTable()->Init();
        InitWideTable();
    }
    ~CTextLibraryStartUp() { platform::SetUserDataFolder(""); }
    CTextLibraryStartUp(const CTextLibraryStartUp&) = delete;
    CTextLibraryStartUp& operator=(const CTextLibraryStartUp&) = delete;

private:
    CTextDefStyle m_register;
};

} // namespace textsupport

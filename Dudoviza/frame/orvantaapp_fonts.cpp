// The font start-up: the font register enumerates the machine's fonts and writes a width file
// per font, the font profile names the folders, the style file follows, and then the engine
// loads its style and width tables from what was just written.
#include "Dudoviza/frame/fontprofile.h"
#include "Dudoviza/frame/orvantaapp.h"

#include "Dudoviza/text/textdefstyle.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/folders.h"
#include "textengine/include/fontinstall.h"

namespace {

// The folder part of a path.
CString FolderOfPath(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('/');
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

// The register lives as long as the program: built before start-up, gone at exit.
CTextDefStyle g_TextStyleTable;

} // namespace

CTextDefStyle* GetTextStyleTable()
{
    return &g_TextStyleTable;
}

void COrvantaApp::InitFontConfiguration()
{
    CTextDefStyle::EnumSystemFonts();
    // The font folder lives in the user's data folder; a profile that cannot be written is
    // passed over and the engine goes on with its default.
    const CString strProfile = platform::GetProgramFilePath(kFontProfileName, platform::FileUse::Write);
    if (!strProfile.IsEmpty())
        WriteFontProfile(strProfile, FolderOfPath(strProfile),
                         UINT(CTextDefStyle::m_nFontStyles + CTextDefStyle::m_nChineseStyles));
    CTextDefStyle::SaveStyleFile();
    if (!strProfile.IsEmpty())
        SetProfileName(strProfile);
    GetpStlTable()->Init();
    InitWideTable();
}

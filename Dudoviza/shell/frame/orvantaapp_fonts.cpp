// The font start-up: the font profile, then the engine's style and width tables, which read
// the folders the profile names.
#include "Dudoviza/shell/frame/fontprofile.h"
#include "Dudoviza/shell/frame/orvantaapp.h"

#include "outside/quillan2/styletable.h"
#include "outside/quillan2/systemfonts.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/folders.h"
#include "textengine/include/fontinstall.h"

#include <vector>

namespace {

// The folder part of a path.
CString FolderOfPath(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('/');
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

} // namespace

void COrvantaApp::InitFontConfiguration()
{
    std::vector<SYSTEMFONT> fonts;
    ListSystemFonts(fonts);
    // The font folder lives in the user's data folder; a profile that cannot be written is
    // passed over and the engine goes on with its default.
    const CString strProfile = platform::GetProgramFilePath(kFontProfileName, platform::FileUse::Write);
    if (!strProfile.IsEmpty()) {
        WriteFontProfile(strProfile, FolderOfPath(strProfile), UINT(fonts.size()));
        SetProfileName(strProfile);
    }
    GetpStlTable()->Init();
    InitWideTable();
}

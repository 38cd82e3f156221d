// One start-up of the font register and the text library's tables, as the program makes it:
// the machine's fonts enumerated into a user data folder of the test's own, the font profile
// and style file written there, the engine's style and width tables loaded. For suites that
// typeset or outline text; call Start from SetUpTestSuite and Stop from TearDownTestSuite.
#pragma once

#include "Dudoviza/shell/frame/fontprofile.h"
#include "Dudoviza/text/textdefstyle.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/folders.h"
#include "platform/ui/message.h"
#include "tests/support/tempdir.h"
#include "textengine/include/fontinstall.h"

namespace texttest {

class CTextStartUp {
public:
    void Start()
    {
        platform::ui::EnsureApplication();
        m_pData = new testsupport::TempDir;
        platform::SetUserDataFolder(m_pData->path().c_str());
        m_pRegister = new CTextDefStyle;
        CTextDefStyle::EnumSystemFonts();
        const CString profile = platform::GetProgramFilePath(kFontProfileName, platform::FileUse::Write);
        WriteFontProfile(profile, profile.Left(profile.ReverseFind('/')),
                         UINT(CTextDefStyle::m_nFontStyles + CTextDefStyle::m_nChineseStyles));
        CTextDefStyle::SaveStyleFile();
        SetProfileName(profile);
        GetpStlTable()->Init();
        InitWideTable();
    }
    void Stop()
    {
        delete m_pRegister;
        m_pRegister = nullptr;
        platform::SetUserDataFolder("");
        delete m_pData;
        m_pData = nullptr;
    }

private:
    testsupport::TempDir* m_pData = nullptr;
    CTextDefStyle* m_pRegister = nullptr;
};

} // namespace texttest

// The language module table: the fallbacks of an empty table, loading modules from the
// library's folder, and the queries that go to them. The modules are the test builds of
// langmodule/, beside libquillan3.
#include "outside/quillanrecords/lineenv.h"
#include "textengine/display/textengineapp.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/extlanguage.h"
#include "textengine/include/fontinstall.h"
#include "textengine/include/fontlibtype.h"

#include "tests/textengine/fontfixture.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// dladdr maps the address of InitExtLanguages back to the shared library that contains it, so the
// folder is that of the library actually loaded, whatever the current folder is. canonical
// resolves links and relative parts, which lets ModulePath give dlopen an absolute path.
std::string LibraryFolder()
{
    Dl_info info;
    dladdr(reinterpret_cast<void*>(&InitExtLanguages), &info);
    return std::filesystem::canonical(info.dli_fname).parent_path().string();
}

std::string ModulePath(const char* name)
{
    return LibraryFolder() + "/" + name + ".LAN";
}

// RTLD_NOLOAD only gives a handle when the module is already in the process, so asking never loads
// it. A handle obtained this way still adds a reference, and without the dlclose the module would
// stay loaded after the table had let it go.
bool IsLoaded(const char* name)
{
    void* handle = dlopen(ModulePath(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Reads a counter kept inside the module through its exported function. The result is -1 when the
// module is not loaded or lacks the export, which keeps those cases apart from a true count of 0.
int MessageCount(const char* name, int message)
{
    void* handle = dlopen(ModulePath(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return -1;
    auto count = reinterpret_cast<int (*)(int)>(dlsym(handle, "LangModuleMessageCount"));
    const int n = count ? count(message) : -1;
    dlclose(handle);
    return n;
}

// Loads the modules that the engine profile names, and unloads them all afterwards.
class ExtLanguageTest : public testing::Test {
protected:
    // The table is shared by the whole process and outlives the fixture; modules left in it would
    // break the next test that expects an empty table.
    ~ExtLanguageTest() override { GetExtLanguage()->FreeAll(); }

    void Load(const std::string& languages)
    {
        // The stream is a temporary, so the profile is flushed and closed at the end of this
        // statement, before InitExtLanguages reads it.
        std::ofstream(m_engine.Profile()) << "[External Language]\nLanguages=" << languages << "\n";
        InitExtLanguages();
    }

    EngineFolder m_engine;
    EXTLANGUAGE& m_ext = *GetExtLanguage();
};

} // namespace

TEST_F(ExtLanguageTest, EmptyTableGivesEveryFallback)
{
    ASSERT_EQ(m_ext.GetCount(), 0);
    // With language 0 the fallback accepts this pair; the next three lines spoil one byte at a
    // time: lead 0xFF, trail 0x3F, then an ASCII lead.
    EXPECT_EQ(m_ext.IsDBChar(0xB0, 0xA1, 0), 1);
    EXPECT_EQ(m_ext.IsDBChar(0xFF, 0xA1, 0), 0);
    EXPECT_EQ(m_ext.IsDBChar(0xB0, 0x3F, 0), 0);
    EXPECT_EQ(m_ext.IsDBChar(0x41, 0xA1, 0), 0);
    EXPECT_EQ(m_ext.IsDBChar(0xB0, 0xA1, 0x0300), 0) << "no module has the language";
    // The full-width form of an ASCII character lies in row 0xA3 with the high bit set on the
    // second byte: 0x41 + 0x80 = 0xC1.
    EXPECT_EQ(m_ext.SB2DB(0x0041, 0), 0xA3C1);
    EXPECT_EQ(m_ext.SB2DB(0x0041, 0x0300), 0xA3C1);
    // A marker value: a query that answers 0 must leave the output alone.
    WORD type = 0xBEEF;
    EXPECT_EQ(m_ext.ExtGetFontLibType(0x0041, &type), 0);
    EXPECT_EQ(m_ext.ExtGetFontLibType(0x0341, &type), 0);
    EXPECT_EQ(type, 0xBEEF);
    EXPECT_EQ(m_ext.HasLanguage(0), 0);
    EXPECT_EQ(m_ext.HasLanguage(0x0300), 0);
    // Starts non-empty, so the check below shows that the failed query clears the string.
    CString name("x");
    EXPECT_EQ(m_ext.ExtGetLanguageFileName(0, name), 0);
    EXPECT_TRUE(name.IsEmpty());

    LINEENV env;
    env.m_SimpleFont.SetLanguage(0x0300);
    int cls = -7;
    const WORD ch = 0x8141;
    EXPECT_EQ(m_ext.ExtCharType(&ch, &env, 0, &cls), 0);
    EXPECT_EQ(cls, -7);
    WORD hyphen = 0, code = 0, library = 0;
    EXPECT_EQ(m_ext.ExtGetHyphenChar(&env, &hyphen), 0);
    EXPECT_EQ(m_ext.ExtGetUnderPtCode(&env, &library, &code), 0);
    EXPECT_EQ(m_ext.ExtGetNullCode(&env, &library, &code), 0);
    EXPECT_EQ(m_ext.ExtGetChineseCode(5, nullptr, nullptr), 0);
    env.m_SimpleFont.SetFontLib(5);
    EXPECT_EQ(m_ext.ExtCreateFont(nullptr, &env, nullptr, 42, 42, 0), nullptr);

    // Pair spacing: classes of one language ask the module of the environment (none here);
    // classes of two languages are never asked about.
    DWORD flags = 0xFFFFFFFF;
    EXPECT_EQ(m_ext.ExtGetPairSpace(0x0001, 0x0021, &env, 0, &flags), 0);
    EXPECT_EQ(flags, 0xFFFFFFFF);
    // The high bytes, 0x00 and 0x03, name two languages. The answer is 1, and only the low word of
    // the flags is replaced.
    EXPECT_EQ(m_ext.ExtGetPairSpace(0x0001, 0x0321, &env, 0, &flags), 1);
    EXPECT_EQ(flags, 0xFFFF8140);

    // The width functions fall back on the tables.
    WORD width = 0;
    int offset = 0;
    GetFontSize().GetCharW(&width, 0xD6D0, -1, &env, 0, &offset, 0);
    EXPECT_EQ(width, 108);
}

TEST_F(ExtLanguageTest, LoadsTheModulesThatExistAndAnswer)
{
    // The missing first name takes no slot, so QL2 becomes entry 0.
    Load("QLMISSING;QL2");
    ASSERT_EQ(m_ext.GetCount(), 1);
    EXPECT_EQ(m_ext.GetEntry(0)->wLanguage, 0x0200);
    EXPECT_EQ(std::string(m_ext.GetEntry(0)->szName), std::string(31, 'L')) << "a full name buffer is ended";
    EXPECT_TRUE(IsLoaded("QL2"));
    EXPECT_EQ(MessageCount("QL2", MLMSG_GETLANGUAGE), 2);
    CString name;
    EXPECT_NE(m_ext.ExtGetLanguageFileName(0, name), 0);
    EXPECT_EQ(name, "QL2.LAN");

    Load("QLBAD; QLNOPROC ;QL3");
    ASSERT_EQ(m_ext.GetCount(), 1) << "no handshake, no entry point: skipped";
    EXPECT_EQ(m_ext.GetEntry(0)->wLanguage, 0x0300);
    EXPECT_FALSE(IsLoaded("QLBAD"));
    EXPECT_FALSE(IsLoaded("QLNOPROC"));
    EXPECT_FALSE(IsLoaded("QL2")) << "loading again unloads the modules loaded before";
}

TEST_F(ExtLanguageTest, AtMostSixteenModules)
{
    std::string names;
    // Nine names of 4 characters and eight of 5, separators included, make 76.
    for (int n = 1; n <= 17; ++n)
        names += "QL" + std::to_string(n) + ";";
    // The profile value holds at most 127 characters: the 17 names fit.
    ASSERT_LT(names.size(), 127u);
    Load(names);
    EXPECT_EQ(m_ext.GetCount(), MLMAXLANGUAGES);
    EXPECT_TRUE(IsLoaded("QL16"));
    EXPECT_FALSE(IsLoaded("QL17"));
    // The last slot holds QL16, whose language is 16 << 8; the seventeenth name is dropped and
    // displaces nothing.
    EXPECT_EQ(m_ext.GetEntry(15)->wLanguage, 0x1000);

    GetTextEngineApp().ExitInstance();
    EXPECT_EQ(m_ext.GetCount(), 0);
    EXPECT_FALSE(IsLoaded("QL1")) << "the exit unloads every module";
}

TEST_F(ExtLanguageTest, OnlyPlainNamesFromTheLibraryFolder)
{
    // Each of these would reach a real module if it were taken as a path.
    const std::string folder = std::filesystem::path(LibraryFolder()).filename().string();
    for (const std::string& name : {"../" + folder + "/QL4", LibraryFolder() + "/QL4",
                                    std::string("./QL4"), std::string("QL4.LAN"), std::string("QL4\\x")}) {
        Load(name);
        EXPECT_EQ(m_ext.GetCount(), 0) << name;
    }

    // Nor from the current folder: a module there is not the library's.
    const auto cwd = std::filesystem::current_path();
    // QL5 is a working module, so a refusal of its copy comes from where it lies and not from what
    // it holds.
    std::filesystem::copy_file(ModulePath("QL5"), m_engine.File("QLLOCAL.LAN"));
    std::filesystem::current_path(m_engine.FontFolder());
    Load("QLLOCAL");
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(m_ext.GetCount(), 0);
}

TEST_F(ExtLanguageTest, QueriesGoToTheModuleOfTheLanguage)
{
    Load("QL2;QL3");
    ASSERT_EQ(m_ext.GetCount(), 2);
    LINEENV env;
    env.m_SimpleFont.SetLanguage(0x0300);
    const WORD own = 0x8141, other = 0xD6D0;

    // The high byte is the language, 3, and the low byte 0x15 is the class the module answered.
    EXPECT_EQ(GetFontSize().CharType(&own, &env, 0, 0), 0x0315);
    EXPECT_EQ(GetFontSize().CharType(&other, &env, 0, 0), 0x0300) << "not the module's: the table";
    WORD width = 0;
    int flag = 0;
    EXPECT_EQ(GetFontSize().GetCharW(&width, own, -1, &env, 0, &flag, 0), 1);
    // The table gave 108 for a full-width character, and 108 / 3 = 36; the subscript below halves
    // that to 18.
    EXPECT_EQ(width, 36) << "a third of the em";
    EXPECT_EQ(flag, 7);
    env.m_SimpleFont.SetSubscript(TRUE);
    GetFontSize().GetCharW(&width, own, -1, &env, 0, &flag, 0);
    EXPECT_EQ(width, 18) << "halved when lowered";

    EXPECT_EQ(GetFontLibType(0x0315), 5);
    EXPECT_EQ(GetFontLibType(0x0415), 1) << "no module of language 4";
    EXPECT_EQ(m_ext.IsDBChar(0x81, 0x20, 0x0200), 1);
    // The fallback accepts this pair for language 0, so the refusal shows that the module's answer
    // replaces the fallback.
    EXPECT_EQ(m_ext.IsDBChar(0xB0, 0xA1, 0x0200), 0);
    EXPECT_EQ(m_ext.SB2DB(0x41, 0x0300), 0x8141);
    EXPECT_EQ(m_ext.HasLanguage(0x0300), 1);
    EXPECT_EQ(m_ext.HasLanguage(0x0400), 0);

    InitWideTable();
    InitStyleTable();
    EXPECT_EQ(MessageCount("QL2", MLMSG_INITWIDETABLE), 1);
    EXPECT_EQ(MessageCount("QL3", MLMSG_INITSTYLETABLE), 1);
}

/*
 * Checks which text a string id yields when several modules register tables, when a text lacks one
 * language, and when the locale variables change. The fixture registers two tables before each
 * test, and the tests read them through CString::LoadString, which searches across modules, or
 * platform::LoadStringFrom, which asks one. The current resource handle and the pinned language
 * outlive a test, so TearDown resets both; a scope guard does the same for the environment.
 */
#include "platform/core/stringtable.h"

#include "platform/core/debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Id 51520 also appears in kLibraryTexts with other words, so the text loaded shows which table
// answered. Ids 101 and 400 each lack one language, to exercise the fallback in both directions.
const platform::StringTableEntry kProgramTexts[] = {
    {101, "OLE initialization failed.  Make sure that the OLE libraries are the correct version.", nullptr},
    {51520, "Filling with curves", "曲线填充"},
    {400, nullptr, "扩展字符"},
};

const platform::StringTableEntry kLibraryTexts[] = {
    {51520, "Library text", "库文本"},
    {220, "Too long", "一个文字块中内容太长!"},
};

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so one process may register the same tables repeatedly; this
        // relies on a repeat returning the existing handle. The program goes first because a
        // lookup without a current module expects its text for 51520.
        m_program = platform::RegisterStringTable("stringtable-test-program", kProgramTexts);
        m_library = platform::RegisterStringTable("stringtable-test-library", kLibraryTexts);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        platform::UseLocaleLanguage();
    }

    HINSTANCE m_program = nullptr;
    HINSTANCE m_library = nullptr;
};

// Sets the locale variables for one check and puts them back.
class Environment {
public:
    // A null argument removes the variable rather than leaving the inherited value, so the
    // machine's own locale can't affect a case.
    Environment(const char* language, const char* all, const char* messages, const char* lang)
    {
        Set("LANGUAGE", language);
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~Environment()
    {
        for (const auto& [name, value] : m_saved)
            value.first ? setenv(name.c_str(), value.second.c_str(), 1) : unsetenv(name.c_str());
    }

private:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // The old value is copied before setenv or unsetenv runs, as either may invalidate the
        // pointer from getenv. The flag tells the destructor whether to restore the variable or
        // remove it.
        m_saved.push_back({name, {old != nullptr, old ? old : ""}});
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};

} // namespace

TEST_F(StringTableTest, TextsFollowTheLanguage)
{
    CString s;
    platform::SetLanguage(platform::Language::English);
    EXPECT_TRUE(s.LoadString(51520));
    EXPECT_EQ(s, "Filling with curves");
    platform::SetLanguage(platform::Language::Chinese);
    EXPECT_TRUE(s.LoadString(51520));
    EXPECT_EQ(s, "曲线填充");
    // A text given in one language only serves both.
    EXPECT_TRUE(s.LoadString(101));
    EXPECT_EQ(s, "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    platform::SetLanguage(platform::Language::English);
    EXPECT_TRUE(s.LoadString(400));
    EXPECT_EQ(s, "扩展字符");
    // An unknown id empties the string.
    EXPECT_FALSE(s.LoadString(987654));
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(StringTableTest, EachModuleKeepsItsOwnIds)
{
    platform::SetLanguage(platform::Language::English);
    CString s;
    // Registering again gives the same handle and changes nothing.
    EXPECT_EQ(platform::RegisterStringTable("stringtable-test-library", kLibraryTexts), m_library);
    EXPECT_NE(m_program, m_library);

    EXPECT_TRUE(platform::LoadStringFrom(m_library, 51520, s));
    EXPECT_EQ(s, "Library text");
    // Id 101 exists only in the program's table: asking one module doesn't fall back to the
    // others.
    EXPECT_FALSE(platform::LoadStringFrom(m_library, 101, s));

    // Without a current module the first registered wins; the current module goes first.
    EXPECT_TRUE(s.LoadString(51520));
    EXPECT_EQ(s, "Filling with curves");
    AfxSetResourceHandle(m_library);
    EXPECT_EQ(AfxGetResourceHandle(), m_library);
    EXPECT_TRUE(s.LoadString(51520));
    EXPECT_EQ(s, "Library text");
    // Ids the current module lacks are still found in the others.
    EXPECT_TRUE(s.LoadString(400));

    // A conflicting second text for an id is refused.
    platform::SetAssertQuiet(true);
    // The count is cumulative, so the check below looks for a rise of exactly one.
    const long before = platform::AssertCount();
    const platform::StringTableEntry conflicting[] = {{220, "Other", "其他"}};
    platform::RegisterStringTable("stringtable-test-library", conflicting);
    platform::SetAssertQuiet(false);
    EXPECT_EQ(platform::AssertCount(), before + 1);
    EXPECT_TRUE(platform::LoadStringFrom(m_library, 220, s));
    EXPECT_EQ(s, "Too long");
}

TEST_F(StringTableTest, LanguageComesFromTheLocaleVariables)
{
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        platform::Language expected;
    };
    // The rows pin down precedence: LC_ALL en_GB beats zh_CN in both LC_MESSAGES and LANG,
    // LC_MESSAGES zh_TW beats LANG en_US, and LANGUAGE zh_CN:en wins even over LC_ALL C.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, platform::Language::English},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", platform::Language::Chinese},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", platform::Language::English},
        {nullptr, nullptr, "zh_TW.UTF-8", "en_US.UTF-8", platform::Language::Chinese},
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", platform::Language::English},
        {"zh_CN:en", "C", nullptr, nullptr, platform::Language::Chinese},
        {"", nullptr, nullptr, "zh_CN", platform::Language::Chinese},
    };
    for (const Case& c : cases) {
        Environment env(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(platform::LanguageFromEnvironment(), c.expected) << (c.lang ? c.lang : "-");
        // Each pass changes the environment, so this fails if GetLanguage keeps an answer from an
        // earlier pass.
        EXPECT_EQ(platform::GetLanguage(), c.expected);
    }
    // A pinned language ignores the environment.
    Environment env(nullptr, nullptr, nullptr, "zh_CN.UTF-8");
    platform::SetLanguage(platform::Language::English);
    EXPECT_EQ(platform::GetLanguage(), platform::Language::English);
}

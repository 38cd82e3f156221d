// The header comments of an exported file: the creation date keeps English names and plain
// ASCII whatever locale the program runs in.
#include "Dudoviza/output/psexport.h"
#include "tests/output/writertext.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace {

// A locale compiled into a temporary folder and made the program's for the test's run: the
// test machines carry only the C locales, but localedef builds any from its sources.
class ForeignLocale {
public:
    // Builds the locale, points LOCPATH at its folder and only then selects it, because the C
    // library looks there when setlocale runs. The change holds for the whole process until the
    // destructor undoes it.
    explicit ForeignLocale(const testsupport::TempDir& dir, const std::string& source)
    {
        const std::string name = source + ".UTF-8";
        int nExit = -1;
        testsupport::RunCommand("localedef -c -i " + source + " -f UTF-8 '" + dir.file(name) + "' 2>&1", &nExit);
        const char* pOld = std::getenv("LOCPATH");
        // An unset variable and an empty one are told apart, so the destructor can remove what was
        // not there before. The value is copied because setenv may invalidate the pointer from
        // getenv.
        m_bHadPath = pOld != nullptr;
        m_strOldPath = pOld != nullptr ? pOld : "";
        ::setenv("LOCPATH", dir.path().c_str(), 1);
        // Kept as a string of its own, since the next setlocale call may overwrite the text
        // returned here.
        m_strOldLocale = std::setlocale(LC_ALL, nullptr);
        m_bActive = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    }
    ~ForeignLocale()
    {
        std::setlocale(LC_ALL, m_strOldLocale.c_str());
        if (m_bHadPath)
            ::setenv("LOCPATH", m_strOldPath.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    ForeignLocale(const ForeignLocale&) = delete;
    ForeignLocale& operator=(const ForeignLocale&) = delete;
    // False when the locale could not be built or found; setlocale then returns null and leaves
    // the old locale in force.
    bool Active() const { return m_bActive; }

private:
    bool m_bActive = false;
    bool m_bHadPath = false;
    std::string m_strOldPath;
    std::string m_strOldLocale;
};

// Gives the date line without its line end, or an empty string if the header has none, which
// IsEnglishDateLine refuses.
std::string CreationDateLine()
{
    const std::string text = outputtest::WriterText(
        [](CPSExport& e, CFile* f) { e.WriteDSCHeader(f, TRUE, CFRect(0, 0, 10, 10), "Card.ps"); });
    const size_t start = text.find("%%CreationDate: ");
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find("\r\n", start) - start);
}

// "%%CreationDate: Monday, March 02, 1998, 14:05:09", with any English day and month.
bool IsEnglishDateLine(const std::string& line)
{
    static const std::set<std::string> days = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
    static const std::set<std::string> months = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
    const std::string prefix = "%%CreationDate: ";
    if (line.rfind(prefix, 0) != 0)
        return false;
    const std::string rest = line.substr(prefix.size());
    // If the comma is missing, comma + 2 wraps round to 1, still a valid start for the search, so
    // both results can be tested together below.
    const size_t comma = rest.find(", ");
    const size_t blank = rest.find(' ', comma + 2);
    if (comma == std::string::npos || blank == std::string::npos)
        return false;
    // sscanf does not count %n among its results, so five numbers are expected and used tells
    // whether the text was consumed to its end. The length of 18, as in "02, 1998, 14:05:09",
    // demands the leading zeros that %2d alone would not.
    int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    const std::string numbers = rest.substr(blank + 1);
    return days.count(rest.substr(0, comma)) == 1 && months.count(rest.substr(comma + 2, blank - comma - 2)) == 1 &&
           std::sscanf(numbers.c_str(), "%2d, %4d, %2d:%2d:%2d%n", &day, &year, &hour, &minute, &second, &used) == 5 &&
           size_t(used) == numbers.size() && numbers.size() == 18;
}

} // namespace

TEST(DSCHeaderTest, CreationDateHasEnglishNamesInEveryLocale)
{
    EXPECT_TRUE(IsEnglishDateLine(CreationDateLine())) << CreationDateLine();

    testsupport::TempDir dir;
    for (const char* source : {"de_DE", "zh_CN"}) {
        // Destroyed at the end of each round, so the second locale starts from the restored
        // settings. A skip leaves the whole test.
        ForeignLocale locale(dir, source);
        if (!locale.Active())
            GTEST_SKIP() << "localedef could not build " << source;
        const std::string line = CreationDateLine();
        EXPECT_TRUE(IsEnglishDateLine(line)) << source << ": " << line;
    }
}

TEST(DSCHeaderTest, CreationDateText)
{
    // The fields count as in std::tm: years from 1900, months from 0 and weekdays from Sunday as
    // 0, so 98, 2, 2, 1 is Monday, March 2, 1998. Nothing normalises them, so the weekday must be
    // given to match the date.
    const struct {
        int year, month, day, weekday, hour, minute, second;
        const char* text;
    } cases[] = {
        {98, 2, 2, 1, 14, 5, 9, "Monday, March 02, 1998, 14:05:09"},
        {126, 11, 27, 0, 0, 0, 0, "Sunday, December 27, 2026, 00:00:00"},
    };
    for (const auto& c : cases) {
        std::tm when{};
        when.tm_year = c.year;
        when.tm_mon = c.month;
        when.tm_mday = c.day;
        when.tm_wday = c.weekday;
        when.tm_hour = c.hour;
        when.tm_min = c.minute;
        when.tm_sec = c.second;
        EXPECT_EQ(CPSExport::CreationDateText(when), c.text);
    }
}

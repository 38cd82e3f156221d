// Hyphenation: the English word routine against pyphen over the same patterns for every
// lowercase word of the system word list, the Russian rules on hand-worked words and as
// properties over a Russian dictionary, and the split inside a formatted line.
#include "textengine/format/hyphenbuffers.h"
#include "textengine/format/rectformat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string SourceDir()
{
    const char* dir = std::getenv("VELLUMET_SOURCE_DIR");
    return dir ? dir : ".";
}

// Runs the oracle script; the path of its output, empty when it failed.
std::string RunOracle(const std::string& args, const std::string& outName)
{
    // A name of this run's own: several test runs may share the temporary folder.
    const std::string out = ::testing::TempDir() + std::to_string(getpid()) + "_" + outName;
    const std::string cmd =
        "/usr/bin/python3 " + SourceDir() + "/tests/textengine/support/hyphenoracle.py " + args + " " + out;
    return std::system(cmd.c_str()) == 0 ? out : std::string();
}

std::vector<int> EnglishBreaks(const std::string& word)
{
    BYTE letters[HYPHEN_WORDBYTES]{};
    BYTE result[HYPHEN_WORDBYTES]{};
    if (word.size() >= sizeof letters) {
        ADD_FAILURE() << "a word longer than the routine's buffer: " << word;
        return {};
    }
    std::copy(word.begin(), word.end(), letters);
    RECTFORMAT::HyphenateEnglishWord(letters, result);
    std::vector<int> after;
    for (size_t k = 0; k < word.size(); ++k)
        if (result[k])
            after.push_back(int(k) + 1);
    return after;
}

TEST(HyphenateEnglish, EveryWordOfTheWordListAsPyphenSplitsIt)
{
    const std::string out = RunOracle("en " + SourceDir() + "/textengine/data/hyphen.tex /usr/share/dict/american-english",
                                      "hyphen_en.txt");
    ASSERT_FALSE(out.empty()) << "the pyphen oracle did not run";
    std::ifstream in(out);
    std::string line;
    int words = 0, differing = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        std::vector<int> expected;
        for (int p; fields >> p;)
            expected.push_back(p);
        ++words;
        const std::vector<int> got = EnglishBreaks(word);
        if (got != expected && ++differing <= 10)
            ADD_FAILURE() << word << ": " << ::testing::PrintToString(got) << " against pyphen's "
                          << ::testing::PrintToString(expected);
    }
    EXPECT_GT(words, 60000);
    in.close();
    std::remove(out.c_str());
    EXPECT_EQ(differing, 0);
}

TEST(HyphenateEnglish, MinimumRulesAndRuns)
{
    // The marks of the patterns, and the rules at the word's two ends.
    EXPECT_EQ(EnglishBreaks("hyphenation"), (std::vector<int>{2, 6}));
    EXPECT_EQ(EnglishBreaks("present"), (std::vector<int>{3}));
    EXPECT_TRUE(EnglishBreaks("a").empty());
    // Uppercase letters are hyphenated as their lowercase forms.
    EXPECT_EQ(EnglishBreaks("HYPHENATION"), (std::vector<int>{2, 6}));

    // Runs of letters apart: "hyphenation-present" breaks inside each word, never at the dash.
    const std::string text = "hyphenation,present";
    BYTE word[HYPHEN_WORDBYTES]{};
    BYTE result[HYPHEN_WORDBYTES]{};
    std::copy(text.begin(), text.end(), word);
    EXPECT_EQ(RECTFORMAT::HyphenateEnglish(word, result), 0);
    std::vector<int> after;
    for (size_t k = 0; k < text.size(); ++k)
        if (result[k])
            after.push_back(int(k) + 1);
    EXPECT_EQ(after, (std::vector<int>{2, 6, 15}));
    const BYTE none[] = "x,y";
    EXPECT_EQ(RECTFORMAT::HyphenateEnglish(none, result), -1);
}

// Row-7 low bytes of a Cyrillic word given in UTF-8.
std::vector<BYTE> Row7(const std::u16string& word)
{
    std::vector<BYTE> out;
    for (char16_t c : word) {
        if (c == u'Ё')
            out.push_back(0xA7);
        else if (c == u'ё')
            out.push_back(0xD7);
        else if (c >= u'А' && c <= u'Е')
            out.push_back(BYTE(0xA1 + (c - u'А')));
        else if (c >= u'Ж' && c <= u'Я')
            out.push_back(BYTE(0xA8 + (c - u'Ж')));
        else if (c >= u'а' && c <= u'е')
            out.push_back(BYTE(0xD1 + (c - u'а')));
        else
            out.push_back(BYTE(0xD8 + (c - u'ж')));
    }
    return out;
}

std::vector<int> RussianBreaks(std::vector<BYTE> letters, int* pResult = nullptr)
{
    letters.resize(HYPHEN_WORDBYTES, 0);
    BYTE result[HYPHEN_WORDBYTES]{};
    const int r = RECTFORMAT::HyphenateRussian(letters.data(), result);
    if (pResult)
        *pResult = r;
    std::vector<int> after;
    for (int k = 0; k < HYPHEN_WORDBYTES; ++k)
        if (result[k])
            after.push_back(k + 1);
    return after;
}

TEST(HyphenateRussian, HandWorkedWords)
{
    struct Case {
        std::u16string word;
        std::vector<int> after;
    };
    const Case cases[] = {
        {u"МАМА", {2}},
        {u"мама", {2}},              // lowercase as uppercase
        {u"КЛАССНЫЙ", {4}},          // a doubled consonant keeps one on each side
        {u"ОБЪЯВИТЬ", {4}},          // the sign's break lands after the first letter: dropped
        {u"АЬЙА", {2}},              // a sign with no consonant before it breaks before short i
        {u"СТРАНА", {4}},            // no break before the first vowel
        {u"ДЕНЬГИ", {4}},
        {u"СЕМЬЯ", {2}},             // a sign before a vowel: the break goes before its consonant
        {u"ЙОД", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RussianBreaks(Row7(c.word)), c.after) << std::string(c.word.begin(), c.word.end());
    int result = 0;
    EXPECT_TRUE(RussianBreaks(Row7(u"КОТ"), &result).empty());
    EXPECT_EQ(result, -1);
    EXPECT_EQ(RECTFORMAT::RussianLetterClass(0xA1), 1);
    EXPECT_EQ(RECTFORMAT::RussianLetterClass(0xAB), 2);
    EXPECT_EQ(RECTFORMAT::RussianLetterClass(0xBE), 3);
    EXPECT_EQ(RECTFORMAT::RussianLetterClass(0xA2), 4);
    EXPECT_EQ(RECTFORMAT::RussianLetterClass(0xD1), 5);
    EXPECT_EQ(RECTFORMAT::RussianLetterClass(0xF1), 5);
}

TEST(HyphenateRussian, RulesHoldOverTheDictionary)
{
    const std::string out = RunOracle("ru /usr/share/hunspell/ru_RU.dic", "hyphen_ru.txt");
    ASSERT_FALSE(out.empty()) << "the dictionary could not be read";
    std::ifstream in(out);
    std::string hex;
    int words = 0, faults = 0;
    auto fault = [&](const std::string& what, const std::string& word) {
        if (++faults <= 10)
            ADD_FAILURE() << what << ": " << word;
    };
    while (in >> hex) {
        std::vector<BYTE> w;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            w.push_back(BYTE(std::stoi(hex.substr(i, 2), nullptr, 16)));
        ++words;
        const int n = int(w.size());
        const std::vector<int> after = RussianBreaks(w);
        auto base = [&](int k) { return (RECTFORMAT::RussianLetterClass(w[size_t(k)]) - 1) % 4 + 1; };
        if (n < 4 && !after.empty())
            fault("a short word split", hex);
        for (int m : after) {
            if (m <= 1 || m >= n)
                fault("a break after the first or the last letter", hex);
            bool vowel = false;
            for (int k = 0; k < m; ++k)
                vowel = vowel || base(k) == 1;
            if (!vowel)
                fault("a break before the first vowel", hex);
            // The next line starts with a consonant or a short i.
            if (m < n && base(m) != 4 && base(m) != 2)
                fault("a break before a vowel or a sign", hex);
        }
    }
    EXPECT_GT(words, 100000);
    in.close();
    std::remove(out.c_str());
    EXPECT_EQ(faults, 0);
}

} // namespace

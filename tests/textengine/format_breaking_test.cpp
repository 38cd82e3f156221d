// Lines that overflow: Latin text in columns of several widths with Liberation Sans, judged by
// the widths the library measures: every line but a paragraph's last ends exactly at the
// column's right, no line could have taken more of the next line's first word, hyphens stand
// only where the patterns allow, nothing is lost, and the output typeset again is the same.
#include "textengine/format/charwidth.h"
#include "textengine/format/hyphenbuffers.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Column widths are given in ems and multiplied by this: 12 em make a right edge of 1296.
constexpr int kBrEm = 108;

// Typesets text and then judges the output by measuring it again with the library's own widths.
// The members come first, so the font folder and font set are in place when the constructor
// installs the fonts and loads the width table. m_env is the measuring environment shared by
// Advance, Width and Lines: Lines changes it as it walks the output, and later calls of Width
// measure with what the last walk left there.
class Breaking : public testing::Test {
protected:
    Breaking() : m_fonts({"Liberation Sans", "AR PL UMing"})
    {
        InstallNewFont();
        InitWideTable();
        const Cells head = Head();
        m_env = TestHost::ProgramLineEnv();
        // Applies the same head commands that NewText puts before each text, so that characters
        // measured before any call of Lines already have the right font and size.
        ScanLineEnv(head.data(), 0, int(head.size()), &m_env, nullptr);
    }
    static Cells Head()
    {
        return {Cmd(TC_FONT, 0x0000), Cmd(TC_FONT, 0x0800), Cmd(TC_XSIZE, 42), Cmd(TC_YSIZE, 42)};
    }
    static Cells NewText(const std::string& text, const Cells& more = {})
    {
        Cells cells = Head();
        cells.insert(cells.end(), more.begin(), more.end());
        for (char c : text)
            cells.push_back(Ch(BYTE(c)));
        cells.push_back(Cmd(TC_LINEEND));
        return cells;
    }
    // The pen's advance over a character and the offset of its cell.
    int Advance(WORD ch, int* pOffset = nullptr)
    {
        WORD w = 0;
        int offset = 0;
        const int type = GetFontSize().GetType(0, &ch, &m_env, 0, 0);
        GetFontSize().GetCharW(&w, ch, type, &m_env, 0, &offset, 0);
        if (pOffset)
            *pOffset = offset;
        return w;
    }
    int Width(const std::string& s)
    {
        int w = 0;
        for (char c : s)
            w += Advance(BYTE(c));
        return w;
    }

    struct LINE {
        std::string text;     // its characters, a hyphen where one was inserted
        int right = 0;        // where its last visible character ends
        bool hyphenated = false;
    };
    // The lines of formatted output; the measuring environment follows the cells, from the
    // block's start environment at every line.
    std::vector<LINE> Lines(const Cells& out, const LINEENV& start = TestHost::ProgramLineEnv())
    {
        std::vector<LINE> lines;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i].code == TC_LINERECORD) {
                lines.emplace_back();
                m_env = start;
                // A line record fills LINERECORD_CELLS cells, and those after the first are data
                // that must not be read as characters or commands. One less is added because the
                // loop steps once more itself.
                i += LINERECORD_CELLS - 1;
                continue;
            }
            if (IsCmt(out[i].code)) {
                int at = int(i);
                CheckLineEnv(out.data(), &at, &m_env, int(out.size()));
                // CheckLineEnv moves the index over the cells of the command; taking the larger
                // value keeps the walk from going backwards.
                i = size_t(std::max(at, int(i)));
                continue;
            }
            if (lines.empty())
                continue;
            LINE& l = lines.back();
            const char c = char(out[i].value);
            l.text.push_back(c);
            // An inserted hyphen follows directly on a bracket command with value 0. A hyphen
            // without that command counts as part of the text.
            if (c == '-' && i > 0 && out[i - 1] == Cmd(TC_BRACKET, 0))
                l.hyphenated = true;
            if (c != ' ') {
                int offset = 0;
                const int w = Advance(out[i].value, &offset);
                // A character cell keeps its x in the code field, and the offset is already
                // contained in it. With x 100, offset 3 and advance 50 the character ends at 100 -
                // 3 + 50 = 147. Spaces are skipped, so those at the end of a line do not move its
                // right.
                l.right = SHORT(out[i].code) - offset + w;
            }
        }
        return lines;
    }
    // The line records' geometry and the characters with their x.
    static Cells Layout(const Cells& out)
    {
        Cells seen;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i].code == TC_LINERECORD && i + LINERECORD_CELLS <= out.size()) {
                // Only the first three cells of a record are kept and commands are dropped, so two
                // outputs that differ just in the brackets around hyphens compare as equal.
                seen.insert(seen.end(), {out[i], out[i + 1], out[i + 2]});
                i += LINERECORD_CELLS - 1;
            } else if (!IsCmt(out[i].code)) {
                seen.push_back(out[i]);
            }
        }
        return seen;
    }
    // The words of the system word list, a few hundred of them, as one paragraph.
    static std::string Paragraph()
    {
        std::ifstream in("/usr/share/dict/american-english");
        std::string word, text;
        auto lower = [](const std::string& w) {
            return w.size() >= 2 && w.size() <= 14 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        };
        // Only words that pass the filter are counted, and each 331st of them is taken, so the
        // same word list gives the same text. If the list cannot be read the text stays empty,
        // which the size check of the first test reports.
        for (int n = 0; in >> word;)
            if (lower(word) && ++n % 331 == 0)
                text += (text.empty() ? "" : " ") + word;
        return text;
    }
    // Splits at single spaces, so two spaces in a row give an empty word between them. An empty
    // string gives no words at all, so callers that take the first or last word need text in the
    // line.
    static std::vector<std::string> Words(const std::string& s)
    {
        std::vector<std::string> words;
        size_t i = 0;
        while (i < s.size()) {
            const size_t j = s.find(' ', i);
            words.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos)
                break;
            i = j + 1;
        }
        return words;
    }
    // Returns the numbers of letters after which the word may be split, in rising order: a mark at
    // result[2] becomes 3. The length check comes before the copy to keep long words out of the
    // fixed buffer; they count as unsplittable.
    static std::vector<int> Splits(const std::string& word)
    {
        BYTE letters[HYPHEN_WORDBYTES]{}, result[HYPHEN_WORDBYTES]{};
        std::vector<int> after;
        if (word.size() > size_t(HYPHEN_MAXLETTERS))
            return after;
        std::copy(word.begin(), word.end(), letters);
        RECTFORMAT::HyphenateEnglishWord(letters, result);
        for (size_t k = 0; k < word.size(); ++k)
            if (result[k])
                after.push_back(int(k) + 1);
        return after;
    }

    EngineFolder m_engine;
    TestFontSet m_fonts;
    LINEENV m_env;
};

TEST_F(Breaking, ColumnsEndAtTheirRightAndTakeAllThatFits)
{
    const std::string text = Paragraph();
    ASSERT_GT(text.size(), 1000u);
    for (int ems : {12, 20, 31}) {
        const int right = ems * kBrEm;
        // The bottom is set far down so that only the width limits the text; the overflow must
        // then be empty.
        const TYPESETRUN run = TestHost::Typeset(NewText(text), RECT{0, 0, right, 0x7FFF});
        EXPECT_TRUE(run.overflow.empty());
        const std::vector<LINE> lines = Lines(run.out);
        ASSERT_GT(lines.size(), 3u);
        std::string joined;
        for (size_t k = 0; k < lines.size(); ++k) {
            const LINE& l = lines[k];
            std::string t = l.text;
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            const bool last = k + 1 == lines.size();
            if (!last) {
                EXPECT_EQ(l.right, right) << ems << " em, line " << k << ": " << t;
            }
            // The first word of the next line would not have fitted, nor any part of it that the
            // patterns allow.
            if (!last) {
                const std::string next = Words(lines[k + 1].text)[0];
                // Rebuilds the word at the line's end. If the line ends in "exam-" and the next
                // begins with "ple", the stem is "exam", the whole word "example", and bare is the
                // text before it. Width measures bare with natural spaces, because those in the
                // output may have been stretched to reach the right.
                const std::string word = l.hyphenated ? Words(t).back() : std::string();
                const std::string stem = l.hyphenated ? word.substr(0, word.size() - 1) : std::string();
                const std::string bare = l.hyphenated ? t.substr(0, t.size() - word.size()) : t + " ";
                const int natural = Width(bare);
                const std::string whole = stem + (next.back() == '-' ? next.substr(0, next.size() - 1) : next);
                for (int s : Splits(whole)) {
                    // Splits up to the stem's length are already used by this line, and one at the
                    // word's end is no split. In "example", broken after 4 letters, only splits
                    // after 5 or 6 would count as room left.
                    if (s <= int(stem.size()) || s >= int(whole.size()))
                        continue;
                    // The comparison is strict: a part that fits exactly to the right edge should
                    // have been taken.
                    EXPECT_GT(natural + Width(whole.substr(0, size_t(s))) + Advance('-'), right)
                        << ems << " em, line " << k << " could have ended in " << whole.substr(0, size_t(s));
                }
                if (!l.hyphenated && next.back() != '-') {
                    EXPECT_GT(natural + Width(next), right) << ems << " em, line " << k << " had room for " << next;
                }
            }
            if (l.hyphenated) {
                const std::string word = Words(t).back();
                const std::string stem = word.substr(0, word.size() - 1);
                std::string rest = Words(lines[k + 1].text)[0];
                if (!rest.empty() && rest.back() == '-')
                    rest.pop_back();
                const std::vector<int> splits = Splits(stem + rest);
                EXPECT_NE(std::find(splits.begin(), splits.end(), int(stem.size())), splits.end())
                    << "a hyphen the patterns do not allow: " << stem << "-" << rest;
                // Without the hyphen and with no space added, the two halves join again when the
                // next line is appended. Other lines get back the one space that was trimmed, so
                // the joined text can be compared with the source.
                t.pop_back();
            } else {
                t += " ";
            }
            joined += t;
        }
        while (!joined.empty() && joined.back() == ' ')
            joined.pop_back();
        EXPECT_EQ(joined, text) << "characters lost or moved at " << ems << " em";

        // The program's source drops the hyphens' brackets: typeset again, the layout stays, and
        // from the first reformatting on the cells stay exactly as they are.
        const TYPESETRUN again = TestHost::Typeset(run.out, RECT{0, 0, right, 0x7FFF});
        EXPECT_EQ(Layout(again.out), Layout(run.out)) << "typeset again at " << ems << " em";
        EXPECT_EQ(TestHost::Typeset(again.out, RECT{0, 0, right, 0x7FFF}).out, again.out) << ems << " em";
    }
}

TEST_F(Breaking, WithoutHyphenationWordsMoveWhole)
{
    const std::string text = Paragraph().substr(0, 600);
    LINEENV env = TestHost::ProgramLineEnv();
    env.m_dwWordDivision = 1;
    const TYPESETRUN run = TestHost::Typeset(NewText(text), RECT{0, 0, 14 * kBrEm, 0x7FFF}, env);
    for (const LINE& l : Lines(run.out))
        EXPECT_FALSE(l.hyphenated) << l.text;

    // Without stretching, a short line keeps its natural spaces and ends before the right.
    env.m_dwWordDivision = 0;
    const TYPESETRUN plain = TestHost::Typeset(NewText(text), RECT{0, 0, 14 * kBrEm, 0x7FFF}, env);
    const std::vector<LINE> lines = Lines(plain.out);
    ASSERT_GT(lines.size(), 2u);
    int shortLines = 0;
    // The last line is left out because it is short in any case and would satisfy the count below
    // by itself.
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        EXPECT_LE(lines[k].right, 14 * kBrEm);
        shortLines += lines[k].right < 14 * kBrEm ? 1 : 0;
    }
    EXPECT_GT(shortLines, 0);
}


TEST_F(Breaking, RussianWordsSplitWhereTheirRulesAllow)
{
    // Row-7 words (low bytes): КЛАССНЫЙ, СЕМЬЯ, ОБЪЯВИТЬ, СТРАНА, ДЕНЬГИ.
    const std::vector<std::vector<BYTE>> words = {{0xAC, 0xAD, 0xA1, 0xB3, 0xB3, 0xAF, 0xBD, 0xAB},
                                                  {0xB3, 0xA6, 0xAE, 0xBE, 0xC1},
                                                  {0xB0, 0xA2, 0xBC, 0xC1, 0xA3, 0xAA, 0xB4, 0xBE},
                                                  {0xB3, 0xB4, 0xB2, 0xA1, 0xAF, 0xA1},
                                                  {0xA5, 0xA6, 0xAF, 0xBE, 0xA4, 0xAA}};
    Cells content;
    std::vector<std::vector<BYTE>> sequence;
    for (int k = 0; k < 40; ++k) {
        // The step of 3 gives the order 0, 3, 1, 4, 2 and repeats, so each of the five words
        // appears 8 times and meets the line ends in different places.
        const auto& w = words[size_t(k * 3 % 5)];
        sequence.push_back(w);
        for (BYTE b : w)
            content.push_back(Ch(WORD(0xA700 | b)));
        content.push_back(Ch(' '));
    }
    content.pop_back();
    Cells text = Head();
    text.insert(text.end(), content.begin(), content.end());
    text.push_back(Cmd(TC_LINEEND));
    int hyphens = 0;
    for (int ems : {5, 7, 9}) {
        const TYPESETRUN run = TestHost::Typeset(text, RECT{0, 0, ems * kBrEm, 0x7FFF});
        // The letters in order, and where the hyphens stand within their words.
        size_t word = 0, letter = 0;
        std::vector<WORD> letters;
        for (size_t i = 0; i < run.out.size(); ++i) {
            const TEXT& c = run.out[i];
            if (c.code == TC_LINERECORD) {
                i += LINERECORD_CELLS - 1;
                continue;
            }
            if (IsCmt(c.code))
                continue;
            if (c.value == ' ') {
                // A word whose letters are complete has already moved the index on, so the space
                // after it must not do so a second time.
                if (letter)
                    ++word;
                letter = 0;
                continue;
            }
            if (c.value == '-') {
                ++hyphens;
                ASSERT_LT(word, sequence.size());
                std::vector<BYTE> w = sequence[word];
                // The routine gets a buffer of full size, with zeros after the letters. A hyphen
                // after the fourth letter is judged by result[3]; the test for letter > 0 keeps a
                // hyphen at a word's start from reading before the buffer.
                w.resize(HYPHEN_WORDBYTES, 0);
                BYTE result[HYPHEN_WORDBYTES]{};
                RECTFORMAT::HyphenateRussian(w.data(), result);
                EXPECT_TRUE(letter > 0 && result[letter - 1]) << "a hyphen after letter " << letter << " of word " << word;
                continue;
            }
            letters.push_back(c.value);
            ++letter;
            // The word ends by its length, not by a space, so the count stays right even where the
            // output has no space at a line break.
            if (word < sequence.size() && letter == sequence[word].size()) {
                ++word;
                letter = 0;
            }
        }
        std::vector<WORD> expected;
        // Only letters are compared, with their full two-byte codes, so this shows that none is
        // lost, doubled or moved whatever happens to the spaces.
        for (const TEXT& c : content)
            if (c.value != ' ')
                expected.push_back(c.value);
        EXPECT_EQ(letters, expected) << ems << " em";
    }
    // Without a single hyphen in the three widths the check inside the loop would not have run at
    // all.
    EXPECT_GT(hyphens, 0);
}

} // namespace

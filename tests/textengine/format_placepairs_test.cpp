// The pair rules between neighbouring characters: the table, the environment's changes to it,
// the space a flag word asks for, and where lines may break between hanzi and the punctuation
// of GB2312, judged by Qt's line breaker (Unicode's line-breaking rules).
#include "outside/quillanrecords/lineenv.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/pairtable.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

namespace {

TEST(PairTable, RowsOfClasses)
{
    struct Case {
        int nClass;
        int row;
    } cases[] = {
        {0, PAIRROW_IDEOGRAPH}, {26, PAIRROW_WORD}, {14, PAIRROW_SPACE}, {12, PAIRROW_FORMULA}, {33, PAIRROW_KANA},
        {5, 8}, {7, 10}, {35, 0},
        {0x4000 | 26, PAIRROW_WORD},  // the font library bits above the class do not count
        {0x301B, 3},                  // a phonetic letter of an annotation run: class 27
        {36, PAIRROW_WORD}, {200, PAIRROW_WORD},  // classes past the table read as words
    };
    for (const Case& c : cases)
        EXPECT_EQ(PairRow(c.nClass), c.row) << "class " << c.nClass;
}

TEST(PairTable, EntriesAndCorners)
{
    EXPECT_EQ(PairTableFlags(PAIRROW_IDEOGRAPH, PAIRROW_IDEOGRAPH), 0x140u) << "hanzi: break, stretch";
    EXPECT_EQ(PairTableFlags(PAIRROW_WORD, PAIRROW_WORD), 0u) << "letters of one word stay together";
    EXPECT_EQ(PairTableFlags(PAIRROW_IDEOGRAPH, PAIRROW_WORD), 0x1C4u);
    EXPECT_EQ(PairTableFlags(10, 8), 0x3C1u) << "closing then opening punctuation";
    EXPECT_EQ(PairTableFlags(2, 8), 0x3FFu);
    EXPECT_EQ(PairTableFlags(15, 15), 0u);
    EXPECT_EQ(PairTableFlags(13, 0), 0x40u);
    EXPECT_EQ(PairTableFlags(-1, 16), PairTableFlags(PAIRROW_WORD, PAIRROW_WORD)) << "outside: as words";
}

TEST(PairTable, EnvironmentRules)
{
    const PAIRRULE plain;
    PAIRRULE glueOff;
    glueOff.dwClassSpace = 0;
    PAIRRULE glueMode3;
    glueMode3.dwClassSpace = 3;
    PAIRRULE noMixed;
    noMixed.dwClassSpace = CLASSSPACE_GLUEON | CLASSSPACE_NOMIXEDSPACE;
    PAIRRULE upright;
    upright.bVertical = TRUE;
    upright.bUpright = TRUE;
    PAIRRULE uprightHorizontal;
    uprightHorizontal.bUpright = TRUE;
    PAIRRULE everyPair;
    everyPair.bBreakEveryPair = TRUE;

    struct Case {
        const char* what;
        int left;
        int right;
        const PAIRRULE& rule;
        DWORD flags;
    } cases[] = {
        {"table as it stands", 3, 3, plain, 0x140},
        {"quarter em hanzi|word", PAIRROW_IDEOGRAPH, PAIRROW_WORD, plain, 0x1C4},
        {"quarter em word|hanzi", PAIRROW_WORD, PAIRROW_IDEOGRAPH, plain, 0x144},
        {"quarter em replaces 0x3F", PAIRROW_FORMULA, 8, plain, 0x3FF},  // not a mixed pair
        {"quarter em word|formula", PAIRROW_WORD, PAIRROW_FORMULA, plain, 0x004},
        {"no mixed space", PAIRROW_IDEOGRAPH, PAIRROW_WORD, noMixed, 0x1C0},
        {"no mixed space, other rows keep theirs", 2, 8, noMixed, 0x3FF},
        {"glue off clears 7, 9, 10", 10, 0, glueOff, 0x142},
        {"glue mode 3 is not mode 1", 10, 0, glueMode3, 0x142},
        {"glue off keeps bit 8", 9, 2, glueOff, 0x144},
        {"upright vertical word|word breaks", PAIRROW_WORD, PAIRROW_WORD, upright, 0x040},
        {"upright vertical word|space", PAIRROW_WORD, PAIRROW_SPACE, upright, 0x040},
        {"upright vertical word|hanzi unchanged", PAIRROW_WORD, 5, upright, 0x140},
        {"upright vertical word|closing unchanged", PAIRROW_WORD, 10, upright, 0x000},
        {"upright alone is horizontal", PAIRROW_WORD, PAIRROW_WORD, uprightHorizontal, 0x000},
        {"block breaks every pair", PAIRROW_WORD, PAIRROW_WORD, everyPair, 0x040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustPairFlags(PairTableFlags(c.left, c.right), c.left, c.right, c.rule), c.flags) << c.what;
}

TEST(PairTable, DivisorSpaceAndTightening)
{
    EXPECT_EQ(PairDivisorSpace(0x140, 108), 0);
    EXPECT_EQ(PairDivisorSpace(0x1C4, 108), 27);
    EXPECT_EQ(PairDivisorSpace(0x3C2, 108), 54);
    EXPECT_EQ(PairDivisorSpace(0x3FF, 108), 81) << "63: three quarters";
    EXPECT_EQ(PairDivisorSpace(0x3C1, 108), 108);
    EXPECT_EQ(PairDivisorSpace(0x05, 107), 21) << "truncated";

    struct Case {
        DWORD tighten;
        int left;
        int right;
        int space;
    } cases[] = {
        {0x08, 31, 32, -108 / 16}, {0x18, 31, 31, -108 / 12}, {0x28, 32, 32, -108 / 10},
        {0x58, 31, 32, -108 / 24}, {0x68, 31, 32, -108 / 32},
        {0x38, 31, 32, 0}, {0x48, 31, 32, 0}, {0x78, 31, 32, 0},  // steps without a fraction
        {0x00, 31, 32, 0},                                        // off
        {0x08, 31, 0, 0}, {0x08, 33, 31, 0},                      // not both kana
        {0x08, 0x101F, 0x0120, -108 / 16},                        // only the low byte is the class
    };
    for (const Case& c : cases)
        EXPECT_EQ(TightenSpace(c.tighten, c.left, c.right, 108), c.space) << std::hex << c.tighten;
}

// --- line breaks against Unicode's rules ---

QString FromGbk(WORD code)
{
    char in[2] = {char(HIBYTE(code)), char(LOBYTE(code))};
    char out[16];
    char* pIn = in;
    char* pOut = out;
    size_t nIn = sizeof(in);
    size_t nOut = sizeof(out);
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    const bool ok = cd != iconv_t(-1) && iconv(cd, &pIn, &nIn, &pOut, &nOut) != size_t(-1);
    if (cd != iconv_t(-1))
        iconv_close(cd);
    return ok ? QString::fromUtf8(out, qsizetype(sizeof(out) - nOut)) : QString();
}

bool UnicodeAllowsBreak(const QString& left, const QString& right)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, left + right);
    finder.setPosition(int(left.size()));
    return finder.isAtBoundary();
}

// The class the formatter gives a character in a plain environment.
int ClassOf(WORD ch)
{
    const LINEENV env;
    return GetFontSize().GetType(0, &ch, &env, 0, 0);
}

bool TableAllowsBreak(WORD left, WORD right)
{
    const int rowL = PairRow(ClassOf(left));
    const int rowR = PairRow(ClassOf(right));
    return (AdjustPairFlags(PairTableFlags(rowL, rowR), rowL, rowR, PAIRRULE()) & PAIR_LINEBREAK) != 0;
}

TEST(PairTable, BreaksBesideHanziFollowUnicodeInThePunctuationRows)
{
    constexpr WORD kHanzi = 0xD6D0;  // 中
    // Where Chinese typesetting and Unicode's rules differ, with the side of the hanzi:
    const std::set<std::pair<WORD, bool>> differ = {
        {0xA1A1, true},                   // ideographic space: the engine may end a line before it
        {0xA1A4, true}, {0xA1C3, true},   // middle dots stay with the hanzi before them
        {0xA1AE, true}, {0xA1B0, true},   // opening quotes open a break before them
        {0xA1AF, false}, {0xA1B1, false}, // closing quotes a break after them
        {0xA1A9, true}, {0xA1AD, true},   // the iteration mark and the ellipsis are set like hanzi
        // Signs that Unicode binds to a number beside them are set like hanzi:
        {0xA1C0, false}, {0xA1E3, true}, {0xA1E4, true}, {0xA1E5, true}, {0xA1E6, true},
        {0xA1E7, false}, {0xA1E8, false}, {0xA1E9, true}, {0xA1EA, false}, {0xA1EB, true},
        {0xA1ED, false}, {0xA3A4, false}, {0xA3A5, true},
    };
    const QString hanzi = FromGbk(kHanzi);
    ASSERT_FALSE(hanzi.isEmpty()) << "iconv without GB18030";
    int compared = 0;
    for (int lead : {0xA1, 0xA3}) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const WORD code = WORD(lead << 8 | trail);
            const QString sign = FromGbk(code);
            if (sign.isEmpty())
                continue;
            for (bool hanziFirst : {true, false}) {
                const bool table = hanziFirst ? TableAllowsBreak(kHanzi, code) : TableAllowsBreak(code, kHanzi);
                const bool unicode = hanziFirst ? UnicodeAllowsBreak(hanzi, sign) : UnicodeAllowsBreak(sign, hanzi);
                const bool listed = differ.count({code, hanziFirst}) != 0;
                EXPECT_EQ(table != unicode, listed)
                    << std::hex << code << (hanziFirst ? " after" : " before") << " the hanzi: table " << table
                    << ", Unicode " << unicode;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 300);
}

} // namespace

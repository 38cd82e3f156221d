// The postfix formulas of the parametric curve item.
#include "Dudoviza/geometry/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

double Eval(const char* text, double t = 0.0)
{
    return EvaluatePostfix(text, t, 3.0, 4.0, 10.0, 20.0, 30.0, 40.0);
}

} // namespace

TEST(FormulaTest, OperatorsVariablesAndNumbers)
{
    EXPECT_NEAR(Eval("t 2 * sin", std::numbers::pi / 4), 1.0, 1e-15);
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"k1 k2 -", -10},        // the value pushed first is the left operand
        {"2 3 ^", 8},
        {"8 2 /", 4},
        {"3 4 5", 5},            // the top value; the rest is ignored
        {"   3  4   +  ", 7},
        {"x y * k3 + k4 -", 2},
        {"0 cos 1 exp log +", 2},
        {"16 sqrt -2 abs *", 8},
        {"foo t", 1.5},          // unknown tokens are skipped
        {"0 t -", -1.5},         // negation
        {"2x 1e2 +", 102},       // a number is read from the token's start
        {"-3 +0.5 1e-3 + +", -2.499},
        {"1 2\t3 +", 3},         // a tab is no separator: "2\t3" reads as 2
        {"0x10 inf nan 5 +", 5}, // neither hexadecimal nor named numbers
        {".5 5. *", 2.5},
        {"T 1 +", 1},            // names are case-sensitive: T is skipped
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Eval(c.text, 1.5), c.value) << c.text;

    EXPECT_EQ(EvaluateFormula("x y +", 7, 1, 2, 3, 4), 0.0);
    EXPECT_EQ(EvaluateFormula("t k4 *", 7, 1, 2, 3, 4), 28.0);
}

TEST(FormulaTest, NumericalTroubleTravelsOn)
{
    EXPECT_TRUE(std::isinf(Eval("1 0 /")));
    EXPECT_TRUE(std::isnan(Eval("0 0 /")));
    EXPECT_EQ(Eval("0 log"), -INFINITY);
    EXPECT_TRUE(std::isnan(Eval("-1 sqrt")));
    EXPECT_EQ(Eval("0 2 ^"), 0.0);
    EXPECT_TRUE(std::isnan(Eval("-8 3 ^")));
}

TEST(FormulaTest, StackAndLengthLimits)
{
    // 1023 characters hold at most 512 tokens, so a text never fills more than the stack:
    // 511 ones and a 2 are all read, a 513th token beyond the cut is not.
    std::string many;
    for (int i = 1; i < kValueStackSize; ++i)
        many += "1 ";
    many += "2";
    ASSERT_EQ(many.size(), 1023u);
    EXPECT_EQ(Eval(many.c_str()), 2.0);
    EXPECT_EQ(Eval((many + " 3").c_str()), 2.0);

    // Operators short of operands read nothing below the stack.
    EXPECT_EQ(Eval("+"), 0.0);
    EXPECT_EQ(Eval(""), 0.0);
    EXPECT_EQ(Eval("5 + sin"), std::sin(5.0));
    EXPECT_EQ(Eval("-t"), 0.0); // no number and no name: skipped, nothing left

    CValueStack stack;
    for (int i = 0; i < kValueStackSize; ++i)
        EXPECT_TRUE(stack.Push(i));
    EXPECT_FALSE(stack.Push(-1));
    EXPECT_EQ(stack.Pop(), kValueStackSize - 1);

    // A text beyond 1023 characters is cut there: the token at the cut is read short.
    std::string longText(1018, ' ');
    longText += "123456789 +";
    EXPECT_EQ(Eval(longText.c_str()), 12345.0);
    // A token beyond 255 characters is cut and stays one token.
    std::string longToken = "7 " + std::string(300, '9') + " +";
    EXPECT_EQ(Eval(longToken.c_str()), 7 + std::stod(std::string(255, '9')));

    CFormulaScanner scanner;
    scanner.SetText("  ab  c ");
    char token[kFormulaTokenSize];
    EXPECT_STREQ(scanner.NextToken(token), "ab");
    EXPECT_STREQ(scanner.NextToken(token), "c");
    EXPECT_STREQ(scanner.NextToken(token), "");
    EXPECT_STREQ(scanner.NextToken(token), "");
}

/*
 * Evaluates a postfix formula by reading one token at a time and keeping intermediate values on a
 * stack. EvaluatePostfix owns a fresh scanner and stack for each call, so nothing carries over
 * between evaluations. Operands are pushed, operators replace their operands with the result, and
 * the value left on top is the answer.
 */
#include "Dudoviza/geometry/formula.h"

#include "platform/core/numtext.h"

#include <cmath>
#include <cstring>

void CFormulaScanner::SetText(const char* src)
{
    // A null source leaves n at 0 and so becomes the empty text.
    int n = 0;
    if (src != nullptr)
        for (; n < kFormulaSize - 1 && src[n] != '\0'; ++n)
            text[n] = src[n];
    text[n] = '\0';
    position = 0;
}

char* CFormulaScanner::NextToken(char* out)
{
    while (text[position] == ' ')
        ++position;
    int n = 0;
    // The position moves on even when out is full, so the tail of an overlong token is dropped and
    // does not come back as the next token.
    for (; text[position] != '\0' && text[position] != ' '; ++position)
        if (n < kFormulaTokenSize - 1)
            out[n++] = text[position];
    out[n] = '\0';
    return out;
}

int CValueStack::Push(double v)
{
    if (count >= kValueStackSize)
        return 0;
    values[count++] = v;
    return 1;
}

double CValueStack::Pop()
{
    // An operator short of operands reads nothing below the stack.
    if (count <= 0)
        return 0.0;
    --count;
    return values[count];
}

double EvaluatePostfix(const char* text, double t, double x, double y, double k1, double k2, double k3, double k4)
{
    CValueStack stack;
    CFormulaScanner scanner;
    scanner.SetText(text);
    char token[kFormulaTokenSize];
    // Each token moves the scanner on by at least one character, so this ends with the text.
    while (*scanner.NextToken(token) != '\0') {
        char* end = nullptr;
        const double number = platform::StrToD(token, &end);
        // The number test comes before the names: "-3" is pushed as a value, while a lone "-"
        // converts nothing and goes on to the operators.
        if (end != token) {
            stack.Push(number);
            continue;
        }
        const auto is = [&](const char* name) { return std::strcmp(token, name) == 0; };
        const auto binary = [&](auto op) {
            // The right operand was pushed last and comes off first: "6 2 /" takes b = 2, then a =
            // 6, and pushes 3. With one operand missing a is 0, so "5 -" gives -5.
            const double b = stack.Pop();
            const double a = stack.Pop();
            stack.Push(op(a, b));
        };
        if (is("t"))
            stack.Push(t);
        else if (is("+"))
            binary([](double a, double b) { return a + b; });
        else if (is("-"))
            binary([](double a, double b) { return a - b; });
        else if (is("*"))
            binary([](double a, double b) { return a * b; });
        else if (is("/"))
            binary([](double a, double b) { return a / b; });
        else if (is("^"))
            binary([](double a, double b) { return std::exp(b * std::log(a)); });
        else if (is("sin"))
            stack.Push(std::sin(stack.Pop()));
        else if (is("cos"))
            stack.Push(std::cos(stack.Pop()));
        else if (is("sqrt"))
            stack.Push(std::sqrt(stack.Pop()));
        else if (is("exp"))
            stack.Push(std::exp(stack.Pop()));
        else if (is("log"))
            stack.Push(std::log(stack.Pop()));
        else if (is("abs"))
            stack.Push(std::fabs(stack.Pop()));
        else if (is("x"))
            stack.Push(x);
        else if (is("y"))
            stack.Push(y);
        else if (is("k1"))
            stack.Push(k1);
        else if (is("k2"))
            stack.Push(k2);
        else if (is("k3"))
            stack.Push(k3);
        else if (is("k4"))
            stack.Push(k4);
    }
    // Values below the top are ignored, so "1 2" gives 2; an empty formula gives 0.
    return stack.Pop();
}

double EvaluateFormula(const char* text, double t, double k1, double k2, double k3, double k4)
{
    return EvaluatePostfix(text, t, 0.0, 0.0, k1, k2, k3, k4);
}

// The formulas of the parametric curve item: texts already in postfix order, tokens separated
// by blanks, operands before their operator ("t 2 * sin" is sin(2 t)). They are evaluated
// token by token on a value stack, once per formula and sample point, without allocating.
//
// A token is a number (read as the C run time reads one: "2x" is 2, "1e2" is 100, a lone "+"
// is no number), or one of t x y k1 k2 k3 k4 + - * / ^ sin cos sqrt exp log abs; anything else
// is skipped. Nothing is reported: numerical trouble travels on as infinities and NaNs.
#pragma once

// The longest formula; longer texts are cut.
constexpr int kFormulaSize = 1024;
// The longest token; longer ones are cut.
constexpr int kFormulaTokenSize = 256;
constexpr int kValueStackSize = 512;

class CFormulaScanner {
public:
    // Copies the text (its first 1023 characters) and starts at its beginning.
    void SetText(const char* text);
    // The next token into out (room for kFormulaTokenSize characters): blanks (0x20 only)
    // skipped, then everything up to the next blank or the end. Empty at the end of the text.
    char* NextToken(char* out);

    char text[kFormulaSize] = {};
    int position = 0;
};

class CValueStack {
public:
    CValueStack() = default;
    // FALSE, storing nothing, when the stack is full.
    int Push(double v);
    // The top value. An empty stack gives 0.0 and stays empty.
    double Pop();

    int count = 0;
    double values[kValueStackSize] = {};
};

double EvaluatePostfix(const char* text, double t, double x, double y, double k1, double k2, double k3, double k4);
// With x and y 0: the form the parametric curve item calls.
double EvaluateFormula(const char* text, double t, double k1, double k2, double k3, double k4);

// The special-command dispatcher: the commands that build objects inside a line (stacked,
// marked and composite characters, character groups, data objects, math boxes, drop capitals,
// attached scripts) go to their handlers through one table. A row without a handler yet takes
// the table's last row: the cell is dropped and counts as a command in the pair spacing. While
// raised or lowered characters are on, an object is set at full size inside a display bracket
// and the reduced size comes back after it.
#include "textengine/format/rectformat.h"

#include "textengine/include/commands.h"

#include <algorithm>

namespace {

constexpr int kSpCommandClass = CHARCLASS_COMMAND;
// The reduced size of raised and lowered characters: 4/7 of the full size, never below this.
constexpr int kSpScriptMinSize = 21;
constexpr int kSpScriptNum = 4;
constexpr int kSpScriptDen = 7;

// How a handler's result is used.
enum class SPRESULT {
    Class,        // it is the class of the token
    KeepClass,    // the class stays as it was
    AdvancePen,   // it is added to the pen x; the class is the command class
};

using SPHANDLER = int (RECTFORMAT::*)();

struct SPROW {
    WORD wCode;
    SPHANDLER pHandler;   // null until the object's handler is written
    SPRESULT result;
};

// The objects: two characters on one spot, a character with marks, overprinted characters, a
// composite character, a character group, an inline data object, the math boxes (fraction,
// radical, delimited stack, matrix, integral, large operator, scripts over and under, lines
// over and under, accent), the drop capital and the attached super- and subscript.
const SPROW kSpRows[] = {
    {TC_PAIROBJECT, &RECTFORMAT::FormStackChars, SPRESULT::Class},
    {TC_OVERPRINT, &RECTFORMAT::FormMarkedChar, SPRESULT::Class},
    {TC_SYMBOLOVERPRINT, &RECTFORMAT::FormOverprint, SPRESULT::KeepClass},
    {TC_COMPOSITE, &RECTFORMAT::FormComposite, SPRESULT::Class},
    {TC_SMALLCOMPOSITE, &RECTFORMAT::FormCharGroup, SPRESULT::Class},
    {TC_DATAOBJECT, &RECTFORMAT::FormDataObject, SPRESULT::Class},
    {TC_MATHBOX, &RECTFORMAT::FormFraction, SPRESULT::Class},
    {TC_RADICALBOX, &RECTFORMAT::FormRadical, SPRESULT::Class},
    {TC_STACKBOX, &RECTFORMAT::FormDelimitedStack, SPRESULT::Class},
    {TC_MATRIXBOX, &RECTFORMAT::FormMatrix, SPRESULT::Class},
    {TC_INTEGRALBOX, &RECTFORMAT::FormIntegral, SPRESULT::Class},
    {TC_OPERATORBOX, &RECTFORMAT::FormBigOperator, SPRESULT::Class},
    {TC_OVERSCRIPTBOX, &RECTFORMAT::FormOverUnderScript, SPRESULT::Class},
    {TC_UNDERSCRIPTBOX, &RECTFORMAT::FormOverUnderScript, SPRESULT::Class},
    {TC_OVERLINEBOX, &RECTFORMAT::FormOverUnderLine, SPRESULT::Class},
    {TC_UNDERLINEBOX, &RECTFORMAT::FormOverUnderLine, SPRESULT::Class},
    {TC_ACCENTBOX, &RECTFORMAT::FormAccent, SPRESULT::Class},
    {TC_DROPCAPBOX, &RECTFORMAT::FormDropCap, SPRESULT::AdvancePen},
    {TC_SUPERSCRIPTBOX, &RECTFORMAT::FormScript, SPRESULT::AdvancePen},
    {TC_SUBSCRIPTBOX, &RECTFORMAT::FormScript, SPRESULT::AdvancePen},
};

const SPROW* SpFindRow(WORD code)
{
    const auto* row = std::find_if(std::begin(kSpRows), std::end(kSpRows), [code](const SPROW& r) { return r.wCode == code; });
    return row != std::end(kSpRows) && row->pHandler ? row : nullptr;
}

} // namespace

void RECTFORMAT::WriteScriptBracket(WORD wXSize, WORD wYSize)
{
    WriteChar(TC_BRACKET, BRACKET_DISPLAYONLY);
    WriteChar(TC_XSIZE, wXSize);
    WriteChar(TC_YSIZE, wYSize);
    WriteChar(TC_BRACKET_END, 0);
}

int RECTFORMAT::DispatchSpecial()
{
    const WORD code = m_Cur.code;
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const bool keepsScript = code == TC_PAIROBJECT || code == TC_OVERPRINT;
    const bool raised = !keepsScript && sf.IsSuperscript();
    const bool lowered = !keepsScript && sf.IsSubscript();
    if (raised || lowered) {
        sf.SetSuperscript(FALSE);
        sf.SetSubscript(FALSE);
        WriteScriptBracket(sf.GetXSize(), sf.GetYSize());
        CalcScriptShift();
    }

    int cls = kSpCommandClass;
    if (const SPROW* row = SpFindRow(code)) {
        const int r = (this->*(row->pHandler))();
        if (row->result == SPRESULT::Class)
            cls = r;
        else if (row->result == SPRESULT::KeepClass)
            cls = m_wClass;
        else
            m_x += r;
    } else {
        ReadCurrent();
    }

    if (raised || lowered) {
        sf.SetSuperscript(raised);
        sf.SetSubscript(lowered);
        const auto reduced = [](WORD size) { return WORD(std::max(kSpScriptMinSize, size * kSpScriptNum / kSpScriptDen)); };
        WriteScriptBracket(reduced(sf.GetXSize()), reduced(sf.GetYSize()));
        CalcScriptShift();
    }
    return cls;
}

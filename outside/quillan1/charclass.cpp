/*
 * Classes a character code by comparing its bytes with fixed ranges; nothing is stored between
 * calls. GetCharClass splits on bit 15: a code without it is classed by its low byte alone, one
 * with it by lead and trail byte together. IsTurnedInVertical starts from the same classes and
 * corrects them with lists of exact codes, so moving a code to another class can also change how
 * it stands in vertical text.
 */
#include "outside/quillan1/charclass.h"

namespace {

bool In(BYTE b, BYTE first, BYTE last) { return b >= first && b <= last; }

WORD SingleByteClass(BYTE b)
{
    // Only 0x20 is a space here; control codes and 0xA0 match no test and end as CHARCLASS_SIGN.
    if (b == 0x20)
        return CHARCLASS_SPACE;
    if (In(b, '0', '9'))
        return CHARCLASS_DIGIT;
    if (In(b, 'A', 'Z') || In(b, 'a', 'z'))
        return CHARCLASS_LATIN;
    // Letters of the Windows Latin code page above ASCII.
    if (b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F || b == 0xAA
        || b == 0xB5 || b == 0xBA || (b >= 0xC0 && b != 0xD7 && b != 0xF7))
        return CHARCLASS_LATIN;
    switch (b) {
    case '.':
    case ',':
        return CHARCLASS_NUMBERMARK;
    case '!':
    case '?':
    case ';':
    case ':':
        return CHARCLASS_SENTENCEMARK;
    case '(':
    case '[':
    case '{':
        return CHARCLASS_OPENBRACKET;
    case ')':
    case ']':
    case '}':
        return CHARCLASS_CLOSEBRACKET;
    case '-':
        return CHARCLASS_HYPHEN;
    case '/':
        return CHARCLASS_SLASH;
    default:
        return CHARCLASS_SIGN;
    }
}

// Row 1 of GB2312: punctuation and signs.
WORD Row1Class(BYTE trail)
{
    switch (trail) {
    case 0xA1:
        return CHARCLASS_SPACE;
    // Quotes and brackets come in pairs, the opening one on an even trail byte and its closing one
    // on the next: 0xB6 opens, 0xB7 closes.
    case 0xAE: case 0xB0: case 0xB2: case 0xB4: case 0xB6: case 0xB8: case 0xBA: case 0xBC: case 0xBE:
        return CHARCLASS_OPENPUNCT;
    case 0xA2: case 0xA3: case 0xAF: case 0xB1: case 0xB3: case 0xB5: case 0xB7: case 0xB9: case 0xBB:
    case 0xBD: case 0xBF:
        return CHARCLASS_CLOSEPUNCT;
    case 0xA4: case 0xC3:
        return CHARCLASS_MIDDLEPUNCT;
    default:
        return CHARCLASS_SYMBOL;
    }
}

// Row 3 of GB2312: full-width ASCII.
WORD Row3Class(BYTE trail)
{
    // The trail byte is the ASCII code plus 0x80, so 0xA8 is ( and 0xBF is ?.
    switch (trail) {
    case 0xA8: case 0xDB: case 0xFB:
        return CHARCLASS_OPENPUNCT;
    case 0xA1: case 0xA9: case 0xAC: case 0xAE: case 0xBA: case 0xBB: case 0xBF: case 0xDD: case 0xFD:
        return CHARCLASS_CLOSEPUNCT;
    default:
        break;
    }
    if (In(trail, 0xB0, 0xB9))
        return CHARCLASS_DIGIT;
    if (In(trail, 0xC1, 0xDA) || In(trail, 0xE1, 0xFA))
        return CHARCLASS_WORDLETTER;
    return CHARCLASS_SYMBOL;
}

WORD DoubleByteClass(WORD c)
{
    const BYTE lead = HIBYTE(c);
    const BYTE trail = LOBYTE(c);
    // Bytes that GBK does not use are classed as symbols rather than refused, and the range tests
    // below need not exclude them.
    if (lead == 0x80 || lead == 0xFF || trail < 0x40 || trail == 0x7F || trail == 0xFF)
        return CHARCLASS_SYMBOL;
    // These trail bytes lie below 0xA1, so the row switch would miss them and they would end as
    // plain symbols.
    switch (c) {
    case 0xA39F: case 0xA49F: case 0xA59F:
        return CHARCLASS_OPENPUNCT;
    case 0xA3A0: case 0xA4A0: case 0xA5A0: case 0xA1A0: case 0xA29F: case 0xA69F: case 0xA6A0: case 0xA974:
        return CHARCLASS_CLOSEPUNCT;
    default:
        break;
    }
    if (trail >= 0xA1) {
        switch (lead) {
        case 0xA1:
            return Row1Class(trail);
        case 0xA3:
            return Row3Class(trail);
        case 0xA4:
            return trail <= 0xF3 ? CHARCLASS_HIRAGANA : CHARCLASS_SYMBOL;
        case 0xA5:
            return trail <= 0xF6 ? CHARCLASS_KATAKANA : CHARCLASS_SYMBOL;
        case 0xA6:
            return In(trail, 0xA1, 0xB8) || In(trail, 0xC1, 0xD8) ? CHARCLASS_LETTER : CHARCLASS_SYMBOL;
        case 0xA7:
            return In(trail, 0xA1, 0xC1) || In(trail, 0xD1, 0xF1) ? CHARCLASS_WORDLETTER : CHARCLASS_SYMBOL;
        case 0xA8:
            return trail <= 0xC0 ? CHARCLASS_LETTER : CHARCLASS_SYMBOL;
        default:
            break;
        }
        // A GB2312 row is the lead byte less 0xA0: 0xB0 is row 16 and 0xF7 row 87.
        if (In(lead, 0xB0, 0xF7) || In(lead, 0x81, 0xA0))
            return CHARCLASS_IDEOGRAPH;
        return CHARCLASS_SYMBOL;
    }
    // Trail bytes 0x40-0xA0: the hanzi that GBK adds above and below the GB2312 area (with
    // those of lead bytes 0x81-0xA0 above, which take every trail byte).
    if (In(lead, 0x81, 0xA0) || In(lead, 0xAA, 0xFE))
        return CHARCLASS_IDEOGRAPH;
    return CHARCLASS_SYMBOL;
}

} // namespace

WORD GetCharClass(WORD wChar)
{
    // The high byte of a code below 0x8000 is ignored. 'A' gives 0x401A, while a hanzi gives
    // 0x0000, so zero is a valid result and no sign of failure.
    if (!(wChar & 0x8000))
        return WORD(CHARCLASS_LIB0 | SingleByteClass(LOBYTE(wChar)));
    return WORD(CHARCLASS_LIB1 | DoubleByteClass(wChar));
}

BOOL IsTurnedInVertical(WORD wChar)
{
    // Settled before the class is asked: the dashes, wave and ellipsis are symbols by class and
    // would stay upright, while 0xA1A2 and 0xA1A3 are closing punctuation and would be turned.
    switch (wChar) {
    case 0xA1AA: case 0xA1AB: case 0xA1AC: case 0xA1AD: case 0xA3AD:
        return TRUE;
    case 0xA1A2: case 0xA1A3: case 0xA1A4: case 0xA1C3:
        return FALSE;
    default:
        break;
    }
    if (!(wChar & 0x8000))
        return FALSE;
    const WORD cls = LOBYTE(GetCharClass(wChar));
    // Brackets and quotation marks; the full-width closing marks ! , . : ; ? stay upright.
    if (cls == CHARCLASS_OPENPUNCT)
        return TRUE;
    if (cls != CHARCLASS_CLOSEPUNCT)
        return FALSE;
    switch (wChar) {
    case 0xA3A1: case 0xA3AC: case 0xA3AE: case 0xA3BA: case 0xA3BB: case 0xA3BF:
    case 0xA1A0: case 0xA29F: case 0xA69F: case 0xA6A0: case 0xA974:
        return FALSE;
    default:
        return TRUE;
    }
}

BOOL IsJoinedInRun(WORD wChar)
{
    return wChar == 0xA1AA || wChar == 0xA1AD;
}

/*
 * Translates keys between Qt's codes and Windows virtual keys and gives the text a virtual key
 * types. Ranges whose codes run in step (letters, digits, function keys, keypad digits) are
 * handled by arithmetic; other keys are looked up in kKeys, which serves both directions. The way
 * back loses detail, since shifted and unshifted keys share one virtual key.
 */
#include "platform/ui/vkmap.h"

#include <Qt>

namespace platform::ui {

namespace {

// One row of kKeys, where the order of rows matters. Several Qt keys may share a virtual key, and
// QtKeyFromVk takes the first: VK_TAB gives Key_Tab and not Key_Backtab, VK_OEM_1 gives
// Key_Semicolon and not Key_Colon.
struct KeyPair {
    int nQtKey;
    UINT nVk;
};

// Keys whose virtual key is not their own character code.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},     {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},        {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},        {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},      {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},      {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},          {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},          {Qt::Key_Select, VK_SELECT},    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},      {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},          {Qt::Key_Super_L, VK_LWIN},     {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},          {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},    {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},      {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},    {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},      {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},    {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},    {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // The shifted digits of a US keyboard.
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

} // namespace

UINT VkFromQtKey(int nQtKey, bool bKeypad)
{
    // Must come before the table, where Key_Asterisk stands for Shift+8: from the keypad it is
    // VK_MULTIPLY, otherwise '8'. Keypad keys not listed here, such as Enter or Home, fall through
    // to the common lookup.
    if (bKeypad) {
        if (nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9)
            return VK_NUMPAD0 + static_cast<UINT>(nQtKey - Qt::Key_0);
        switch (nQtKey) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            break;
        }
    }
    // Qt and Windows both use the ASCII code of the capital letter or digit, so it passes
    // unchanged.
    if ((nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z) || (nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9))
        return static_cast<UINT>(nQtKey);
    // Key_F3 is two past Key_F1 and becomes VK_F1 + 2; F25 and up match nothing and end at 0.
    if (nQtKey >= Qt::Key_F1 && nQtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(nQtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys) {
        if (k.nQtKey == nQtKey)
            return k.nVk;
    }
    return 0;
}

int QtKeyFromVk(UINT nVirtKey)
{
    if ((nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9'))
        return static_cast<int>(nVirtKey);
    if (nVirtKey >= VK_F1 && nVirtKey <= VK_F24)
        return Qt::Key_F1 + static_cast<int>(nVirtKey - VK_F1);
    // The keypad origin is lost: VK_NUMPAD7 becomes plain Key_7, so a caller that needs it must
    // carry it separately.
    if (nVirtKey >= VK_NUMPAD0 && nVirtKey <= VK_NUMPAD9)
        return Qt::Key_0 + static_cast<int>(nVirtKey - VK_NUMPAD0);
    for (const KeyPair& k : kKeys) {
        if (k.nVk == nVirtKey)
            return k.nQtKey;
    }
    return Qt::Key_unknown;
}

QString TextOfVk(UINT nVirtKey, bool bShift)
{
    if (nVirtKey >= 'A' && nVirtKey <= 'Z')
        return QString(QChar(bShift ? nVirtKey : nVirtKey - 'A' + 'a'));
    // The string is indexed by digit, starting with 0: '2' with Shift picks index 2, '@', in
    // agreement with Key_At in kKeys.
    if (nVirtKey >= '0' && nVirtKey <= '9')
        return bShift ? QString(")!@#$%^&*(").mid(static_cast<int>(nVirtKey - '0'), 1) : QString(QChar(nVirtKey));
    if (nVirtKey >= VK_NUMPAD0 && nVirtKey <= VK_NUMPAD9)
        return QString(QChar('0' + static_cast<int>(nVirtKey - VK_NUMPAD0)));
    switch (nVirtKey) {
    case VK_BACK:
        return QString(QChar(8));
    case VK_TAB:
        return QString(QChar(9));
    case VK_RETURN:
        return QString(QChar(13));
    case VK_ESCAPE:
        return QString(QChar(27));
    case VK_SPACE:
        return QString(QChar(' '));
    // The punctuation pairs must agree with the rows of kKeys: VK_OEM_2 types / or ?, and
    // Key_Slash and Key_Question both lead to it.
    case VK_OEM_1:
        return bShift ? ":" : ";";
    case VK_OEM_PLUS:
        return bShift ? "+" : "=";
    case VK_OEM_COMMA:
        return bShift ? "<" : ",";
    case VK_OEM_MINUS:
        return bShift ? "_" : "-";
    case VK_OEM_PERIOD:
        return bShift ? ">" : ".";
    case VK_OEM_2:
        return bShift ? "?" : "/";
    case VK_OEM_3:
        return bShift ? "~" : "`";
    case VK_OEM_4:
        return bShift ? "{" : "[";
    case VK_OEM_5:
        return bShift ? "|" : "\\";
    case VK_OEM_6:
        return bShift ? "}" : "]";
    case VK_OEM_7:
        return bShift ? "\"" : "'";
    default:
        // Arrows and function keys, for example, give an empty text.
        return QString();
    }
}

bool IsExtendedVk(UINT nVirtKey)
{
    // Only the right-hand codes of Ctrl and Alt count; the general VK_CONTROL and VK_MENU, which
    // VkFromQtKey gives, are false. So is VK_RETURN, which both Enter keys share.
    switch (nVirtKey) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

} // namespace platform::ui

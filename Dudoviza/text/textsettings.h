// CTextSettings: the current text settings, the attributes that new text takes and that
// typing and the text commands write into the cells: the fonts by display name, sizes in
// quarter points, italic with its slant, bold with its weight, the script position and the
// three line values a new text object copies into its line environment. The application
// object holds the one current set and hands it to the text objects it edits.
#pragma once

#include "platform/core/cstring.h"

// Script positions of the text settings.
constexpr int kScriptNormal = 0;
constexpr int kScriptSuper = 1;
constexpr int kScriptSub = 2;

class CTextSettings {
public:
    CTextSettings();

    CString m_strLatinFont;   // display name of the font of Western characters
    CString m_strChineseFont; // display name of the font of Chinese characters
    int m_nXSize;             // character width in quarter points
    int m_nYSize;             // character height in quarter points
    int m_bItalic;
    int m_bBold;
    int m_nSlant;             // degrees, used when italic is on; the cells store a < 0 as 32 - a
    int m_nWeight;            // index 0-7 of the weight list, used when bold is on; stored plus 8
    int m_nScript;            // kScriptNormal, kScriptSuper or kScriptSub
    int m_nSpaceWidth;        // index of the space-width list (the line environment's 0x8A27)
    int m_nWordSpace;         // word spacing, 1/742 inch (0x8A0C)
    int m_nLineSpace;         // line spacing, 1/742 inch (0x8A0A)
};

// CTextSettings: the text attributes that new text takes and that the text commands change
// (the fonts, sizes in quarter points, slant, weight, script position and the line values a
// new text object copies into its line environment). The application object holds the one
// current set.
#pragma once

#include "platform/core/cstring.h"

// Script positions of the text settings.
constexpr int kScriptNormal = 0;
constexpr int kScriptSuper = 1;
constexpr int kScriptSub = 2;

class CTextSettings {
public:
    CTextSettings();

    CString m_strLatinFont;   // font of Western characters
    CString m_strChineseFont; // font of Chinese characters
    int m_nXSize;             // character width in quarter points
    int m_nYSize;             // character height in quarter points
    int m_bItalic;
    int m_bBold;
    int m_nSlantAngle;        // used when italic is on; the text stream stores a < 0 as 32 - a
    int m_nBoldLevel;         // used when bold is on; stored as the level plus 8
    int m_nScriptPosition;    // kScriptNormal, kScriptSuper or kScriptSub
    int m_nLineValue1;        // the three values a new text object copies into its line
    int m_nLineValue2;        // environment
    int m_nLineValue3;
};

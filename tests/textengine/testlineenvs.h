// The fonts and line environments the formatter tests set their tables of texts in: the
// program's own environment, and that one in test font A: larger, smaller, in a language with
// no module, with framed characters, with a space divisor, and upright.
#pragma once

#include "tests/textengine/support/testhost.h"

namespace testlineenvs {

constexpr WORD kFontA = 7;
constexpr WORD kFontB = 9;
constexpr WORD kLanguageOne = 0x0100;
constexpr WORD kFrameLine = 1;

struct LineEnvs {
    LINEENV program;
    LINEENV fontA;
    LINEENV big;
    LINEENV small;
    LINEENV language;
    LINEENV framed;
    LINEENV divided;
    LINEENV upright;
};

inline LineEnvs MakeLineEnvs()
{
    LineEnvs envs;
    envs.program = TestHost::ProgramLineEnv();
    envs.fontA = envs.program;
    envs.fontA.m_SimpleFont.SetLibFont(0, kFontA);
    envs.big = envs.fontA;
    envs.big.m_SimpleFont.SetXSize(90);
    envs.big.m_SimpleFont.SetYSize(70);
    envs.small = envs.fontA;
    envs.small.m_SimpleFont.SetXSize(21);
    envs.small.m_SimpleFont.SetYSize(30);
    envs.language = envs.fontA;
    envs.language.m_SimpleFont.SetLanguage(kLanguageOne);
    envs.framed = envs.fontA;
    envs.framed.m_Line.SetPattern(kFrameLine);
    envs.divided = envs.fontA;
    envs.divided.m_nSpaceDivisor = 3;
    envs.upright = envs.fontA;
    envs.upright.m_SimpleFont.SetUpright(TRUE);
    return envs;
}

} // namespace testlineenvs

/*
 * Fills new settings with upright, regular text in normal position; slant and weight wait until
 * italic or bold is turned on.
 */
#include "Dudoviza/text/textsettings.h"

namespace {
// 10.5 points, the body size of Chinese text.
constexpr int kDefaultSizeQuarterPoints = 42;
// Goes into the cells as 32 + 20 = 52.
constexpr int kDefaultSlant = -20;
constexpr int kDefaultWeight = 3;
} // namespace

CTextSettings::CTextSettings()
    : m_strLatinFont("Arial"), m_strChineseFont("宋体"), m_nXSize(kDefaultSizeQuarterPoints),
      m_nYSize(kDefaultSizeQuarterPoints), m_bItalic(0), m_bBold(0), m_nSlant(kDefaultSlant),
      m_nWeight(kDefaultWeight), m_nScript(kScriptNormal), m_nSpaceWidth(0), m_nWordSpace(0), m_nLineSpace(0)
{
}

/*
 * Sets the starting text attributes: both sizes alike, upright, not bold, normal script position.
 */
#include "Dudoviza/shell/frame/textsettings.h"

namespace {
// 10.5 points, the body size of Chinese text.
constexpr int kDefaultSizeQuarterPoints = 42;
// Waits until italic is turned on; the text stream stores it as 32 + 20 = 52.
constexpr int kDefaultSlantAngle = -20;
constexpr int kDefaultBoldLevel = 3;
} // namespace

CTextSettings::CTextSettings()
    : m_strLatinFont("Arial"), m_strChineseFont("宋体"), m_nXSize(kDefaultSizeQuarterPoints),
      m_nYSize(kDefaultSizeQuarterPoints), m_bItalic(0), m_bBold(0), m_nSlantAngle(kDefaultSlantAngle),
      m_nBoldLevel(kDefaultBoldLevel), m_nScriptPosition(kScriptNormal), m_nLineValue1(0), m_nLineValue2(0),
      m_nLineValue3(0)
{
}

#include "outside/quillan1/chinesenum.h"

#include <iterator>

namespace {

// 〇 一 二 三 四 五 六 七 八 九 十. The zero sign lies outside the GB2312 rows, so it is taken
// from the GBK extension where the double-byte fonts carry it.
constexpr WORD kCnDigits[] = {0xA996, 0xD2BB, 0xB6FE, 0xC8FD, 0xCBC4, 0xCEE5,
                              0xC1F9, 0xC6DF, 0xB0CB, 0xBEC5, 0xCAAE};
constexpr int kCnTwenty = 20;
constexpr int kCnThirty = 30;
constexpr WORD kCnTwentyCode = 0xD8A5;  // 廿
constexpr WORD kCnThirtyCode = 0xD8A6;  // 卅

} // namespace

WORD GetChineseNumCode(int nNumber)
{
    if (nNumber >= 0 && nNumber < int(std::size(kCnDigits)))
        return kCnDigits[nNumber];
    if (nNumber == kCnTwenty)
        return kCnTwentyCode;
    if (nNumber == kCnThirty)
        return kCnThirtyCode;
    return 0;
}

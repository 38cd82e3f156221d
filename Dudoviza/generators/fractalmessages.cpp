/*
 * Builds the texts shown when a generator refuses a figure as too large. Each public function
 * looks its format up by id through FractalString, which registers the table on its first call,
 * and then fills in the limits with CString::Format.
 */
#include "Dudoviza/generators/fractalmessages.h"

#include "platform/core/stringtable.h"

namespace {

const char kFractalStringModule[] = "Dudoviza.generators.fractals";

// Both languages of an entry need the same placeholders in the same order, as one Format call
// serves either; %lld is why the limits are cast to long long.
const platform::StringTableEntry kFractalStrings[] = {
    {IDS_LSYSTEM_TOO_LONG, "The figure would have more than %lld steps. Please choose fewer iterations.",
     "图形将超过%lld步,请减少迭代次数."},
    {IDS_DRAGON_TOO_MANY_STEPS, "At most %d steps are possible: the curve would have more than %lld points.",
     "最多只能迭代%d步:曲线将超过%lld个点."},
    {IDS_LACE_TOO_LARGE, "The lace would have more than %lld points. Please choose a smaller frame.",
     "花边将超过%lld个点,请减小边框."},
};

CString FractalString(UINT nID)
{
    static const HINSTANCE s_hModule = platform::RegisterStringTable(kFractalStringModule, kFractalStrings);
    CString str;
    platform::LoadStringFrom(s_hModule, nID, str);
    return str;
}

} // namespace

CString LSystemTooLongText(std::int64_t nLimit)
{
    CString text;
    text.Format(FractalString(IDS_LSYSTEM_TOO_LONG), static_cast<long long>(nLimit));
    return text;
}

CString DragonTooManyStepsText(int nMaxSteps, std::int64_t nLimit)
{
    CString text;
    text.Format(FractalString(IDS_DRAGON_TOO_MANY_STEPS), nMaxSteps, static_cast<long long>(nLimit));
    return text;
}

CString LaceTooLargeText(std::int64_t nLimit)
{
    CString text;
    text.Format(FractalString(IDS_LACE_TOO_LARGE), static_cast<long long>(nLimit));
    return text;
}

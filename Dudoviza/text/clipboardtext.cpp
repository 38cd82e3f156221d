/*
 * Converts text between UTF-8 and the code page's bytes through the platform's GB18030 codec. Text
 * coming in is walked character by character to replace the four-byte forms and only then cut to
 * the limit; text going out is converted whole, with no limit.
 */
#include "Dudoviza/text/clipboardtext.h"

#include "platform/core/textcodec.h"
#include "platform/core/types.h"

namespace {

constexpr BYTE kGbLeadFirst = 0x81;
constexpr BYTE kGbLeadLast = 0xFE;
constexpr BYTE kGbDigitFirst = 0x30;
constexpr BYTE kGbDigitLast = 0x39;
constexpr size_t kGbFourByteLength = 4;
constexpr size_t kGbTwoByteLength = 2;

bool IsGbLead(BYTE b) { return b >= kGbLeadFirst && b <= kGbLeadLast; }

// A lead byte followed by a digit opens one of the code page's four-byte forms.
bool IsFourByteStart(const std::string& gb, size_t k)
{
    // A GBK trail byte is never a digit, so the second byte alone tells the forms apart. The
    // caller makes sure that it exists.
    const auto next = BYTE(gb[k + 1]);
    return next >= kGbDigitFirst && next <= kGbDigitLast;
}

// The longest start of the text that ends at a character's end within the limit.
size_t CutLength(const std::string& gbk, size_t nLimit)
{
    size_t n = 0;
    while (n < gbk.size()) {
        // Two lengths are enough because the four-byte forms were already replaced.
        const size_t step = IsGbLead(BYTE(gbk[n])) ? kGbTwoByteLength : 1;
        // With 9999 single bytes before a double-byte character, the cut falls at 9999, not 10000.
        if (n + step > nLimit)
            break;
        n += step;
    }
    return n;
}

} // namespace

std::string GbkFromClipboardText(std::string_view utf8)
{
    const std::string gb = platform::Gb18030FromUtf8(utf8);
    std::string out;
    out.reserve(gb.size());
    for (size_t k = 0; k < gb.size();) {
        if (!IsGbLead(BYTE(gb[k])) || k + 1 >= gb.size()) {
            out += gb[k++];
        } else if (IsFourByteStart(gb, k)) {
            out += '?';
            k += kGbFourByteLength;
        } else {
            out.append(gb, k, kGbTwoByteLength);
            k += kGbTwoByteLength;
        }
    }
    if (out.size() > kClipboardTextLimit)
        out.resize(CutLength(out, kClipboardTextLimit));
    return out;
}

std::string ClipboardTextFromGbk(std::string_view gbk)
{
    return platform::Utf8FromGb18030(gbk);
}

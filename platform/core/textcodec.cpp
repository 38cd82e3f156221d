#include "platform/core/textcodec.h"

#include "platform/core/debug.h"

#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";
constexpr std::string_view kAnsiReplacement = "?";

// What a byte that begins no valid sequence becomes.
std::string_view DecodeReplacement(unsigned char byte)
{
    // The Windows code page takes a lone 0x80 for the euro sign, and files of the original
    // program may hold it.
    return byte == 0x80 ? std::string_view("\xE2\x82\xAC") : kUtf8Replacement;
}

std::string_view EncodeReplacement(unsigned char) { return kAnsiReplacement; }

bool IsAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (valid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts with iconv, replacing every byte that does not start a valid sequence.
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view (*replacementFor)(unsigned char))
{
    // Most stored texts are plain ASCII, which both encodings share byte for byte.
    if (IsAscii(in))
        return std::string(in);

    std::string out;
    IconvHandle cd(to, from);
    if (!cd.valid()) {
        // Without the converter only the ASCII part can be trusted.
        TRACE("textcodec: no converter from %s to %s\n", from, to);
        for (char c : in) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                out += replacementFor(static_cast<unsigned char>(c));
        }
        return out;
    }

    out.resize(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    size_t used = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t result = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        used = static_cast<size_t>(outPtr - out.data());
        if (result != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ (invalid sequence) or EINVAL (sequence cut off by the end): replace one byte
        // and start again from a clean state at the next.
        const std::string_view replacement = replacementFor(static_cast<unsigned char>(*inPtr));
        if (out.size() - used < replacement.size() + 16)
            out.resize(out.size() * 2 + replacement.size());
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        ++inPtr;
        --inLeft;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Utf8FromGb18030(std::string_view gb)
{
    return Convert("UTF-8", "GB18030", gb, DecodeReplacement);
}

std::string Gb18030FromUtf8(std::string_view utf8)
{
    return Convert("GB18030", "UTF-8", utf8, EncodeReplacement);
}

std::string Utf8FromUtf16Le(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            const char16_t low = unit(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u < 0xE000)
            out += kUtf8Replacement;
        else
            AppendUtf8(out, u);
    }
    if (bytes.size() % 2 != 0)
        out += kUtf8Replacement;
    return out;
}

} // namespace platform

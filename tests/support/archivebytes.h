// Stored forms in tests: building expected bytes independently of the archive, storing into
// bytes and loading from exactly those bytes (so that a read past them is caught).
#pragma once

#include "platform/core/archive.h"
#include "platform/core/file.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace testsupport {

// Little-endian doubles, ints and words.
struct Bytes {
    std::string s;
    Bytes& d(double v)
    {
        const std::uint64_t u = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& i32(std::int32_t v)
    {
        const std::uint32_t u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& w(unsigned v)
    {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
};

inline std::string Store(const std::function<void(CArchive&)>& fn)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fn(ar);
        ar.Close();
    }
    std::string out(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

inline void Load(const std::string& bytes, const std::function<void(CArchive&)>& fn)
{
    std::unique_ptr<BYTE[]> block(new BYTE[bytes.size() + 1]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    CMemFile file(block.get(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    fn(ar);
    ar.Close();
}

// Lower-case hex of bytes, and bytes of hex (spaces and line breaks ignored).
inline std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char ch : bytes) {
        out.push_back(digits[ch >> 4]);
        out.push_back(digits[ch & 15]);
    }
    return out;
}

inline std::string FromHex(const std::string& hex)
{
    std::string digits;
    for (char ch : hex)
        if (ch != ' ' && ch != '\n')
            digits.push_back(ch);
    std::string out;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

} // namespace testsupport

// Conversion between the program's UTF-8 text and the Chinese ANSI code page of its stored
// forms. The code page is taken as GB18030: it is a superset of GBK in which every GBK code,
// including the user-defined areas that the text engine uses for its private characters, maps
// to one Unicode character and back, so text survives the trip to UTF-8 and back unchanged.
//
// Damaged input never stops a conversion and is never read past: each byte that does not begin
// a valid sequence (including a sequence cut off by the end of the input) is replaced, and the
// conversion goes on at the next byte. The replacement is U+FFFD when decoding to UTF-8 and
// '?' when encoding to the code page (the code page's own default character). A lone 0x80 is
// decoded as the euro sign, as the Windows code page does.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Utf8FromGb18030(std::string_view gb);
std::string Gb18030FromUtf8(std::string_view utf8);

// UTF-16 little-endian bytes (the class library's Unicode strings) to UTF-8. An unpaired
// surrogate, and an odd last byte, become U+FFFD.
std::string Utf8FromUtf16Le(std::string_view bytes);

} // namespace platform

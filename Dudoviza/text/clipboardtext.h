// Plain text between the desktop's clipboard (UTF-8) and texts (bytes of the Chinese code
// page, GBK). A character GBK has no form for (the code page's four-byte forms) becomes '?',
// the code page's own default character; text taken in is cut to kClipboardTextLimit bytes at
// a character's end, so that no lead byte is left without its trail byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kClipboardTextLimit = 10000;

std::string GbkFromClipboardText(std::string_view utf8);
std::string ClipboardTextFromGbk(std::string_view gbk);

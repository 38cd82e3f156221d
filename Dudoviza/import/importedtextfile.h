// A text file brought in as one text object.
#pragma once

#include "platform/core/types.h"

#include <string>

class CTextItem;
class CTextSettings;

// The most bytes of a text file that are imported.
constexpr size_t kImportTextMaxBytes = 65535;

// The file's first kImportTextMaxBytes bytes; FALSE when it cannot be read. Text in UTF-8
// (with characters beyond ASCII, or a byte-order mark) is converted to the Chinese code page
// the text object holds; anything else is taken as that code page already.
BOOL ReadImportTextFile(const std::string& path, std::string& bytes);

// Replaces the object's text by the bytes: one cell a character (GBK double-byte codes kept
// together), a paragraph end at each line feed but a last one, tabs as spaces to the next
// multiple of 8 columns, other control bytes dropped; the fonts of the settings and the two
// colour values in front; then typesets it, ending it with a paragraph end as a stored text
// is read back. FALSE, the object then without characters, when the typesetter refused the
// text (a block too long for it, which it reports itself).
BOOL SetImportedText(CTextItem& item, const std::string& bytes, WORD wColourCM, WORD wColourYK,
                     const CTextSettings& settings);

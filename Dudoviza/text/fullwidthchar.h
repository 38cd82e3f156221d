// Full-width and half-width forms of the printable ASCII characters in the text library's
// character set: the GB2312 row 3 form (c + 0xA380), except fifteen characters whose
// full-width forms the library keeps at codes of its own.
#pragma once

#include "platform/core/types.h"

// A character 0x21-0x7E to its full-width code; anything else unchanged.
WORD ToFullWidthChar(WORD wChar);
// A full-width code back to ASCII. Twelve row 3 codes of punctuation are kept as they are.
WORD ToHalfWidthChar(WORD wCode);

// The name fields of a barcode's settings (the font name and the label): NUL-terminated UTF-8
// text, stored whole in the settings file.
#pragma once

#include "platform/core/cstring.h"

#include <cstddef>

namespace barcode {

// Fills the field with the text, cut to the whole characters that fit with the NUL, and zeros
// after it, so that the same text always gives the same field.
void SetNameField(char* pField, size_t nFieldSize, const CString& strText);
// The field's text up to its NUL (or its end).
CString NameFieldText(const char* pField, size_t nFieldSize);

} // namespace barcode

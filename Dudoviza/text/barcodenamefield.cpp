/*
 * Copies text into a fixed-size, zero-filled char field and back, cutting long UTF-8 text between
 * characters.
 */
#include "Dudoviza/text/barcodenamefield.h"

#include <cstring>

namespace barcode {

void SetNameField(char* pField, size_t nFieldSize, const CString& strText)
{
    if (pField == nullptr || nFieldSize == 0)
        return;
    size_t nLength = static_cast<size_t>(strText.GetLength());
    if (nLength >= nFieldSize) {
        // Cut before the character that does not fit whole.
        nLength = nFieldSize - 1;
        // With 8 bytes, a three-byte character at offsets 6 to 8 moves the cut from 7 to 6.
        while (nLength > 0 && (static_cast<unsigned char>(strText[static_cast<int>(nLength)]) & 0xC0) == 0x80)
            --nLength;
    }
    std::memset(pField, 0, nFieldSize);
    std::memcpy(pField, strText.c_str(), nLength);
}

CString NameFieldText(const char* pField, size_t nFieldSize)
{
    // Bounded, so a field without a NUL is not overrun.
    return CString(pField, static_cast<int>(strnlen(pField, nFieldSize)));
}

} // namespace barcode

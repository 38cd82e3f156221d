#include "Dudoviza/text/barcodenamefield.h"

#include "platform/core/textcodec.h"

#include <cstring>
#include <string>

namespace barcode {

void SetNameField(char* pField, size_t nFieldSize, const CString& strText)
{
    if (pField == nullptr || nFieldSize == 0)
        return;
    std::string utf8(strText.c_str(), static_cast<size_t>(strText.GetLength()));
    std::string gb = platform::Gb18030FromUtf8(utf8);
    while (gb.size() >= nFieldSize && !utf8.empty()) {
        // One UTF-8 character less.
        size_t nCut = utf8.size() - 1;
        while (nCut > 0 && (static_cast<unsigned char>(utf8[nCut]) & 0xC0) == 0x80)
            --nCut;
        utf8.resize(nCut);
        gb = platform::Gb18030FromUtf8(utf8);
    }
    std::memset(pField, 0, nFieldSize);
    std::memcpy(pField, gb.data(), gb.size());
}

CString NameFieldText(const char* pField, size_t nFieldSize)
{
    return CString(platform::Utf8FromGb18030(std::string(pField, strnlen(pField, nFieldSize))));
}

} // namespace barcode

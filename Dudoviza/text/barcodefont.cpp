#include "Dudoviza/text/barcodefont.h"

#include "Dudoviza/text/textdefstyle.h"
#include "platform/core/cstring.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/fontcatalog.h"

#include <cstring>
#include <string>

namespace barcode {

namespace {

bool DisplayNameIs(const STYLEREC& record, const std::string& bytes)
{
    const size_t nLen = strnlen(record.szDisplayName, sizeof(record.szDisplayName));
    return nLen == bytes.size() && std::memcmp(record.szDisplayName, bytes.data(), nLen) == 0;
}

} // namespace

namespace {

// The name in the code page, and its stand-in's when it has one (else empty).
struct FontNameBytes {
    std::string name;
    std::string standIn;
};

FontNameBytes NameBytes(const char* pszName)
{
    FontNameBytes bytes;
    bytes.name = platform::Gb18030FromUtf8(pszName);
    const CString strStandIn = MapFaceName(pszName);
    if (strStandIn != CString(pszName))
        bytes.standIn = platform::Gb18030FromUtf8(strStandIn.str());
    return bytes;
}

bool RecordIs(const STYLEREC& record, const FontNameBytes& bytes)
{
    return DisplayNameIs(record, bytes.name) || (!bytes.standIn.empty() && DisplayNameIs(record, bytes.standIn));
}

} // namespace

BOOL IsBarcodeFontName(const STYLEREC& record, const char* pszName)
{
    if (pszName == nullptr || *pszName == '\0')
        return FALSE;
    return RecordIs(record, NameBytes(pszName));
}

int FindBarcodeFontRecord(const STYLEREC* pRecords, int nCount, const char* pszName)
{
    if (pszName == nullptr || *pszName == '\0')
        return -1;
    const FontNameBytes bytes = NameBytes(pszName);
    for (int i = 0; i < nCount; ++i)
        if (RecordIs(pRecords[i], bytes))
            return i;
    return -1;
}

void LookUpBarcodeFont(const char* pszName, int& nFontLib, WORD& wFontId)
{
    nFontLib = 0;
    wFontId = 0;
    const int nTrueType = FindBarcodeFontRecord(CTextDefStyle::m_FontStyles.data(), CTextDefStyle::m_nFontStyles,
                                                pszName);
    if (nTrueType >= 0) {
        nFontLib = FONTLIB_TRUETYPE;
        wFontId = CTextDefStyle::m_FontStyles[size_t(nTrueType)].wId;
        return;
    }
    const int nChinese = FindBarcodeFontRecord(CTextDefStyle::m_ChineseStyles, CTextDefStyle::m_nChineseStyles,
                                               pszName);
    if (nChinese >= 0) {
        nFontLib = FONTLIB_CHINESE;
        wFontId = CTextDefStyle::m_ChineseStyles[nChinese].wId;
    }
}

} // namespace barcode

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

namespace {

// The register's record of the font pszName and its library: among the enumerated fonts
// first, then the built-in Chinese typefaces; null when neither has it.
const STYLEREC* FindFontRecord(const char* pszName, int& nFontLib)
{
    const int nTrueType = FindBarcodeFontRecord(CTextDefStyle::m_FontStyles.data(), CTextDefStyle::m_nFontStyles,
                                                pszName);
    if (nTrueType >= 0) {
        nFontLib = FONTLIB_TRUETYPE;
        return &CTextDefStyle::m_FontStyles[size_t(nTrueType)];
    }
    const int nChinese = FindBarcodeFontRecord(CTextDefStyle::m_ChineseStyles, CTextDefStyle::m_nChineseStyles,
                                               pszName);
    if (nChinese >= 0) {
        nFontLib = FONTLIB_CHINESE;
        return &CTextDefStyle::m_ChineseStyles[nChinese];
    }
    return nullptr;
}

} // namespace

void LookUpBarcodeFont(const char* pszName, int& nFontLib, WORD& wFontId, double* pdSizeFactor)
{
    nFontLib = 0;
    wFontId = 0;
    if (pdSizeFactor != nullptr)
        *pdSizeFactor = 1.0;
    int nLib = 0;
    const STYLEREC* pRecord = FindFontRecord(pszName, nLib);
    if (pRecord == nullptr)
        return;
    nFontLib = nLib;
    wFontId = pRecord->wId;
    if (pdSizeFactor == nullptr)
        return;
    const FontNameBytes bytes = NameBytes(pszName);
    if (!bytes.standIn.empty() && !DisplayNameIs(*pRecord, bytes.name))
        *pdSizeFactor = FaceSizeFactor(pszName);
}

} // namespace barcode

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

BOOL IsBarcodeFontName(const STYLEREC& record, const char* pszName)
{
    if (pszName == nullptr || *pszName == '\0')
        return FALSE;
    if (DisplayNameIs(record, platform::Gb18030FromUtf8(pszName)))
        return TRUE;
    const CString strStandIn = MapFaceName(pszName);
    return strStandIn != CString(pszName) && DisplayNameIs(record, platform::Gb18030FromUtf8(strStandIn.str()));
}

int FindBarcodeFontRecord(const STYLEREC* pRecords, int nCount, const char* pszName)
{
    for (int i = 0; i < nCount; ++i)
        if (IsBarcodeFontName(pRecords[i], pszName))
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

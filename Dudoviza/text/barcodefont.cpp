#include "Dudoviza/text/barcodefont.h"

#include "Dudoviza/text/textdefstyle.h"
#include "platform/core/cstring.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/fontcatalog.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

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

namespace {

// A name's look-up as the register stood: its library, record and size factor.
struct FontLookUp {
    std::string name;
    unsigned nGeneration = 0;
    const STYLEREC* pFonts = nullptr;
    int nFonts = 0;
    int nChinese = 0;
    int nFontLib = 0;
    const STYLEREC* pRecord = nullptr;
    FontNameBytes bytes;
    double dSizeFactor = 1.0;

    // The register is the same while its enumeration count, tables and sizes are; the record
    // found still bears the name.
    bool Holds(const char* pszName) const
    {
        return nGeneration == CTextDefStyle::GetFontGeneration() && pFonts == CTextDefStyle::m_FontStyles.data()
               && nFonts == CTextDefStyle::m_nFontStyles && nChinese == CTextDefStyle::m_nChineseStyles
               && name == pszName && (pRecord == nullptr || RecordIs(*pRecord, bytes));
    }
};

FontLookUp LookUp(const char* pszName)
{
    FontLookUp found;
    found.name = pszName;
    found.nGeneration = CTextDefStyle::GetFontGeneration();
    found.pFonts = CTextDefStyle::m_FontStyles.data();
    found.nFonts = CTextDefStyle::m_nFontStyles;
    found.nChinese = CTextDefStyle::m_nChineseStyles;
    found.pRecord = FindFontRecord(pszName, found.nFontLib);
    found.bytes = NameBytes(pszName);
    if (found.pRecord != nullptr && !found.bytes.standIn.empty() && !DisplayNameIs(*found.pRecord, found.bytes.name))
        found.dSizeFactor = FaceSizeFactor(pszName);
    return found;
}

// The last names looked up: a barcode after another asks for the same font, and the search
// converts its name and walks every record of the machine's fonts.
class FontLookUps {
public:
    static FontLookUps& Shared()
    {
        static FontLookUps lookUps;
        return lookUps;
    }
    FontLookUp Find(const char* pszName)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const FontLookUp& kept : m_kept)
            if (kept.Holds(pszName))
                return kept;
        FontLookUp found = LookUp(pszName);
        if (m_kept.size() >= kMaxKept)
            m_kept.erase(m_kept.begin());
        m_kept.push_back(found);
        return found;
    }

private:
    static constexpr size_t kMaxKept = 8;
    std::mutex m_mutex;
    std::vector<FontLookUp> m_kept;
};

} // namespace

void LookUpBarcodeFont(const char* pszName, int& nFontLib, WORD& wFontId, double* pdSizeFactor)
{
    nFontLib = 0;
    wFontId = 0;
    if (pdSizeFactor != nullptr)
        *pdSizeFactor = 1.0;
    if (pszName == nullptr || *pszName == '\0')
        return;
    const FontLookUp found = FontLookUps::Shared().Find(pszName);
    if (found.pRecord == nullptr)
        return;
    nFontLib = found.nFontLib;
    wFontId = found.pRecord->wId;
    if (pdSizeFactor != nullptr)
        *pdSizeFactor = found.dSizeFactor;
}

} // namespace barcode

// CPSExport: a placed EPS file's PostScript copied into the output between the prolog's
// BeginEPSF and EndEPSF, through one buffer, never holding the file whole.
#include "Dudoviza/output/psexport.h"
#include "outside/general/messages.h"

#include <cstring>
#include <memory>

namespace {

constexpr UINT kEpsStopIconStyle = 0x10;
constexpr BYTE kDosEpsMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
// The DOS EPS header after its magic: six 32-bit fields and a 16-bit checksum.
constexpr UINT kDosEpsFieldBytes = 26;

DWORD LittleEndian32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void ShowEpsFileError(LPCTSTR lpszPath)
{
    CString strText = GLoadResourceFromGeneral(IDS_GENERAL_FILEERROR);
    strText += ": ";
    strText += lpszPath;
    GShowMessage(strText, kEpsStopIconStyle);
}

} // namespace

void CPSExport::WriteBeginEPSF(CFile* pFile)
{
    pFile->Write("\r\nBeginEPSF", 11);
}

void CPSExport::WriteEndEPSF(CFile* pFile)
{
    static constexpr char kEnd[] = "\r\nEndEPSF\r\n%End EPS File";
    pFile->Write(kEnd, sizeof kEnd - 1);
}

BOOL CPSExport::EmbedEPSFile(CFile* pFile, LPCTSTR lpszPath)
{
    static constexpr char kBegin[] = "\r\n%Begin EPS File\r\n";
    pFile->Write(kBegin, sizeof kBegin - 1);
    CFile eps;
    if (lpszPath == nullptr || !eps.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        ShowEpsFileError(lpszPath != nullptr ? lpszPath : "");
        return FALSE;
    }
    std::unique_ptr<BYTE[]> pBlock(new BYTE[kEpsCopyBlock]);
    BYTE magic[4] = {};
    const UINT nMagic = eps.Read(magic, sizeof magic);
    if (nMagic == sizeof magic && std::memcmp(magic, kDosEpsMagic, sizeof magic) == 0) {
        BYTE fields[kDosEpsFieldBytes];
        if (eps.Read(fields, sizeof fields) != sizeof fields) {
            ShowEpsFileError(lpszPath);
            return FALSE;
        }
        m_EpsHeader.dwPSOffset = LittleEndian32(fields);
        m_EpsHeader.dwPSLength = LittleEndian32(fields + 4);
        m_EpsHeader.dwMetaOffset = LittleEndian32(fields + 8);
        m_EpsHeader.dwMetaLength = LittleEndian32(fields + 12);
        m_EpsHeader.dwTiffOffset = LittleEndian32(fields + 16);
        m_EpsHeader.dwTiffLength = LittleEndian32(fields + 20);
        m_EpsHeader.wChecksum = WORD(fields[24] | fields[25] << 8);
        eps.Seek(LONGLONG(m_EpsHeader.dwPSOffset), CFile::begin);
        // Full blocks, then the rest; a section the file does not hold in full is no EPS.
        for (DWORD nLeft = m_EpsHeader.dwPSLength; nLeft > 0;) {
            const UINT nWant = nLeft < kEpsCopyBlock ? UINT(nLeft) : kEpsCopyBlock;
            const UINT nRead = eps.Read(pBlock.get(), nWant);
            pFile->Write(pBlock.get(), nRead);
            if (nRead != nWant) {
                ShowEpsFileError(lpszPath);
                return FALSE;
            }
            nLeft -= nRead;
        }
        return TRUE;
    }
    eps.Seek(0, CFile::begin);
    for (;;) {
        const UINT nRead = eps.Read(pBlock.get(), kEpsCopyBlock);
        pFile->Write(pBlock.get(), nRead);
        if (nRead < kEpsCopyBlock)
            break;
    }
    return TRUE;
}

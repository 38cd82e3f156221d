/*
 * Loads language modules, shared objects named with the extension .LAN, and passes the engine's
 * per-language questions to them. LoadLanguages fills a small table from a list of names; later
 * queries pick a module by its language word, put their arguments into the single record m_Message
 * and call the module's MLMessageProc. Answers come back in the record's reply fields or through a
 * pointer the caller supplied. Since that one record serves all messages, its fields keep old
 * values: set the arguments a message needs just before sending, and read the reply before the
 * next send.
 */
#include "textengine/include/extlanguage.h"

#include "outside/quillan2/tarvopath.h"
#include "outside/quillanrecords/lineenv.h"
#include "platform/core/profile.h"
#include "textengine/display/textenginestate.h"

#include <dlfcn.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The folder libquillan3 was loaded from: modules are code, so they are only ever taken from
// beside the library itself, never from a folder that a profile or the current directory
// names.
std::filesystem::path LibraryFolder()
{
    Dl_info info;
    // The address of a function in this library tells dladdr which loaded file to name. An empty
    // path on failure makes LoadModule refuse every module.
    if (!dladdr(reinterpret_cast<void*>(&InitExtLanguages), &info) || !info.dli_fname)
        return std::filesystem::path();
    std::error_code ec;
    // canonical follows symbolic links, so the folder is that of the real file. The error_code
    // form reports failure instead of throwing.
    const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::filesystem::path() : library.parent_path();
}

// A module name as a profile may give it: a plain file name without extension.
bool IsPlainModuleName(const std::string& name)
{
    // Letters, digits, '_' and '-' leave no way to write a path: "../x" fails at its first dot.
    // The cast is needed because isalnum is undefined for negative char values.
    if (name.empty() || name.size() >= MLNAMESIZE)
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    return true;
}

// A null environment gives language 0, for which FindProc finds no module, so the query ends with
// its "no answer" value.
WORD LanguageOf(const LINEENV* pEnv)
{
    return pEnv ? pEnv->m_SimpleFont.GetLanguage() : 0;
}

} // namespace

EXTLANGUAGE::EXTLANGUAGE() = default;

EXTLANGUAGE::~EXTLANGUAGE()
{
    FreeAll();
}

// The pointer goes into the table itself, so it is good only until the next LoadLanguages, which
// resets the entries.
const MLENTRY* EXTLANGUAGE::GetEntry(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? &m_Entries[nIndex] : nullptr;
}

int EXTLANGUAGE::HasLanguage(WORD wLanguage) const
{
    return FindProc(wLanguage) != nullptr;
}

// The first entry wins when two modules report the same language. The procedure is looked up again
// on each call, so no stored pointer can outlive its module. A module that reported language 0 is
// out of reach here, though SendToAll still serves it.
MLMESSAGEPROC EXTLANGUAGE::FindProc(WORD wLanguage) const
{
    if (wLanguage == 0)
        return nullptr;
    for (int i = 0; i < m_nCount; ++i)
        if (m_Entries[i].wLanguage == wLanguage)
            return reinterpret_cast<MLMESSAGEPROC>(dlsym(m_Entries[i].hModule, "MLMessageProc"));
    return nullptr;
}

int EXTLANGUAGE::Send(MLMESSAGEPROC pfnProc, WORD wMessage)
{
    m_Message.wMessage = wMessage;
    return pfnProc(&m_Message);
}

int EXTLANGUAGE::Send(MLMESSAGEPROC pfnProc, WORD wMessage, void* pInOut)
{
    // The in/out pointer is the caller's for this one call only; the record never keeps it.
    m_Message.pInOut = pInOut;
    const int result = Send(pfnProc, wMessage);
    m_Message.pInOut = nullptr;
    return result;
}

// Results are ignored, and the same record goes to the modules in load order, so what one module
// writes into it is what the next one receives.
void EXTLANGUAGE::SendToAll(WORD wMessage)
{
    for (int i = 0; i < m_nCount; ++i)
        if (auto proc = reinterpret_cast<MLMESSAGEPROC>(dlsym(m_Entries[i].hModule, "MLMessageProc")))
            Send(proc, wMessage);
}

void EXTLANGUAGE::FreeAll()
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_Entries[i].hModule)
            dlclose(m_Entries[i].hModule);
        m_Entries[i] = MLENTRY();
    }
    m_nCount = 0;
}

// Takes a module in only after its file, entry point, handshake, language and name have all been
// obtained. The handle reaches the table at the very end, so each earlier exit after dlopen has to
// close it. The caller must make sure that the table has room.
BOOL EXTLANGUAGE::LoadModule(const CString& strName)
{
    const std::filesystem::path folder = LibraryFolder();
    if (folder.empty())
        return FALSE;
    const std::filesystem::path file = folder / (strName.str() + ".LAN");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return FALSE;
    // RTLD_NOW makes a module with unresolved symbols fail here rather than in a later call.
    // RTLD_LOCAL keeps the modules' symbols apart, as they all export the same name.
    HMODULE hModule = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!hModule)
        return FALSE;
    auto proc = reinterpret_cast<MLMESSAGEPROC>(dlsym(hModule, "MLMessageProc"));
    if (!proc) {
        dlclose(hModule);
        return FALSE;
    }

    m_Message.wHandshake = 1;
    m_Message.pParam1 = const_cast<BYTE*>(MLIDENTIFICATION);
    m_Message.pParam2 = this;
    // Cleared so that an answer left over from the module loaded before cannot pass for this
    // one's.
    m_Message.lReply1 = 0;
    if (!Send(proc, MLMSG_HANDSHAKE) || WORD(m_Message.lReply1) != MLHANDSHAKE_ANSWER) {
        dlclose(hModule);
        return FALSE;
    }

    // The same message is sent twice: with a null pointer for the language word, then with a
    // buffer for the name. The word is saved in between because the second send may overwrite
    // lReply1.
    if (!Send(proc, MLMSG_GETLANGUAGE, nullptr)) {
        dlclose(hModule);
        return FALSE;
    }
    const WORD language = WORD(m_Message.lReply1);
    char name[MLNAMESIZE] = {};
    if (!Send(proc, MLMSG_GETLANGUAGE, name)) {
        dlclose(hModule);
        return FALSE;
    }

    MLENTRY& entry = m_Entries[m_nCount++];
    entry.hModule = hModule;
    entry.wLanguage = language;
    // The module may have filled the whole buffer: the name ends at its last byte at the latest.
    std::memcpy(entry.szName, name, MLNAMESIZE - 1);
    entry.szName[MLNAMESIZE - 1] = '\0';
    return TRUE;
}

void EXTLANGUAGE::LoadLanguages(LPCTSTR lpszNames)
{
    // Modules loaded before are unloaded, not forgotten: their handles would otherwise stay
    // open for the rest of the process and escape the unloading at exit.
    FreeAll();
    const std::string names = lpszNames ? lpszNames : "";
    size_t start = 0;
    // With "AB;CD" the pieces start at 0 and 3, and start then becomes 6, past the size of 5,
    // which ends the loop. Empty pieces, as after a trailing ';', are dropped by
    // IsPlainModuleName.
    while (start <= names.size()) {
        // This is the bound that LoadModule relies on. Refused modules take no slot, so only
        // loaded ones count towards the limit.
        if (m_nCount >= MLMAXLANGUAGES)
            break;
        size_t end = names.find(';', start);
        if (end == std::string::npos)
            end = names.size();
        CString name(names.substr(start, end - start));
        name.Trim();
        if (IsPlainModuleName(name.str()))
            LoadModule(name);
        start = end + 1;
    }
}

int EXTLANGUAGE::ExtGetLanguageFileName(int nIndex, CString& strName)
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nCount)
        return 0;
    auto proc = reinterpret_cast<MLMESSAGEPROC>(dlsym(m_Entries[nIndex].hModule, "MLMessageProc"));
    if (!proc)
        return 0;
    char buffer[260] = {};
    const int result = Send(proc, MLMSG_GETFILENAME, buffer);
    buffer[sizeof(buffer) - 1] = '\0';
    strName = buffer;
    return result;
}

// The language bits of the code itself choose the module, while the whole code is sent as the
// argument.
int EXTLANGUAGE::ExtGetFontLibType(WORD wCode, WORD* pType)
{
    MLMESSAGEPROC proc = FindProc(WORD(wCode & CHARCLASS_LANGUAGEMASK));
    if (!proc)
        return 0;
    m_Message.wParam1 = wCode;
    const int result = Send(proc, MLMSG_FONTLIBTYPE, pType);
    return result;
}

int EXTLANGUAGE::IsDBChar(BYTE byLead, BYTE byTrail, WORD wLanguage)
{
    // Language 0 is answered here without a module: lead 0xB0 with trail 0xA1 gives 1, but lead
    // 0xB0 with trail 0x31 gives 0, since the trail must be at least 0x40.
    if (wLanguage == 0)
        return (byLead & 0x80) && byLead != 0xFF && byTrail >= 0x40 ? 1 : 0;
    MLMESSAGEPROC proc = FindProc(wLanguage);
    if (!proc)
        return 0;
    m_Message.wParam1 = byLead;
    m_Message.wParam2 = byTrail;
    return Send(proc, MLMSG_ISDBCHAR) ? int(WORD(m_Message.lReply1)) : 0;
}

// The two fallbacks differ: without a module the code is shifted by a fixed offset, but when a
// module declines, the code comes back unchanged.
WORD EXTLANGUAGE::SB2DB(WORD wCode, WORD wLanguage)
{
    MLMESSAGEPROC proc = FindProc(wLanguage);
    if (!proc)
        return WORD(wCode + SB2DB_FULLWIDTHOFFSET);
    m_Message.wParam1 = wCode;
    return Send(proc, MLMSG_SB2DB) ? WORD(m_Message.lReply1) : wCode;
}

int EXTLANGUAGE::ExtCharType(const WORD* pChar, const LINEENV* pEnv, int bVertical, int* pClass)
{
    MLMESSAGEPROC proc = FindProc(LanguageOf(pEnv));
    if (!proc)
        return 0;
    m_Message.pParam0 = const_cast<WORD*>(pChar);
    m_Message.pParam1 = const_cast<LINEENV*>(pEnv);
    m_Message.lParamA = bVertical;
    const int result = Send(proc, MLMSG_CHARTYPE, pClass);
    return result;
}

int EXTLANGUAGE::ExtGetCharW(WORD wChar, const LINEENV* pEnv, int bVertical, int nEmAlong, int nEmAcross,
                             int nClass, WORD* pWidth, WORD* pResult, int* pFlag)
{
    MLMESSAGEPROC proc = FindProc(LanguageOf(pEnv));
    if (!proc)
        return 0;
    m_Message.wParam1 = wChar;
    m_Message.pParam1 = const_cast<LINEENV*>(pEnv);
    m_Message.lParamA = bVertical;
    m_Message.lParamB = nEmAlong;
    m_Message.lParamC = nEmAcross;
    m_Message.lParamD = nClass;
    // Three result pointers are needed, so they are set by hand and the plain Send is used. They
    // are cleared afterwards because they belong to the caller for this call only.
    m_Message.pInOut = pWidth;
    m_Message.pParamQ1 = pResult;
    m_Message.pParamQ2 = pFlag;
    const int result = Send(proc, MLMSG_CHARWIDTH);
    m_Message.pInOut = m_Message.pParamQ1 = m_Message.pParamQ2 = nullptr;
    return result;
}

int EXTLANGUAGE::ExtGetPairSpace(WORD wLeftClass, WORD wRightClass, const LINEENV* pEnv, int bVertical,
                                 DWORD* pFlags)
{
    // Classes of two different languages have no common module to ask. The answer bits are
    // replaced here and the caller's other flags are kept.
    if ((wLeftClass & CHARCLASS_LANGUAGEMASK) != (wRightClass & CHARCLASS_LANGUAGEMASK)) {
        *pFlags = (*pFlags & ~PAIRSPACE_ANSWERBITS) | PAIRSPACE_BREAKSTRETCH;
        return 1;
    }
    MLMESSAGEPROC proc = FindProc(LanguageOf(pEnv));
    if (!proc)
        return 0;
    m_Message.wParam1 = wLeftClass;
    m_Message.wParam2 = wRightClass;
    m_Message.pParam1 = const_cast<LINEENV*>(pEnv);
    m_Message.lParamA = bVertical;
    const int result = Send(proc, MLMSG_PAIRSPACE, pFlags);
    return result;
}

int EXTLANGUAGE::ExtGetHyphenChar(const LINEENV* pEnv, WORD* pHyphen)
{
    MLMESSAGEPROC proc = FindProc(LanguageOf(pEnv));
    if (!proc || !Send(proc, MLMSG_HYPHENCHAR))
        return 0;
    *pHyphen = WORD(m_Message.lReply1);
    return 1;
}

int EXTLANGUAGE::ExtGetHyphenLetter(const LINEENV* pEnv, WORD wValue, DWORD* pReply)
{
    MLMESSAGEPROC proc = FindProc(LanguageOf(pEnv));
    if (!proc)
        return 0;
    m_Message.wParam1 = wValue;
    if (!Send(proc, MLMSG_HYPHENLETTER))
        return 0;
    *pReply = DWORD(m_Message.lReply1);
    return 1;
}

int EXTLANGUAGE::ExtHyphenQuery(WORD wMessage, const LINEENV* pEnv, WORD wValue, BYTE* pByte)
{
    if (wMessage != MLMSG_HYPHENQUERY1 && wMessage != MLMSG_HYPHENQUERY2)
        return 0;
    MLMESSAGEPROC proc = FindProc(LanguageOf(pEnv));
    if (!proc)
        return 0;
    m_Message.wParam1 = wValue;
    // Here pInOut works the other way round: the module puts a pointer to its answer there.
    // Clearing it first shows whether the module supplied one.
    m_Message.pInOut = nullptr;
    const int result = Send(proc, wMessage);
    const BYTE* answer = static_cast<const BYTE*>(m_Message.pInOut);
    m_Message.pInOut = nullptr;
    if (!result || !answer)
        return 0;
    *pByte = *answer;
    return 1;
}

int EXTLANGUAGE::ExtPlaceToken(WORD wSelector, WORD wValue, INT_PTR nSecond, DWORD* pReply)
{
    MLMESSAGEPROC proc = FindProc(WORD(wSelector & CHARCLASS_LANGUAGEMASK));
    if (!proc)
        return 0;
    m_Message.wParam1 = wValue;
    m_Message.pParam1 = reinterpret_cast<void*>(nSecond);
    if (!Send(proc, MLMSG_PLACETOKEN))
        return 0;
    *pReply = DWORD(m_Message.lReply1);
    return 1;
}

HANDLE EXTLANGUAGE::ExtCreateFont(void* pLogFont, const FONT* pFont, void* pFontObject, WORD wSize1, WORD wSize2,
                                  int nFlag)
{
    // Font libraries 0 to 3 and 31 are turned away before any module is asked; the null handle
    // tells the caller that no module made a font.
    const SIMPLEFONT& sf = pFont->m_SimpleFont;
    if (sf.GetFontLib() <= 3 || sf.GetFontLib() == 31)
        return nullptr;
    MLMESSAGEPROC proc = FindProc(sf.GetLanguage());
    if (!proc)
        return nullptr;
    m_Message.pParam1 = pLogFont;
    m_Message.pParam2 = const_cast<FONT*>(pFont);
    m_Message.pParam3 = pFontObject;
    m_Message.wParam1 = wSize1;
    m_Message.wParam2 = wSize2;
    m_Message.lParamA = nFlag;
    if (!Send(proc, MLMSG_CREATEFONT))
        return nullptr;
    return reinterpret_cast<HANDLE>(m_Message.lReply2);
}

int EXTLANGUAGE::ExtGetChineseCode(int nNumber, void* pData, void* pResult)
{
    // No language is given, so the first loaded module answers. The order of names in the profile
    // therefore matters.
    if (m_nCount == 0)
        return 0;
    auto proc = reinterpret_cast<MLMESSAGEPROC>(dlsym(m_Entries[0].hModule, "MLMessageProc"));
    if (!proc)
        return 0;
    m_Message.lParamC = nNumber;
    m_Message.pParam1 = pData;
    m_Message.pParam2 = pResult;
    return Send(proc, MLMSG_CHINESECODE) ? 1 : 0;
}

// The library comes back through the in/out pointer and the code through lReply1; pCode is left
// untouched on failure.
int EXTLANGUAGE::ExtGetMarkCode(WORD wMessage, const FONT* pFont, WORD* pLibrary, WORD* pCode)
{
    MLMESSAGEPROC proc = FindProc(pFont->m_SimpleFont.GetLanguage());
    if (!proc)
        return 0;
    const int result = Send(proc, wMessage, pLibrary);
    if (!result)
        return 0;
    *pCode = WORD(m_Message.lReply1);
    return 1;
}

int EXTLANGUAGE::ExtGetUnderPtCode(const FONT* pFont, WORD* pLibrary, WORD* pCode)
{
    return ExtGetMarkCode(MLMSG_UNDERPTCODE, pFont, pLibrary, pCode);
}

int EXTLANGUAGE::ExtGetNullCode(const FONT* pFont, WORD* pLibrary, WORD* pCode)
{
    return ExtGetMarkCode(MLMSG_NULLCODE, pFont, pLibrary, pCode);
}

void EXTLANGUAGE::ExtInitStyleTable(void* pStyleTable)
{
    m_Message.pParam1 = pStyleTable;
    SendToAll(MLMSG_INITSTYLETABLE);
}

void EXTLANGUAGE::ExtInitWideTable()
{
    SendToAll(MLMSG_INITWIDETABLE);
}

void EXTLANGUAGE::ExtInstallNewFont()
{
    // Cleared so that the modules do not see pointers left in the record by earlier queries.
    m_Message.pParam0 = nullptr;
    m_Message.pParam1 = nullptr;
    m_Message.lParamA = 0;
    m_Message.pInOut = nullptr;
    SendToAll(MLMSG_INSTALLFONT);
}

// Reads the list of module names, separated by ';', from the profile. A missing entry gives an
// empty list, which unloads any modules and loads none.
void InitExtLanguages()
{
    char names[128] = {};
    GetPrivateProfileString("External Language", "Languages", "", names, sizeof(names), GetTarvoPath());
    GetExtLanguage()->LoadLanguages(names);
}

EXTLANGUAGE* GetExtLanguage()
{
    return &GetTextEngineState().Languages();
}

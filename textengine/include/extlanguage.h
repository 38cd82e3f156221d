// Extra language modules: scripts other than Chinese and Latin come from separate shared
// libraries, one per language, named "<name>.LAN" and found in the folder of libquillan3.
// Each exports one C entry point, MLMessageProc, which the engine calls with numbered
// messages in one shared record. Wherever the engine classifies, measures, converts or draws a
// character whose FONT carries a language (SIMPLEFONT::GetLanguage), it asks the module of that
// language first and falls back on its own rules when no module answers.
//
// A host loads the modules once with InitExtLanguages; the library unloads them when it is
// unloaded. The drawing program loads none, so there every query takes its fallback.
//
// This header is also the modules' side of the protocol. A module:
//   - answers message 1 (the handshake) only when P1 points at the 16 bytes of
//     MLIDENTIFICATION, by returning non-zero with MLHANDSHAKE_ANSWER in R1;
//   - answers message 10 twice: first with its language id (language << 8, 0x0100-0x1F00) in
//     R1, then, with Q0 set, by copying its name (at most 31 bytes and a zero) into the 32 bytes
//     at Q0;
//   - keeps the pointers it is given only during the call, and returns 0 for every message it
//     does not handle.
// The fields follow the Windows record of the original modules in order; pointers are the
// machine's, so the byte offsets differ from it.
#pragma once

#include "outside/quillanrecords/fontsize.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "textengine/include/quillan3api.h"

class FONT;
class LINEENV;

constexpr int MLMAXLANGUAGES = 16;
constexpr int MLNAMESIZE = 32;
// Compared by content; every module has its own copy (an inline variable would make a module
// impossible to unload).
constexpr BYTE MLIDENTIFICATION[16] = {'Q', 'u', 'i', 'l', 'l', 'a', 'n', '3', ' ', 'E', 'x', 't', 'L', 'a', 'n', 'g'};
constexpr WORD MLHANDSHAKE_ANSWER = 0x3351;

// Message numbers.
enum : WORD {
    MLMSG_HANDSHAKE = 1,
    MLMSG_INITSTYLETABLE = 3,
    MLMSG_INITWIDETABLE = 4,
    MLMSG_GETLANGUAGE = 10,
    MLMSG_GETFILENAME = 12,
    MLMSG_HYPHENCHAR = 21,
    MLMSG_HYPHENLETTER = 22,
    MLMSG_HYPHENQUERY1 = 23,
    MLMSG_HYPHENQUERY2 = 24,
    MLMSG_PAIRSPACE = 25,
    MLMSG_CHARTYPE = 27,
    MLMSG_CHARWIDTH = 28,
    MLMSG_FONTLIBTYPE = 29,
    MLMSG_PLACETOKEN = 30,
    MLMSG_CREATEFONT = 31,
    MLMSG_CHINESECODE = 32,
    MLMSG_UNDERPTCODE = 33,
    MLMSG_ISDBCHAR = 34,
    MLMSG_NULLCODE = 35,
    MLMSG_SB2DB = 36,
    MLMSG_INSTALLFONT = 38,
};

// The pair-space flags (message 25) that a pair of two languages is answered with: the
// answer's bits are cleared, then a break is allowed and the space may stretch.
constexpr DWORD PAIRSPACE_ANSWERBITS = 0x7EBF;
constexpr DWORD PAIRSPACE_BREAKSTRETCH = 0x0140;
// Without a module, SB2DB gives the GBK full-width form: the code plus this offset.
constexpr WORD SB2DB_FULLWIDTHOFFSET = 0xA380;

// The one record passed to every module call. Fields a message does not name keep what the
// previous call left.
struct MLMESSAGE {
    WORD wHandshake;      // set to 1 by the handshake
    WORD wMessage;        // message number
    WORD wParam1;         // first word argument
    WORD wParam2;         // second word argument
    LONG lParamA;         // argument A
    LONG lParamB;         // argument B
    LONG lParamC;         // argument C
    LONG lParamD;         // argument D
    DWORD dwReserved1;
    void* pParam0;        // P0
    void* pParam1;        // P1
    void* pParam2;        // P2
    void* pParam3;        // P3
    DWORD dwReserved2;
    INT_PTR lReply2;      // R2
    LONG lReply1;         // R1, read as 16 or 32 bits by message
    WORD wReserved3;
    void* pInOut;         // Q0
    void* pParamQ1;       // Q1
    void* pParamQ2;       // Q2
};

using MLMESSAGEPROC = int (*)(MLMESSAGE* pMessage);

struct MLENTRY {
    HMODULE hModule = nullptr;
    WORD wLanguage = 0;
    char szName[MLNAMESIZE] = {};
};

class QUILLAN3_API EXTLANGUAGE {
public:
    EXTLANGUAGE();
    ~EXTLANGUAGE();
    EXTLANGUAGE(const EXTLANGUAGE&) = delete;
    EXTLANGUAGE& operator=(const EXTLANGUAGE&) = delete;

    int GetCount() const { return m_nCount; }
    const MLENTRY* GetEntry(int nIndex) const;
    // 1 when a loaded module has the language.
    int HasLanguage(WORD wLanguage) const;

    // Loads the modules named in the list ("RUS;JPN"), after unloading those loaded before.
    // Names are plain file names without extension (letters, digits, '_' and '-'); any other
    // name is passed over. At most MLMAXLANGUAGES are loaded.
    void LoadLanguages(LPCTSTR lpszNames);
    // Unloads every module.
    void FreeAll();

    // Message 12: the module's file name; 0 when the index is not below the count.
    int ExtGetLanguageFileName(int nIndex, CString& strName);
    // Message 29 to the module whose id is bits 8-11 of the code; 0 when those bits are 0 or no
    // module has that id.
    int ExtGetFontLibType(WORD wCode, WORD* pType);
    // 1 when the two bytes make a double-byte character of the language.
    int IsDBChar(BYTE byLead, BYTE byTrail, WORD wLanguage);
    // The double-byte form of a single-byte code in the language.
    WORD SB2DB(WORD wCode, WORD wLanguage);

    // Queries by the language of the environment they are given; non-zero when the module of
    // that language answered.
    int ExtCharType(const WORD* pChar, const LINEENV* pEnv, int bVertical, int* pClass);
    int ExtGetCharW(WORD wChar, const LINEENV* pEnv, int bVertical, int nEmAlong, int nEmAcross, int nClass,
                    WORD* pWidth, WORD* pResult, int* pFlag);
    // Message 25. Two classes of different languages (bits 8-11) are not asked about: the
    // flags' PAIRSPACE_ANSWERBITS become PAIRSPACE_BREAKSTRETCH and the result is 1.
    int ExtGetPairSpace(WORD wLeftClass, WORD wRightClass, const LINEENV* pEnv, int bVertical, DWORD* pFlags);
    int ExtGetHyphenChar(const LINEENV* pEnv, WORD* pHyphen);
    int ExtGetHyphenLetter(const LINEENV* pEnv, WORD wValue, DWORD* pReply);
    // Messages 23 and 24: the byte the module points at.
    int ExtHyphenQuery(WORD wMessage, const LINEENV* pEnv, WORD wValue, BYTE* pByte);
    // Message 30 to the module whose id is bits 8-11 of wSelector.
    int ExtPlaceToken(WORD wSelector, WORD wValue, INT_PTR nSecond, DWORD* pReply);
    // Message 31, only for a FONT whose font library is above 3 and not 31: the font the
    // module made, or null.
    HANDLE ExtCreateFont(void* pLogFont, const FONT* pFont, void* pFontObject, WORD wSize1, WORD wSize2, int nFlag);
    // Message 32 to the first module: 1 when it answered.
    int ExtGetChineseCode(int nNumber, void* pData, void* pResult);
    // Messages 33 and 35: the code of the emphasis mark and of the placeholder, and their
    // font library.
    int ExtGetUnderPtCode(const FONT* pFont, WORD* pLibrary, WORD* pCode);
    int ExtGetNullCode(const FONT* pFont, WORD* pLibrary, WORD* pCode);

    // Messages 3, 4 and 38 to every module.
    void ExtInitStyleTable(void* pStyleTable);
    void ExtInitWideTable();
    void ExtInstallNewFont();

private:
    // The entry point of the first module of the language, or null (always for language 0).
    MLMESSAGEPROC FindProc(WORD wLanguage) const;
    int Send(MLMESSAGEPROC pfnProc, WORD wMessage);
    int Send(MLMESSAGEPROC pfnProc, WORD wMessage, void* pInOut);
    void SendToAll(WORD wMessage);
    BOOL LoadModule(const CString& strName);
    int ExtGetMarkCode(WORD wMessage, const FONT* pFont, WORD* pLibrary, WORD* pCode);

    int m_nCount = 0;
    MLENTRY m_Entries[MLMAXLANGUAGES];
    MLMESSAGE m_Message = {};
};

// Loads the modules that key "Languages" of section [External Language] of the engine profile
// names (at most 127 characters).
QUILLAN3_API void InitExtLanguages();
// The library's table of modules.
QUILLAN3_API EXTLANGUAGE* GetExtLanguage();

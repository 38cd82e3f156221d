// The library's start-up and exit. One application object exists per process, made when the
// library is loaded; its InitInstance runs as soon as it exists and makes the library's state
// (textengine/display/textenginestate.h), its ExitInstance runs when the library is unloaded.
// The state goes with the application object, after the exit: GetFontSize and GetExtLanguage
// hand hosts references into it, which stay good for as long as the library is loaded, also
// when a host calls ExitInstance itself.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <memory>

class CTextEngineState;

class CTextEngineApp {
public:
    explicit CTextEngineApp(LPCTSTR lpszModuleName);
    ~CTextEngineApp();
    CTextEngineApp(const CTextEngineApp&) = delete;
    CTextEngineApp& operator=(const CTextEngineApp&) = delete;

    // Makes the library's state; sets the resource handle, the character raster operation and
    // the number-type texts.
    BOOL InitInstance();
    // Unloads every language module.
    int ExitInstance();
    // The library's state, made now when InitInstance has not made it. Inline, as the
    // formatter asks for it at every argument and character size.
    CTextEngineState& GetState() { return m_pState ? *m_pState : MakeState(); }

    LPCTSTR m_pszAppName;
    // The module whose texts the library's LoadString calls use.
    HINSTANCE m_hResource = nullptr;

private:
    CTextEngineState& MakeState();

    std::unique_ptr<CTextEngineState> m_pState;
};

// Raster operations of the character bitmaps: destination AND NOT source, and SRCAND.
constexpr DWORD CHARROP_TWOCOLOR = 0x00220326;
constexpr DWORD CHARROP_SRCAND = 0x008800C6;

// The raster operation for a device of so many bits per pixel and planes: a device of at most
// two colours (bits + planes below 3) draws characters inverted.
DWORD CharRasterOpFor(int nBitsPixel, int nPlanes);

// The raster operation the character bitmap effects blit with.
extern DWORD charRasterOp;

// The number-type texts (strings 711-723), each kept to the 12 bytes of its slot in the
// Chinese code page; empty outside 0-12.
constexpr int NUMBERTYPE_SLOTS = 13;
constexpr int NUMBERTYPE_SLOTSIZE = 12;
CString GetNumberTypeText(int nIndex);

// The library's application object.
CTextEngineApp& GetTextEngineApp();

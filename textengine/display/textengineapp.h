// The library's start-up and exit. One application object exists per process, made when the
// library is loaded together with the library's other global objects (the size calculator and
// the language table, made first); its InitInstance runs as soon as they exist and its
// ExitInstance when the library is unloaded.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CTextEngineApp {
public:
    explicit CTextEngineApp(LPCTSTR lpszModuleName);
    CTextEngineApp(const CTextEngineApp&) = delete;
    CTextEngineApp& operator=(const CTextEngineApp&) = delete;

    // Sets the resource handle, the character raster operation and the number-type texts.
    BOOL InitInstance();
    // Unloads every language module.
    int ExitInstance();

    LPCTSTR m_pszAppName;
    // The module whose texts the library's LoadString calls use.
    HINSTANCE m_hResource = nullptr;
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

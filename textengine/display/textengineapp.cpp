#include "textengine/display/textengineapp.h"

#include "platform/core/stringtable.h"
#include "platform/core/textcodec.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/extcharwnd.h"
#include "textengine/display/textenginestate.h"

#include <string>

DWORD charRasterOp = CHARROP_SRCAND;

namespace {

CString numberTypeTexts[NUMBERTYPE_SLOTS];

CTextEngineApp theApp("TARVOWORD.DLL");

// What the framework's entry does when the library is loaded and unloaded: the start-up, and
// the exit before the application object, and with it the library's state, goes.
struct EngineModuleEntry {
    EngineModuleEntry() { theApp.InitInstance(); }
    ~EngineModuleEntry() { theApp.ExitInstance(); }
} engineModuleEntry;

// A text cut to what a slot holds in the code page, at a character boundary.
CString CutToSlot(const CString& text)
{
    std::string cut = text.str();
    while (!cut.empty() && platform::Gb18030FromUtf8(cut).size() > size_t(NUMBERTYPE_SLOTSIZE - 1)) {
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
            --end;
        cut.resize(end);
    }
    return CString(cut);
}

} // namespace

CTextEngineApp::CTextEngineApp(LPCTSTR lpszModuleName) : m_pszAppName(lpszModuleName) {}

CTextEngineApp::~CTextEngineApp() = default;

BOOL CTextEngineApp::InitInstance()
{
    GetState();
    m_hResource = RegisterEngineTexts(m_pszAppName);
    RegisterExtCharResources(m_pszAppName);
    // The library is loaded before its host has a display connection (the host's application
    // object does not exist yet), so the screen cannot be probed here: as when no information
    // context of the display can be made, characters are blitted with SRCAND. The printing
    // mode sets the operation for its own device with CharRasterOpFor.
    charRasterOp = CHARROP_SRCAND;
    for (int i = 0; i < NUMBERTYPE_SLOTS; ++i) {
        CString text;
        platform::LoadStringFrom(m_hResource, IDS_NUMBERTYPE_FIRST + UINT(i), text);
        numberTypeTexts[i] = CutToSlot(text);
    }
    return TRUE;
}

int CTextEngineApp::ExitInstance()
{
    if (m_pState)
        m_pState->Languages().FreeAll();
    return 0;
}

CTextEngineState& CTextEngineApp::MakeState()
{
    m_pState = std::make_unique<CTextEngineState>();
    return *m_pState;
}

// Here, beside the application object, so that reaching the state takes no further call.
CTextEngineState& GetTextEngineState()
{
    return theApp.GetState();
}

DWORD CharRasterOpFor(int nBitsPixel, int nPlanes)
{
    return nBitsPixel + nPlanes < 3 ? CHARROP_TWOCOLOR : CHARROP_SRCAND;
}

CString GetNumberTypeText(int nIndex)
{
    return nIndex >= 0 && nIndex < NUMBERTYPE_SLOTS ? numberTypeTexts[nIndex] : CString();
}

CTextEngineApp& GetTextEngineApp()
{
    return theApp;
}

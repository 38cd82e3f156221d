// The text library's process-wide state: what every width, class and language query of the
// library reads. The library's start-up makes it (CTextEngineApp::InitInstance) and it is freed
// with the application object when the library is unloaded; a caller that comes before the
// start-up gets one made on first use, so no query ever meets a missing state.
//
// The library owns the size calculator and the table of language modules. The width table
// (Quillan1) and the style table (Quillan2) stay owned by their own libraries, one per process,
// because a host reads and loads them directly as well; the state only points at them, so the
// host and the library always see the same tables. The engine profile's name stays with
// Quillan2 (outside/quillan2/tarvopath.h) for the same reason.
#pragma once

#include "outside/quillanrecords/fontsize.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/displaystate.h"
#include "textengine/format/hyphenbuffers.h"
#include "textengine/include/extlanguage.h"

class CWideTable;
class EXTCHARWND;
class STYLETABLE;

class CTextEngineState {
public:
    CTextEngineState();
    CTextEngineState(const CTextEngineState&) = delete;
    CTextEngineState& operator=(const CTextEngineState&) = delete;

    CFONTSIZE& FontSize() { return m_FontSize; }
    EXTLANGUAGE& Languages() { return m_Languages; }
    CWideTable& WideTable() { return *m_pWideTable; }
    STYLETABLE& StyleTable() { return *m_pStyleTable; }

    // The formatter's two process-wide words. The key-stop marker is written into the output
    // once per process, where a pending key took the rest of a block over unformatted; a
    // marker cell met in a source clears it again. The last paragraph space is the space most
    // recently added above a paragraph, which a redrawn line's rectangle also covers.
    BOOL IsKeyStopWritten() const { return m_bKeyStopWritten; }
    void SetKeyStopWritten(BOOL b) { m_bKeyStopWritten = b; }
    int GetLastParaSpace() const { return m_nLastParaSpace; }
    void SetLastParaSpace(int n) { m_nLastParaSpace = n; }
    // Math-box arguments take the light route (on unless turned off): their nested formatters
    // are made in room kept per nesting level and work in buffers kept there, cleared only as
    // far as the last one wrote, the environment differences around an argument and at its
    // first line are written from what is known to differ, and a box places its arguments in
    // one walk. Off, every argument gets a formatter with newly allocated buffers, every
    // difference is found by comparing the whole environments and the arguments are moved
    // and their lines dissolved walk by walk; the output is the same either way, which the
    // tests hold the light route to.
    BOOL IsLightArguments() const { return m_bLightArguments; }
    void SetLightArguments(BOOL b) { m_bLightArguments = b; }
    // A line's runs of single-byte characters of word classes, and the kerns and commands
    // between them, take the short way through the line loop (on unless turned off): one loop
    // that places them as the token steps would, without their dispatch. Off, every token
    // goes through the general steps; the output is the same either way, which the tests hold
    // the short way to.
    BOOL IsShortPlainTokens() const { return m_bShortPlainTokens; }
    void SetShortPlainTokens(BOOL b) { m_bShortPlainTokens = b; }

    // --- hyphenation ---
    // The word buffers and the pattern tables of the one hyphenation that may run at a time.
    HYPHENBUFFERS& Hyphenation() { return m_Hyphenation; }

    // The display's module state (printing, minimum size, display LOGFONT, reference DC).
    CDisplayState& Display() { return m_Display; }

    // --- extended-character palette ---
    // The one palette of the process (CreateExtChar), and the LOGFONT its cell glyphs are
    // drawn with.
    EXTCHARWND* GetExtCharWnd() const { return m_pExtCharWnd; }
    void SetExtCharWnd(EXTCHARWND* p) { m_pExtCharWnd = p; }
    LOGFONT& ExtCharLogFont() { return m_ExtCharLogFont; }

    // The dialogs' process-wide values (colour table, font styles, host environment, ...).
    CDialogGlobals& Dialogs() { return m_Dialogs; }

private:
    CDisplayState m_Display;
    CDialogGlobals m_Dialogs;
    CFONTSIZE m_FontSize;
    EXTLANGUAGE m_Languages;
    CWideTable* m_pWideTable;
    STYLETABLE* m_pStyleTable;
    BOOL m_bKeyStopWritten = FALSE;
    int m_nLastParaSpace = 0;
    BOOL m_bLightArguments = TRUE;
    BOOL m_bShortPlainTokens = TRUE;
    HYPHENBUFFERS m_Hyphenation;
    EXTCHARWND* m_pExtCharWnd = nullptr;
    LOGFONT m_ExtCharLogFont;
};

// The library's state (made here when the start-up has not made it).
CTextEngineState& GetTextEngineState();

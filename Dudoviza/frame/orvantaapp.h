// COrvantaApp: the program's one application object. It holds the program-wide settings
// (undo limit, snap field, length unit, nudge and duplicate offsets, the default page and the
// current text settings), writes the font profile the text engine reads, registers the
// document template, creates the main frame and processes the command line.
//
// The settings are read once at start-up (LoadSettings) and written once when the program
// ends (SaveSettings, from ExitInstance while the windows still exist, else from the
// destructor). Other code reads and writes the members directly.
#pragma once

#include "Dudoviza/document/papersize.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/core/cstring.h"
#include "platform/ui/winapp.h"

// The operating system's version record, as the program keeps it; only the platform id is
// read. This system always reports the NT platform: its drawing layer takes 32-bit
// coordinates.
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};

// The largest logical coordinate of a 32-bit drawing layer, and of a 16-bit one.
constexpr int kMaxCoord32 = 0x7FFFFFFF;
constexpr int kMaxCoord16 = 0x7FFF;

// Profile sections and keys of the program's settings.
constexpr const char* kSectionSetting = "Setting";
constexpr const char* kSectionPageSetting = "Page Setting";

class CCurveParamFunc;

class COrvantaApp : public CWinApp {
public:
    COrvantaApp();
    ~COrvantaApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Every open of a drawing (File Open, a dropped file, the command line) reads its linked
    // pictures with their progress shown and Cancel offered once a read takes long; the
    // pictures a Cancel left unread stay in the drawing unread, named in one message.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;

    void LoadSettings();
    void SaveSettings();
    // Hands m_nUndoSteps to the documents: every undo list trims to it from its next record.
    void ApplyUndoSteps();
    // Hands m_DefaultPaper to the documents: every drawing made from now on takes that page.
    void ApplyDefaultPaper();
    // The font register, the font profile, the style and width files, and the engine's
    // tables loaded from them.
    void InitFontConfiguration();
    // Opens the colour-conversion tables; TRUE on success.
    BOOL LoadConvertTables();

    // TRUE on the NT platform, which this system always is.
    static BOOL IsWinNT();
    // The largest logical coordinate the view may use.
    static int GetMaxCoord();

    char m_szProgramPath[255];
    OSVERSIONINFO m_osvi;
    UINT m_nUndoSteps;
    UINT m_nSnapField;
    double m_dNudge;
    int m_nUnitIndex;
    double m_dDuplicateX;
    double m_dDuplicateY;
    CTextSettings m_TextSettings;
    CPaperSize m_DefaultPaper;
    // The formula every curve of the Curve command shares: made by the first one, held here
    // (one reference) until the application goes.
    CCurveParamFunc* m_pCurveFunc = nullptr;

protected:
    // Help's About: the About box, modal.
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    // Settings are written once: at the exit step, or by the destructor when there was none.
    BOOL m_bSettingsSaved = FALSE;
};

// The program's application object (null when another CWinApp is current, as in tests).
COrvantaApp* GetOrvantaApp();

class CTextDefStyle;
// The program's font register (orvantaapp_fonts.cpp).
CTextDefStyle* GetTextStyleTable();

/*
 * Makes the font files in the program folder known to fontconfig and to Qt, with one flag for each
 * so that neither is given them twice. A call made before the QGuiApplication exists serves
 * fontconfig alone, and a later call adds the Qt half. EngineFontFile uses the same font table but
 * does not depend on registration.
 */
#include "outside/quillan2/enginefonts.h"

#include "outside/quillan2/tarvopath.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <filesystem>

namespace {

struct ShippedFont {
    const char* pszFace;
    const char* pszFile;
};
constexpr ShippedFont kShippedFonts[] = {{"GBK_S", "GBK_S.ttf"}};

struct Registered {
    bool bFontconfig = false;
    bool bWindowSystem = false;
};

Registered& State()
{
    static Registered state;
    return state;
}

} // namespace

void RegisterEngineFonts()
{
    Registered& s = State();
    // Qt's font database needs a QGuiApplication; a plain QCoreApplication or none at all gives
    // false.
    const bool bGui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (s.bFontconfig && (s.bWindowSystem || !bGui))
        return;
    for (const ShippedFont& font : kShippedFonts) {
        const CString path = GetCurrentPath() + font.pszFile;
        if (!std::filesystem::exists(path.c_str()))
            continue;
        if (!s.bFontconfig && FcInit())
            FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()));
        if (bGui && !s.bWindowSystem)
            QFontDatabase::addApplicationFont(QString::fromUtf8(path.c_str()));
    }
    // Set after the loop so that every font in the table is handled, and set even for a missing
    // file, which is therefore not tried again.
    s.bFontconfig = true;
    s.bWindowSystem = s.bWindowSystem || bGui;
}

CString EngineFontFile(LPCTSTR lpszFaceName)
{
    for (const ShippedFont& font : kShippedFonts) {
        if (CString(lpszFaceName) != font.pszFace)
            continue;
        const CString path = GetCurrentPath() + font.pszFile;
        return std::filesystem::exists(path.c_str()) ? path : CString();
    }
    return CString();
}

// Fonts and font folders for the text library tests.
//
// EngineFolder makes a temporary font folder with its engine profile and names the profile to
// the library for the length of a test. TestFontSet lets the library see only the fonts of the
// families given (a fontconfig configuration of those files alone), so that the installation
// tests do not depend on what else the machine has. IndependentAdvance reads an advance from
// the font file without hinting, as the oracle of the measured widths.
#pragma once

#include "outside/quillan1/widthfile.h"
#include "tests/support/tempdir.h"

#include <initializer_list>
#include <string>

struct _FcConfig;

class EngineFolder {
public:
    EngineFolder();
    ~EngineFolder();
    EngineFolder(const EngineFolder&) = delete;
    EngineFolder& operator=(const EngineFolder&) = delete;

    std::string Profile() const { return m_dir.file("qxfont.ini"); }
    std::string FontFolder() const { return m_dir.path(); }
    std::string WideFolder() const { return m_dir.file("Wide"); }
    std::string File(const std::string& name) const { return m_dir.file(name); }
    std::string WidePath(int nFontId) const;

    // Writes a width file of the font with every width set to nWidth, or the widths given.
    void WriteWidths(int nFontId, int nWidth, const char* pszFace = "Test Face") const;
    void WriteWidths(int nFontId, const BYTE (&widths)[256], const char* pszFace) const;
    // The same with each code's width given by widthOf.
    void WriteWidths(int nFontId, BYTE (*widthOf)(int), const char* pszFace) const;

private:
    testsupport::TempDir m_dir;
};

// Widths that differ from code to code and between the two sets, so that a width taken for the
// wrong code or font shows.
inline BYTE DistinctWidthA(int c) { return BYTE(20 + c % 61); }
inline BYTE DistinctWidthB(int c) { return BYTE(90 - c % 37); }

class TestFontSet {
public:
    explicit TestFontSet(std::initializer_list<const char*> families);
    ~TestFontSet();
    TestFontSet(const TestFontSet&) = delete;
    TestFontSet& operator=(const TestFontSet&) = delete;

private:
    _FcConfig* m_previous;
};

// The file of a family's regular face on this machine; empty when the family is not installed.
std::string FontFileOf(const char* pszFamily);

// The advance of a character in a 96-pixel em, from the font's unscaled metrics, rounded.
int IndependentAdvance(const std::string& file, unsigned nCodePoint);

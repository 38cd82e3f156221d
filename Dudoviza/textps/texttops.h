// The PostScript of typeset text: the page writer TOPS and the converter PUBLICTEXTTOPS, and
// the GBK code set-up around them.
//
// The converter writes what the text library's display draws, in a user space of the writer's
// unit (1/742 inch) with y downwards from the text box's top-left corner, which the caller has
// set up: for every face the text uses, a Type 3 font of the glyphs it uses (outlines as
// CGlyphOutlineReader reads them, so TrueType and CFF faces alike; glyph names uniXXXX); then
// each run of characters of one face, size, slant, colour and baseline shown with the
// prolog's tfo and tx, every character at its typeset x. Nothing is laid out again. A face
// used at a weight gets fonts of its own, whose glyphs stroke their outline with the
// display's weight pen as well as filling it.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/core/cstring.h"
#include "platform/core/globalmem.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"

class CFile;
class LINEENV;
struct TEXT;

// Where the writer finds the face names of a font library and font id (the drawing program's
// font register): the Chinese and the Latin face and the character set of the fonts.
class CTextFaceNames {
public:
    virtual void GetFaceNames(WORD wLibrary, WORD wId, CString& strChinese, CString& strLatin, WORD& wCharSet) = 0;

protected:
    ~CTextFaceNames() = default;
};

// Sets up and ends the GBK code conversion the glyph names are made with; 1 when it is ready.
int SetGBKtoQXInit();
void SetGBKtoQXRelease();

// The page writer: the output file, the page in units, and what the converter keeps between
// texts (work blocks, the current colour, the fonts defined).
class TOPS {
public:
    // The page (0, 0, W, H) in units of 1/nUnit inch and its width.
    TOPS(CFile* pFile, const RECT& rcPage, int nPageWidth, int nUnit);
    virtual ~TOPS();
    TOPS(const TOPS&) = delete;
    TOPS& operator=(const TOPS&) = delete;

    // A text object's writer has no page of its own: the exporter writes the pages.
    virtual void BeginPage() {}
    virtual void EndPage() {}
    // Forgets the fonts defined so far.
    void FreeFontList();

    // 1: each text defines the glyphs it shows as fonts of its own.
    void SetOwnFonts(int bOwn) { m_bOwnFonts = bOwn; }
    int GetOwnFonts() const { return m_bOwnFonts; }
    void SetFaceNames(CTextFaceNames* pNames) { m_pFaceNames = pNames; }
    CTextFaceNames* GetFaceNames() const { return m_pFaceNames; }
    CFile* GetFile() const { return m_pFile; }
    int GetUnit() const { return m_nUnit; }
    const RECT& GetPage() const { return m_rcPage; }
    // The number the next font defined is called by, counted over the writer's life.
    int NextFontNumber() { return m_nFonts++; }
    void Write(const char* pText);

    COLOR_ITEM m_Color;

private:
    CFile* m_pFile;
    RECT m_rcPage;
    int m_nPageWidth;
    int m_nUnit;
    HGLOBAL m_hWork[2] = {};
    int m_bOwnFonts = 0;
    int m_nFonts = 0;
    CTextFaceNames* m_pFaceNames = nullptr;
};

// Converts one typeset text, starting in a copy of its environment.
class PUBLICTEXTTOPS {
public:
    explicit PUBLICTEXTTOPS(LINEENV* pEnv);
    ~PUBLICTEXTTOPS();
    PUBLICTEXTTOPS(const PUBLICTEXTTOPS&) = delete;
    PUBLICTEXTTOPS& operator=(const PUBLICTEXTTOPS&) = delete;

    // Writes the nCount cells, the box rcText in units; nothing without a writer or cells.
    void ToPs(TOPS* pTops, const TEXT* pCells, int nCount, RECT rcText);

private:
    LINEENV* m_pEnv;
};

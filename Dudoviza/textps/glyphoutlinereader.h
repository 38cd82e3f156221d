// Glyph outlines as the platform's GDI gives them (GGO_NATIVE), read at an em of each face's
// design units on an information DC, and a walk over those records as lines and cubic curves.
// The PostScript text and the text objects' curves read the same outlines, so both show the
// same shapes.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdi/glyphoutline.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDC;
class CFont;

// What the walks hand on, in design units with y up.
using CNativeOutlineSink = CGlyphOutlineSink;

// The native records of one glyph in design units, y up, with the face's em and the advance.
struct NATIVEOUTLINE {
    std::vector<BYTE> records;
    UINT nEm = 0;
    int nAdvance = 0;
};

// A face is set up once (its font created at an em of its design units, so that one device
// unit is one design unit) and kept while the reader lives: a text asks for each face once,
// not once a character.
class CGlyphOutlineReader {
public:
    CGlyphOutlineReader();
    ~CGlyphOutlineReader();
    CGlyphOutlineReader(const CGlyphOutlineReader&) = delete;
    CGlyphOutlineReader& operator=(const CGlyphOutlineReader&) = delete;

    // The outline of wCode (a byte, or GBK lead << 8 | trail) in the face with the character
    // set in the low byte of wCharSet; a face that gives no outline metrics is taken again as
    // GB2312. FALSE when the face or the glyph gives no outline (a space).
    BOOL ReadOutline(WORD wCharSet, WORD wCode, const CString& strFace, NATIVEOUTLINE& outline);
    // The em of the face in design units (the outline's units); 0 when the face gives no
    // outlines.
    UINT FaceEm(WORD wCharSet, const CString& strFace);
    // The same outline as ReadOutline's walked straight into the sink (WalkNativeOutline's
    // points), without its records: FALSE, nothing walked, where ReadOutline gives FALSE.
    BOOL WalkOutline(WORD wCharSet, WORD wCode, const CString& strFace, CNativeOutlineSink& sink);

private:
    struct Face {
        std::unique_ptr<CFont> pFont;
        UINT nEm = 0;
    };
    Face* SelectFace(WORD wCharSet, const CString& strFace);

    CDC* m_pDC = nullptr;
    std::map<std::pair<std::string, BYTE>, Face> m_faces;
    // The face now selected into the DC and its key; null until one is.
    Face* m_pSelected = nullptr;
    std::string m_strSelected;
    BYTE m_bySelectedCharSet = 0;
    // Room the outlines are read into, reused glyph after glyph.
    std::vector<BYTE> m_room;
};


// Walks the records: a quadratic record of n points gives n - 1 cubic curves, each point but
// the last a control point whose curve ends at the midpoint to the next (the last at the last
// point), raised exactly to cubic form; cubic records give their curves as they are; other
// record kinds are skipped. Records and contours that claim more bytes than are left end the
// walk.
void WalkNativeOutline(const BYTE* pBytes, size_t nBytes, CNativeOutlineSink& sink);

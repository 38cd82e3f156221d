// Reading the PostScript import file that the converter (tools/kelvask) writes into drawing
// objects: paths for strokes and fills, text objects for text records, linked pictures for
// picture records. The layout is in importfileformat.h.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <string>

class CArchive;
class CGItem;
class CTextItem;

// Reads a loading archive from its start: null when the header is not the import file's or
// nothing was read; else the one object read, or a group of all of them. The caller owns the
// result. strFallbackFont is the (Latin) font a text record's font falls back to when no font
// table knows its name. Archive errors (a file cut short) are thrown as CArchiveException.
CGItem* ReadImportedPostScript(CArchive& ar, const CString& strFallbackFont);

// A colour of the file: model and four components 0-1.
struct ImportedColour {
    int nModel = 0;
    float c[4] = {};
};

// A text record as read.
struct ImportedText {
    ImportedColour colour;
    CFMatrix fontMatrix;
    std::string strFontName; // bytes as stored
    CFMatrix textMatrix;
    std::string strText;     // single-byte and GBK double-byte characters
    int nX = 0;              // position, 1/4096 point
    int nY = 0;
};

// The text object for a text record; null when the text is empty or no object can be had.
CTextItem* BuildImportedText(const ImportedText& text, const CString& strFallbackFont);

// Where a picture record puts its picture: the four corners and the offset that follows
// them (see importedpicture.cpp).
struct ImportedPicturePlace {
    CFPoint corner[4];
    CFPoint offset;
};
ImportedPicturePlace PlaceImportedPicture(const BYTE* pRecord);

// Turns the painted-path lines that the procedure set writes (procset.h) into the PostScript
// import file (Dudoviza/import/importfileformat.h). The lines come from a program that
// ran the user's file, so nothing in them is trusted: a line that does not parse drops the
// path it belongs to, and the rest goes on.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct PaintRecordSummary {
    int nPaths = 0;                 // path records written
    int nDropped = 0;               // paths dropped as damaged or empty
    int nPictures = 0;              // picture records written
    std::vector<std::string> notes; // each distinct note once, in order of first appearance
};

// What a picture line (the text after its letter "P") became: the file the drawing links, its
// size in pixels and where its corners lie in points (0 the first sample, 1 the end of the
// first row, 2 the end of the last row, 3 the start of the last row).
struct PlacedPicture {
    std::string strPath;
    int nWidth = 0, nHeight = 0;
    double corner[4][2] = {};
};

class CPictureSink {
public:
    virtual ~CPictureSink() = default;
    // False, with a note for the user, when the picture is left out.
    virtual bool MakePicture(const char* pszLine, PlacedPicture& picture, std::string& strNote) = 0;
};

// Writes the whole import file (header, records, end record) for the lines read from in;
// picture lines go through pPictures (none: every picture is left out).
void ConvertPaintRecords(std::istream& in, std::ostream& out, PaintRecordSummary& summary, CPictureSink* pPictures);

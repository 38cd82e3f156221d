// Turns the painted-path lines that the procedure set writes (procset.h) into the PostScript
// import file (Dudoviza/output/import/importfileformat.h). The lines come from a program that
// ran the user's file, so nothing in them is trusted: a line that does not parse drops the
// path it belongs to, and the rest goes on.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct PaintRecordSummary {
    int nPaths = 0;                 // path records written
    int nDropped = 0;               // paths dropped as damaged or empty
    std::vector<std::string> notes; // each distinct note once, in order of first appearance
};

// Writes the whole import file (header, records, end record) for the lines read from in.
void ConvertPaintRecords(std::istream& in, std::ostream& out, PaintRecordSummary& summary);

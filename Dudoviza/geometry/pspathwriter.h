// The path operators of the PostScript writer, as figures and paths use them to write their
// outlines.
//
// The writer (Dudoviza/output, CPSExport) sits above the geometry kernel because it writes
// transforms and colours of the layers above; the kernel reaches its path operators only
// through this interface, which the writer implements, and feeds outlines to them through
// the path sink CPSPathSink. Every operator is one line of the
// output file; numbers are written by the writer's number rule.
#pragma once

class CFile;

class CPSPathWriter {
public:
    virtual void WriteMoveTo(CFile* pFile, double x, double y) = 0;
    virtual void WriteLineTo(CFile* pFile, double x, double y) = 0;
    virtual void WriteCurveTo(CFile* pFile, double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void WriteClosePath(CFile* pFile) = 0;

protected:
    ~CPSPathWriter() = default;
};

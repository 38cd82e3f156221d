// The PostScript writer's path sink: outlines fed into it become moveto, lineto, curveto and
// closepath lines of one open output file, written through the writer's path operators
// (CPSPathWriter, which CPSExport implements above the kernel). The kernel's WritePostScript
// members feed their outlines into one of these.
#pragma once

#include "Dudoviza/geometry/pathsink.h"

class CFile;
class CPSPathWriter;

class CPSPathSink final : public CPathSink {
public:
    CPSPathSink(CFile* pFile, CPSPathWriter* pWriter) : m_pFile(pFile), m_pWriter(pWriter) {}

    void MoveTo(const CFPoint& point) override;
    void LineTo(const CFPoint& point) override;
    void CurveTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end) override;
    void ClosePath() override;

private:
    CFile* m_pFile;
    CPSPathWriter* m_pWriter;
};

// The PostScript of an item: its path, then its fill and its stroke.
#include "Dudoviza/items/gitem.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/output/psexport.h"

namespace {

BOOL WritesFill(const CFillStruct& fill)
{
    return fill.m_nKind != FILL_NONE;
}

BOOL WritesStroke(const CLineCharacter& line)
{
    return line.m_dWidth > 1e-6;
}

// A figure of a segment or more whose last point is no closepath.
bool IsOpenFigure(const CFigure& figure)
{
    return figure.m_PointArray.GetSize() > 1 && !figure.IsClosed();
}

bool HasOpenFigure(const CPath& path)
{
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        if (IsOpenFigure(path.m_FigureArray[i]))
            return true;
    return false;
}

// The screen fills and strokes an item in one step, which closes every open figure first;
// the printed stroke closes them too, or the plate would lack the closing edges the user
// sees. An outline without open figures goes through the item's own path writer, as it
// does when the item is only filled or only stroked.
BOOL WriteClosedOutline(CGItem& item, CFile* pFile, int nUnused, CPSExport* pExport)
{
    CPath path;
    item.GetPath(path);
    if (!HasOpenFigure(path))
        return item.OutputPSPath(pFile, nUnused, pExport);
    pExport->WriteNewPath(pFile);
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        const CFigure& figure = path.m_FigureArray[i];
        figure.WritePostScript(pFile, nUnused, pExport);
        if (IsOpenFigure(figure))
            pExport->WriteClosePath(pFile);
    }
    return TRUE;
}

} // namespace

BOOL CGItem::OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport)
{
    CPath path;
    GetPath(path);
    pExport->WriteNewPath(pFile);
    return path.WritePostScript(pFile, nUnused, pExport);
}

BOOL CGItem::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    pExport->WriteGSave(pFile);
    const BOOL bFillsAndStrokes = WritesFill(m_FillStruct) && WritesStroke(m_LineCharacter);
    const BOOL bOk = (bFillsAndStrokes ? WriteClosedOutline(*this, pFile, nUnused, pExport)
                                       : OutputPSPath(pFile, nUnused, pExport)) != 0;
    if (WritesFill(m_FillStruct)) {
        pExport->WriteGSave(pFile);
        OutputPSFill(pFile, nUnused, pExport);
        pExport->WriteGRestore(pFile);
    }
    if (WritesStroke(m_LineCharacter)) {
        OutputPSLineStyle(pFile, nUnused, pExport);
        pExport->WriteStroke(pFile);
    }
    pExport->WriteGRestore(pFile);
    return bOk;
}

void CGItem::OutputPSFillWhite(CFile* pFile, int nUnused, CPSExport* pExport)
{
    pExport->WriteGSave(pFile);
    OutputPSPath(pFile, nUnused, pExport);
    pExport->WriteCMYKColor(pFile, 0, 0, 0, 0);
    pExport->WriteFill(pFile);
    pExport->WriteGRestore(pFile);
}

BOOL CGItem::OutputPSLineStyle(CFile* pFile, int nUnused, CPSExport* pExport)
{
    return m_LineCharacter.OutputPS(pFile, nUnused, pExport);
}

void CGItem::OutputPSFill(CFile* pFile, int nUnused, CPSExport* pExport)
{
    if (!WritesFill(m_FillStruct))
        return;
    m_FillStruct.OutputPS(pFile, nUnused, pExport);
    // Any kind but even-odd fills by the winding rule, as the screen does.
    if (m_FillStruct.m_nKind == FILL_EVENODD)
        pExport->WriteEoFill(pFile);
    else
        pExport->WriteFill(pFile);
}

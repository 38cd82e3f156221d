#include "Dudoviza/document/undoparam.h"

void CUndoParam::Undo(CUndoManager* /*pManager*/)
{
}

void CUndoParam::Redo(CUndoManager* /*pManager*/)
{
}

void CUndoParam::DiscardApplied(CUndoManager* /*pManager*/)
{
}

void CUndoParam::DiscardUndone(CUndoManager* /*pManager*/)
{
}

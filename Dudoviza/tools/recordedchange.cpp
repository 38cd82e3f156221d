#include "Dudoviza/tools/recordedchange.h"

#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"

const CUndoParam* CurrentUndoRecord(COrvantaDoc* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    const CUndoManager& undo = pDoc->GetUndoManager();
    return undo.m_posCurrent != nullptr ? undo.m_UndoList.GetAt(undo.m_posCurrent) : nullptr;
}

void MarkIfRecordedSince(COrvantaDoc* pDoc, const CUndoParam* pBefore)
{
    // A new record is made while the one current before still exists, so it never has its
    // address, even when the history's limit then drops the older one.
    if (pDoc != nullptr && CurrentUndoRecord(pDoc) != pBefore)
        pDoc->SetModifiedFlag();
}

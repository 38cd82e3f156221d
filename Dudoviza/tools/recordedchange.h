// Edits whose undo records the items make themselves (node editing records through the
// item's layer list): the caller cannot see whether the drawing changed, so it notes the
// record the history stands at before the edit and marks the document modified when the
// history stands at another one after it. Closing then asks before the edit is lost.
#pragma once

class COrvantaDoc;
class CUndoParam;

// The record the document's undo history stands at; null without one or without a document.
const CUndoParam* CurrentUndoRecord(COrvantaDoc* pDoc);
// Marks the document modified when its history stands at another record than pBefore.
void MarkIfRecordedSince(COrvantaDoc* pDoc, const CUndoParam* pBefore);

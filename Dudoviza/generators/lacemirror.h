// The Mirror command: a lace unit drawn as its left half becomes a whole symmetric unit. Open
// figures are continued by their own mirror image; closed figures get a mirrored copy about
// the vertical line through the right-hand end of the open figures.
#pragma once

#include "platform/core/types.h"

class CAllLayer;
class CDrawingDocument;
class CDrawingView;
class CGItem;
class CSELECTEDITEMLIST;

// The mirrored unit as a new path or group item (plain new path items, not the selection's
// attributes); null when nothing is selected or no figure is open.
CGItem* BuildLaceMirror(const CSELECTEDITEMLIST& selection);
// Replaces the drawing's selection by its mirrored unit, as one undo step of the document.
// FALSE, with nothing changed and no record made, when there is nothing to mirror.
BOOL ReplaceSelectionByMirror(CAllLayer* pDrawing, CDrawingDocument* pDoc);
// The Mirror command: replaces the selection of the view's current drawing by its mirrored
// unit, as one undo step. FALSE, with nothing changed and no record made, when there is
// nothing to mirror.
BOOL MakeLaceMirror(CDrawingView* pView);

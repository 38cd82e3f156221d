// Questions about the selection that the Lace and Mirror commands ask: whether it holds an
// open figure (a strand to repeat or mirror), and its outline as one path.
#pragma once

#include "platform/core/types.h"

class CDrawingView;
class CGItem;
class CPath;
class CSELECTEDITEMLIST;

// For a group, TRUE at the first member (recursively) with an open figure; for any other item,
// TRUE when a figure of its outline does not end with a closing point.
BOOL HasOpenFigure(CGItem* pItem);
// TRUE at the first selected item with an open figure; FALSE for an empty selection.
BOOL SelectionHasOpenFigure(const CSELECTEDITEMLIST& selection);
BOOL SelectionHasOpenFigure(const CDrawingView* pView);
// The path emptied, then the outline figures of every selected item, first to last. FALSE
// when nothing is selected.
BOOL CollectSelectionPaths(const CSELECTEDITEMLIST& selection, CPath& path);

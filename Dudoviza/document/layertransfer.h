// Moving and copying the selected objects of a drawing to one of its layers, and moving a
// layer within the drawing's layer list: the work behind the layer manager's requests.
#pragma once

class CAllLayer;
class CLayer;

// Each selected object leaves its layer and is appended to the target's list with a new id;
// it stays selected (the caller deselects what the target's flags make uneditable). An
// object is found in its layer through the position it keeps, never by a search.
void MoveSelectionToLayer(CAllLayer& drawing, CLayer* pTarget);
// A copy of each selected object is appended to the target's list with a new id; the copies,
// in the selection's order, become the selection. The originals stay where they were.
void CopySelectionToLayer(CAllLayer& drawing, CLayer* pTarget);
// The layer at nFrom is taken out and put back so that it stands at index nTo. FALSE (and
// nothing changed) when either index is outside the list.
bool MoveLayerTo(CAllLayer& drawing, int nFrom, int nTo);

// The undo records of reshaped items. Each holds the shape data its item does not have now,
// so Undo and Redo are one exchange and every call toggles: a rectangle's corner radius
// (kind 10), a sine curve's placement, phase and length (kind 17), a path's or a regular
// polygon's point list (kinds 18, 19), the point lists of several paths (kind 28). Extracting
// paths (kind 20) adds a creation to a path's reshaping.
#pragma once

#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/plpointlist.h"

class CUndoRectShapeParam : public CUndoParam {
public:
    CUndoRectShapeParam() { m_nKind = UNDO_RECTSHAPE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    double m_dRadius = 0.0;
};

class CUndoSineShapeParam : public CUndoParam {
public:
    CUndoSineShapeParam() { m_nKind = UNDO_SINESHAPE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CFMatrix m_Matrix;
    // The phase and the length.
    double m_dWave3 = 0.0;
    double m_dWave4 = 0.0;
};

class CUndoPolyLineShapeParam : public CUndoParam {
public:
    CUndoPolyLineShapeParam() { m_nKind = UNDO_POLYLINESHAPE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CPLPointList m_PointList{10};
};

// The regular polygon keeps its shape in its outline's point list.
class CUndoPolygonShapeParam : public CUndoParam {
public:
    CUndoPolygonShapeParam() { m_nKind = UNDO_POLYGONSHAPE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CPLPointList m_PointList{10};
};

// Paths extracted from a path: the extracted ones created, the source reshaped. The embedded
// records keep their own kinds and are never in the history themselves.
class CUndoPolyLineExtractParam : public CUndoParam {
public:
    CUndoPolyLineExtractParam() { m_nKind = UNDO_POLYLINEEXTRACT; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CUndoPolyLineShapeParam m_ShapeParam;
    CUndoCreateParam m_CreateParam;
};

// One point list per affected path, in the same order; the record owns the lists.
class CUndoPolyLineEditParam : public CUndoParam {
public:
    CUndoPolyLineEditParam() { m_nKind = UNDO_POLYLINEEDIT; }
    ~CUndoPolyLineEditParam() override;

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CTypedPtrList<CPtrList, CPLPointList*> m_PointLists{10};
};

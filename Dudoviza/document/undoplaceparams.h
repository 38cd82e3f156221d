// The undo records of items moved, turned, sized and aligned as a whole: move (kind 8),
// rotation (9), scaling about the selection's centre (12), a general transform (13), the
// rotation centre moved (14), alignment by offsets (23) and same size by rectangles (24).
// The items stay in the drawing; only their geometry goes back and forth.
#pragma once

#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"

class CUndoMoveParam : public CUndoParam {
public:
    CUndoMoveParam() { m_nKind = UNDO_MOVE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;

private:
    void MoveBy(CUndoManager* pManager, double dx, double dy);
};

// The rotation as (cos, sin); it must not be zero.
class CUndoRotateParam : public CUndoParam {
public:
    CUndoRotateParam() { m_nKind = UNDO_ROTATE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CFPoint m_ptCenter;
    CFComplex m_Rotation;
};

// Each item scaled about the centre of the items' outer bounds so that its outer size, line
// width included, scales exactly, then moved by the offset. Factors of magnitude above 1e-6.
class CUndoScaleParam : public CUndoParam {
public:
    CUndoScaleParam() { m_nKind = UNDO_SCALE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CFPoint m_ptOffset;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
};

// A singular matrix has no inverse to go back by; the history refuses such a record.
class CUndoTransformParam : public CUndoParam {
public:
    CUndoTransformParam() { m_nKind = UNDO_TRANSFORM; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    BOOL IsUndoable() const override;

    CFMatrix m_Matrix;
};

// The rotation-centre offset the one item does not have now.
class CUndoMoveRotateCenterParam : public CUndoParam {
public:
    CUndoMoveRotateCenterParam() { m_nKind = UNDO_MOVEROTATECENTER; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CFPoint m_ptOffset;
};

// One offset per item.
class CUndoPositionChangeParam : public CUndoParam {
public:
    CUndoPositionChangeParam() { m_nKind = UNDO_POSITIONCHANGE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CList<CFPoint> m_OffsetList{10};

private:
    // Each item by its offset times the sign.
    void MoveItems(CUndoManager* pManager, double dSign);
};

// One rectangle per item: the outer bounds it does not have now.
class CUndoPositionBoundRectChange : public CUndoParam {
public:
    CUndoPositionBoundRectChange() { m_nKind = UNDO_SAMESIZE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    CList<CFRect> m_RectList{10};
};

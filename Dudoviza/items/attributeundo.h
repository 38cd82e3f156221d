// The fill and stroke undo records (document model, above the items) as items fill them and
// read them back: the record keeps the affected items and, in a parallel list, the attribute
// each had. An item appends itself with its attribute when saving and takes its attribute
// back from a list position when restoring.
#pragma once

#include "platform/core/types.h"

class CFillStruct;
class CGItem;
class CLineCharacter;

class CFillUndoRecord {
public:
    // Appends the item to the affected items and a copy of the fill to the fill list.
    virtual void AppendFill(CGItem* pItem, const CFillStruct& fill) = 0;
    // The fill at pos; pos moves on to the next.
    virtual const CFillStruct& GetNextFill(POSITION& pos) = 0;

protected:
    ~CFillUndoRecord() = default;
};

class CStrokeUndoRecord {
public:
    virtual void AppendLineCharacter(CGItem* pItem, const CLineCharacter& line) = 0;
    virtual const CLineCharacter& GetNextLineCharacter(POSITION& pos) = 0;

protected:
    ~CStrokeUndoRecord() = default;
};

// What an item sees of the layer item list that holds it (CGraphes, in the document model
// above the items): the layer, the drawing and the document's file version, reached upward
// through the list.
#pragma once

#include "platform/core/types.h"

class CAllLayer;
class CLayer;

class CLayerItemList {
public:
    // The layer that owns the list; null without one.
    virtual CLayer* GetLayer() const = 0;
    // The drawing that owns the layer; null without one.
    virtual CAllLayer* GetAllLayer() const = 0;
    // The file version word of the document that holds the drawing; 0xF1F0 without one.
    virtual WORD GetDocVersion() const = 0;

protected:
    ~CLayerItemList() = default;
};

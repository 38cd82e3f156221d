// The envelope frame an item carries while an envelope distortion is being set up: a closed
// path item (the frame the user reshapes) with the rectangle it started from, the item's
// outline at that time and a transform. The item owns its frame; frames are neither stored
// nor copied with their item.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/gpolyline.h"

class CEnvelopeFrame : public CPolyLine {
public:
    CEnvelopeFrame() = default;
    CEnvelopeFrame(const CEnvelopeFrame&) = delete;
    CEnvelopeFrame& operator=(const CEnvelopeFrame&) = delete;

    // 1 while the frame is in use.
    int m_bActive = 0;
    CFRect m_rcOrig;
    CPLPointList m_OrigOutline;
    CFMatrix m_Matrix;
};

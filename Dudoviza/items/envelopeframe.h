// The envelope frame an item carries while an envelope distortion is being set up: a closed
// path item (the frame the user reshapes) with the rectangle it started from, the item's
// outline at that time and a transform. The item owns its frame; frames are neither stored
// nor copied with their item.
//
// The frame's corner points carry mark 1 and every other point mark 0: the envelope
// operations find the corners by their marks.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/gpolyline.h"

class CEnvelopeFrame : public CPolyLine {
public:
    CEnvelopeFrame() = default;
    // A fresh path item part (the other frame's line and fill are not taken), then the
    // frame's own members and every point of its outline.
    CEnvelopeFrame(const CEnvelopeFrame& other);
    CEnvelopeFrame& operator=(const CEnvelopeFrame&) = delete;

    CFRect GetOrigRect() const { return m_rcOrig; }
    // Five points: the four corners and the closing point.
    void SetRectFrame(CFRect rect, CGItem* pItem);
    // Eight straight Bezier segments, two to a side, split at the side's middle.
    void SetBezierRectFrame(CFRect rect, CGItem* pItem);

    // 1 while the frame is in use.
    int m_bActive = 0;
    CFRect m_rcOrig;
    CPLPointList m_OrigOutline;
    CFMatrix m_Matrix;

private:
    void BeginFrame(const CFRect& rect, CGItem* pItem);
    void AddFramePoint(double x, double y, int nType, int nMark = 0);
};

// Keeps the item's present outline in its frame, making the frame when the item has none.
// A group passes this on to its members and gets no frame; a text item gets none either.
void StoreEnvelopeOutline(CGItem* pItem);

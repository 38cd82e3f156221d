// The picture in the fractal generator panel's preview area: the preview polyline's points as
// the worker last handed them over, and their fitting into the area.
//
// The worker holds the panel's run lock for a whole run, so painting never reads the
// polyline itself: the worker publishes a copy of its points after every completed step, and
// painting takes the latest copy under a lock held only for the exchange of a pointer.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "platform/core/pointrect.h"
#include "platform/core/syncobjects.h"

#include <memory>
#include <vector>

using FractalPicture = std::vector<CFPoint>;
using FractalPictureRef = std::shared_ptr<const FractalPicture>;

// The points of a polyline figure in order; a closing point becomes the figure's first point.
FractalPictureRef MakeFractalPicture(const CPLPointList& points);

// The picture in client pixels of a cx x cy area: the centre of its bounds at the area's
// centre, y upward, scaled by the smaller of the width and height ratios (an axis without
// extent sets no bound, so a straight line fills the width; a single point keeps scale 1). A point on the same pixel as the one before is left out, so millions of
// points draw as fast as the pixels they cover.
std::vector<CPoint> FitFractalPicture(const FractalPicture& picture, int cx, int cy);

// The latest picture, shared between the worker (which publishes) and painting (which takes).
class CFractalPictureStore {
public:
    // Null: no picture (the area shows its empty cross).
    void Publish(FractalPictureRef picture);
    FractalPictureRef Take() const;

private:
    mutable CMutex m_Lock;
    FractalPictureRef m_picture;
};

// The iteration of the fractal generator panel: every straight segment of a polyline is
// replaced by a copy of the generator, turned, scaled and moved so that its first point lands
// on the segment's start and its last point on the segment's end. Each step multiplies the
// segment count by the generator's, so the steps allowed are bounded by kMaxFractalLength
// segments in all.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

#include <functional>

class CPath;

// A usable generator: one open figure of straight segments whose ends differ (a generator
// without a chord cannot be fitted to a segment).
BOOL IsGeneratorPolyline(const CPath& path);
// A usable initiator: one figure of straight segments, open or closed.
BOOL IsInitiatorPolyline(const CPath& path);

// Segments of a polyline figure (a closing point counts as one).
int CountPolylineSegments(const CArray<CPLPoint>& points);
// The most steps for which nInitiator * nGenerator^steps stays within kMaxFractalLength.
UINT MaxGeneratorSteps(int nInitiatorSegments, int nGeneratorSegments);

// Runs up to nSteps steps over points, asking shouldStop before every segment replacement.
// Returns the number of steps completed: nSteps, or fewer when stopped.
UINT IterateGenerator(CPLPointList& points, const CArray<CPLPoint>& generator, UINT nSteps,
                      const std::function<bool()>& shouldStop);

// The polygon settings' preview: the corners of a polygon, a star or a star-like polygon of
// n vertices in a pixel rectangle, as whole pixels, one closed figure each (a star of an even
// count is two interleaved figures). Plain values, so that the page only draws them.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"

#include <vector>

// The most vertices the settings take: more would only blacken the preview and the shape.
constexpr int kPolygonMaxVertices = 1000;
// The bounds of the star-like polygon's depth.
constexpr int kPolygonSharpnessMin = 0;
constexpr int kPolygonSharpnessMax = 100;

// A vertex count as typed (any whole number) held to kPolygonMinVertices..kPolygonMaxVertices,
// or from kStarMinVertices for a star.
int ClampPolygonPointNum(long long nPoints, BOOL bStar);

using PreviewFigure = std::vector<CPoint>;

// The figures of the preview in rcArea (the area already shrunk to its margin): the first
// vertex at the middle of the top edge, the others turned about the middle by steps of
// 2π / n held in single precision, every vertex truncated to whole pixels. nType is
// kPolygonPlain, kPolygonStar or kPolygonStarLike; another kind gives no figure. nPoints is
// clamped as ClampPolygonPointNum does.
std::vector<PreviewFigure> BuildPolygonPreview(const CRect& rcArea, int nPoints, int nType, int nSharpness);

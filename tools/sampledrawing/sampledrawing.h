// Builds sample drawings through the document model.
#pragma once

class COrvantaDoc;

namespace sampledrawing {

// A drawing that shows every kind of content the view draws: two layers with lines,
// rectangles, circles, an ellipse and Bezier paths, a group, filled and dashed outlines,
// and a horizontal and a vertical guideline.
void BuildShowcase(COrvantaDoc& doc);
// n path items of random straight and curved segments on the page (the same paths for the
// same n and seed). With an extent, every path keeps within a square of that side in points
// (small figures, as a dense plate has); without one, a path may cross the whole page.
void BuildRandomPaths(COrvantaDoc& doc, int nPaths, unsigned nSeed = 1, double dExtent = 0.0);

} // namespace sampledrawing

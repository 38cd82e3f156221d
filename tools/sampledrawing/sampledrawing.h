// Builds sample drawings through the document model.
#pragma once

class COrvantaDoc;

namespace sampledrawing {

// A drawing that shows every kind of content the view draws: two layers with lines,
// rectangles, circles, an ellipse and Bezier paths, a group, filled and dashed outlines,
// and a horizontal and a vertical guideline.
void BuildShowcase(COrvantaDoc& doc);
// n path items of random straight and curved segments on the page (the same paths for the
// same n and seed).
void BuildRandomPaths(COrvantaDoc& doc, int nPaths, unsigned nSeed = 1);

} // namespace sampledrawing

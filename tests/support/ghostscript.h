// Ghostscript as the judge of PostScript output: running it on a page, rendering a page to
// grey pixels, and comparing those pixels with a device context's drawing of the same shapes.
#pragma once

#include "tests/support/tempdir.h"

#include <string>
#include <vector>

namespace testsupport {

// The shipped prolog "ps.pre" from the program folder, followed by the setup that opens its
// dictionaries as an exported file does, so that a page of writer operators runs behind it.
// Empty when the program folder lacks the file.
std::string PostScriptProlog();

// Runs "gs -q -dSAFER -dBATCH -dNOPAUSE <args>" on the PostScript (written into dir); returns
// what it printed, and its exit code through pExit.
std::string RunGhostscript(const TempDir& dir, const std::string& postscript, const std::string& args,
                           int* pExit = nullptr);

// A bounding box comment's four numbers, in the file's order: lower left x and y, upper
// right x and y.
struct PSBoundingBox {
    double llx = 0, lly = 0, urx = 0, ury = 0;
};
// Reads the first "<comment> llx lly urx ury" in text (comment as "%%BoundingBox:" or
// "%%HiResBoundingBox:"); false when there is none.
bool ReadBoundingBox(const std::string& text, const char* pszComment, PSBoundingBox& box);

// The page rendered at 72 dpi (one pixel per point) into w x h grey pixels, top row first,
// without smoothing; empty when Ghostscript fails.
std::vector<unsigned char> RenderGrey(const TempDir& dir, const std::string& postscript, int w, int h);

// The first page of a PostScript or PDF file rendered at nDpi, at the page's own size, into
// grey pixels, top row first, without smoothing; w and h tell the size (0 and empty when
// Ghostscript wrote no page).
std::vector<unsigned char> RenderFileGrey(const TempDir& dir, const std::string& path, int nDpi, int& w, int& h);

// Two renderings of one shape as dark-pixel masks (top row first). Scan conversion differs
// only along the outline, so every pixel the two disagree on must touch the outline of the
// first; offOutline counts those that do not.
struct PixelComparison {
    int dark = 0;
    int differing = 0;
    int offOutline = 0;
};
PixelComparison CompareDarkPixels(const std::vector<bool>& reference, const std::vector<bool>& other, int w, int h);

} // namespace testsupport

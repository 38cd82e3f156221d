// sampledrawing <file.vlm> [n [extent]]: without n, a drawing of every kind of content the
// view draws; with n, n random path items, each within a square of the extent's side in points
// when one is given.
#include "tools/sampledrawing/sampledrawing.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "platform/ui/winapp.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Larger than any page the drawing can have, in points.
constexpr double kLargestExtent = 1000.0;
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: sampledrawing <file.vlm> [number of random paths [extent in points]]\n");
        return 2;
    }
    CWinApp app("sampledrawing");
    COrvantaDoc doc;
    doc.OnNewDocument();
    if (argc >= 3) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || n < 0 || n > 10000000) {
            std::fprintf(stderr, "sampledrawing: the number of paths must be 0 to 10000000\n");
            return 2;
        }
        double dExtent = 0.0;
        if (argc == 4) {
            dExtent = std::strtod(argv[3], &end);
            if (*argv[3] == '\0' || *end != '\0' || !(dExtent > 0.0 && dExtent <= kLargestExtent)) {
                std::fprintf(stderr, "sampledrawing: the extent must be a number of points above 0 and up to 1000\n");
                return 2;
            }
        }
        sampledrawing::BuildRandomPaths(doc, static_cast<int>(n), 1, dExtent);
    } else {
        sampledrawing::BuildShowcase(doc);
    }
    if (!doc.OnSaveDocument(argv[1])) {
        std::fprintf(stderr, "sampledrawing: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

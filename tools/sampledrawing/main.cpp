// sampledrawing <file.vlm> [n]: without n, a drawing of every kind of content the view
// draws; with n, n random path items.
#include "tools/sampledrawing/sampledrawing.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "platform/ui/winapp.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: sampledrawing <file.vlm> [number of random paths]\n");
        return 2;
    }
    CWinApp app("sampledrawing");
    COrvantaDoc doc;
    doc.OnNewDocument();
    if (argc == 3) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || n < 0 || n > 10000000) {
            std::fprintf(stderr, "sampledrawing: the number of paths must be 0 to 10000000\n");
            return 2;
        }
        sampledrawing::BuildRandomPaths(doc, static_cast<int>(n));
    } else {
        sampledrawing::BuildShowcase(doc);
    }
    if (!doc.OnSaveDocument(argv[1])) {
        std::fprintf(stderr, "sampledrawing: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

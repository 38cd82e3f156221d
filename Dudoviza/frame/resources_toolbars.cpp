// The tool bars: standard (109), palette (124), align (143), zoom (10001) and view (214), each
// button's image a drawing script (toolglyph.h). The palette and the zoom bar have 16 x 16
// images, the others 16 x 15.
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/controlbar.h"
#include "platform/ui/document.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/recentfilelist.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "Dudoviza/frame/resources.h"
#include "Dudoviza/frame/toolglyph.h"

#include "platform/core/debug.h"
#include "platform/ui/toolbar.h"

#include <array>
#include <utility>

namespace {

// One width serves all five bars; only the height differs between them.
constexpr int kImageWidth = 16;
// Used by the standard, align and view bars, and also as the nominal height in every image
// definition.
constexpr int kImageHeight = 15;
// Used by the palette and the zoom bar, whose Bar() calls pass it as the bar's image height.
constexpr int kSquareImageHeight = 16;

// Each button's image, in the order of all bars' buttons (separators have none).
constexpr const char* kGlyphs[] = {
    // standard
    "c 000000; b FFFFFF; g 3 1 10 1 13 4 13 14 3 14; l 10 1 10 4 13 4",                     // new
    "c 806000; b FFE080; g 1 4 6 4 7 5 14 5 14 13 1 13; b FFF0B0; g 3 8 15 8 13 13 1 13",   // open
    "c 000080; b 4060C0; r 2 2 13 13; b FFFFFF; r 4 2 11 7; b 202020; r 5 10 10 13",        // save
    "c 000000; e 2 10 5 13; e 9 10 12 13; l 4 10 10 2; l 10 10 4 2",                          // cut
    "c 000000; b FFFFFF; r 1 1 8 10; r 6 5 13 14; l 8 8 11 8; l 8 10 11 10",                 // copy
    "c 604000; b C09040; r 2 2 12 14; b FFFFFF; r 6 6 14 14; c 000000; r 5 1 9 3",          // paste
    "c 000000; b FFFFFF; r 4 1 11 6; b C0C0C0; r 1 6 14 11; b FFFFFF; r 4 9 11 14",         // print
    "c 000080; t 5 1 ?",                                                                      // about
    "c 000000; b 000000; g 1 1 1 12 4 9 6 14 8 13 6 8 10 8; c 000080; t 9 1 ?",             // context help
    // palette
    "c 000000; b 000000; g 4 1 4 13 7 10 9 15 11 14 9 9 13 9",                               // select
    "c 000000; l 2 13 7 3 13 9; b 000000; r 1 12 3 14; r 6 2 8 4; r 12 8 14 10",             // modifier
    "c 000000; l 2 13 13 2",                                                                  // line
    "c 000000; r 2 3 13 12",                                                                  // rectangle
    "c 000000; e 2 2 13 13",                                                                  // circle
    "c 000000; e 1 4 14 11",                                                                  // ellipse
    "c 000000; l 7 1 14 6 11 14 3 14 1 6 7 1",                                                // polygon
    "c 000000; l 8 8 9 7 10 8 9 10 6 10 5 7 7 4 11 4 13 7 12 12 8 14 4 13 2 10 2 5 5 2",     // spiral
    "c 000000; l 1 10 3 6 5 9 7 4 9 11 11 5 13 8 14 6",                                      // free hand
    "c 000000; l 2 13 3 8 6 4 10 4 13 7 13 12; c 0000C0; l 2 13 6 4; l 10 4 13 12",          // bezier
    "c 000000; t 4 0 A",                                                                      // text
    "c 000000; r 1 1 14 14; l 1 5 14 5; l 1 10 14 10; l 5 1 5 14; l 10 1 10 14",             // fill
    "c 000000; e 1 1 10 10; l 8 8 14 14; l 9 8 14 13; l 3 5 8 5; l 5 3 5 7",                 // zoom
    "c 000000; e 1 1 10 10; l 8 8 14 14; l 9 8 14 13; l 3 4 8 4; l 3 6 8 6",                 // zoom equally
    "c 000000; l 0 8 2 4 4 3 6 5 8 8 10 11 12 12 14 10 15 8",                                // sine
    "c C00000; l 3 3 12 12; l 12 3 3 12; l 4 3 13 12; l 13 3 4 12",                          // erase
    "c 000000; b FFFFFF; r 1 1 8 8; r 4 4 11 11; r 7 7 14 14",                               // multicopy
    "c 000000; e 6 1 9 4; e 11 6 14 9; e 6 11 9 14; e 1 6 4 9; c 808080; e 4 4 11 11",       // array circle
    "c 000000; e 6 3 9 6; e 12 6 15 9; e 6 9 9 12; e 0 6 3 9; c 808080; e 2 4 13 11",        // array ellipse
    "c 000000; r 1 1 5 5; r 10 1 14 5; r 1 10 5 14; r 10 10 14 14",                          // array
    "c 000000; r 2 2 7 7; e 8 8 13 13; c 0000C0; l 1 1 14 1 14 14 1 14 1 1",                 // group
    "c 000000; r 2 2 7 7; e 8 8 13 13",                                                      // ungroup
    "c 000000; l 7 7 1 1; l 8 7 14 1; l 7 8 1 14; l 8 8 14 14; l 7 1 7 5; l 7 10 7 14",      // explode
    "c 000000; b 808080; r 1 1 9 9; b FFFFFF; r 6 6 14 14",                                  // opaque
    // align
    "c 000000; r 2 2 13 12; l 7 0 7 14; l 0 7 15 7",                                         // same centre
    "c 000000; l 1 0 1 14; b 808080; r 2 2 10 5; r 2 9 13 12",                               // left
    "c 000000; l 7 0 7 14; b 808080; r 3 2 11 5; r 1 9 13 12",                               // vertical by centre
    "c 000000; l 14 0 14 14; b 808080; r 5 2 13 5; r 2 9 13 12",                             // right
    "c 000000; l 0 1 15 1; b 808080; r 2 2 5 10; r 9 2 12 13",                               // top
    "c 000000; l 0 7 15 7; b 808080; r 2 3 5 11; r 9 1 12 13",                               // horizontal by centre
    "c 000000; l 0 13 15 13; b 808080; r 2 4 5 12; r 9 1 12 12",                             // bottom
    "c 000000; r 0 0 15 14; b 808080; r 5 2 10 12",                                          // centre vertical
    "c 000000; r 0 0 15 14; b 808080; r 2 4 13 9",                                           // centre horizontal
    "c 000000; b 808080; r 0 4 3 10; r 6 4 9 10; r 12 4 15 10",                              // space across
    "c 000000; b 808080; r 4 0 10 3; r 4 6 10 9; r 4 12 10 14",                              // space down
    "c 000000; l 1 1 1 13; l 14 1 14 13; b 808080; r 1 3 14 6; r 1 9 14 12",                 // same width
    "c 000000; l 1 1 13 1; l 1 14 13 14; b 808080; r 3 1 6 14; r 9 1 12 14",                 // same height
    "c 000000; b 808080; r 1 1 6 6; r 8 8 13 13",                                            // same size
    // zoom
    "c 000000; e 1 1 10 10; l 8 8 14 14; l 9 8 14 13; l 3 5 8 5; l 5 3 5 7",                 // zoom in
    "c 000000; e 1 1 10 10; l 8 8 14 14; l 9 8 14 13; l 3 5 8 5",                            // zoom out
    "c 000000; e 1 1 10 10; l 8 8 14 14; r 3 3 7 7",                                         // all objects
    "c 000000; e 1 1 10 10; l 8 8 14 14; c 0000C0; l 3 3 7 3 7 7 3 7 3 3",                   // selection
    "c 000000; e 1 1 10 10; l 8 8 14 14; b FFFFFF; r 3 2 7 8",                               // page
    "c 000000; e 1 1 10 10; l 8 8 14 14; t 3 1 =",                                           // actual size
    // view
    "c 808080; l 1 4 14 4; l 1 9 14 9; l 4 1 4 13; l 9 1 9 13",                              // grid
    "c 0000C0; l 0 5 15 5; l 10 0 10 14",                                                    // guidelines
    "c 000000; b FFFFC0; r 1 4 14 10; l 3 4 3 6; l 5 4 5 7; l 7 4 7 6; l 9 4 9 7; l 11 4 11 6", // rulers
};
// Counted from the array itself: 9 standard, 24 palette, 14 align, 6 zoom and 3 view scripts make
// 56. MakeImages builds that many definitions, and the static_assert below holds the button lists
// to the same number.
constexpr size_t kGlyphCount = sizeof kGlyphs / sizeof kGlyphs[0];

// The image definition takes a plain function pointer, which can't carry an index along. Making
// the index a template argument gives each script a paint function of its own, so PaintGlyph<0>
// draws the "new" script and PaintGlyph<9>, the first of the palette, draws the "select" arrow.
template <size_t I>
void PaintGlyph(CDC* pDC, const RECT& rect)
{
    // The drawing happens inside the check, so this must stay VERIFY, which still evaluates its
    // argument in release builds. With ASSERT the buttons would lose their pictures there. A
    // script that DrawToolGlyph rejects shows up as a failed check in a debug build.
    VERIFY(DrawToolGlyph(pDC, rect, kGlyphs[I]));
}

// Expands an index sequence 0, 1, 2 ... into one definition per script, in the order of kGlyphs.
// The position in the resulting array is therefore the script's index, which is what the kXxxFirst
// offsets below rely on.
template <size_t... I>
constexpr std::array<RESIMAGEDEF, sizeof...(I)> MakeImages(std::index_sequence<I...>)
{
    // The outer braces are for std::array, the inner ones for the array it wraps. The pack
    // expansion repeats the whole RESIMAGEDEF initializer, changing only the PaintGlyph instance.
    return {{RESIMAGEDEF {.cx = kImageWidth, .cy = kImageHeight, .pfnPaint = &PaintGlyph<I>}...}};
}

// Images are drawn at the bar's own image size, so one definition serves every height.
constexpr std::array<RESIMAGEDEF, kGlyphCount> kImages = MakeImages(std::make_index_sequence<kGlyphCount>());

// A 0 is a separator and uses up no image. This list has 11 entries but 9 buttons, so ID_EDIT_CUT,
// fifth in the list, takes the fourth script. The order of the ids must follow the order of the
// scripts in kGlyphs.
constexpr UINT kStandardButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                 ID_EDIT_PASTE, 0, ID_FILE_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP};
// 25 entries with one separator, hence 24 images. The scripts on either side of the separator
// follow each other directly in kGlyphs: "zoom equally" is followed by "sine".
constexpr UINT kPaletteButtons[] = {ID_TOOL_SELECT, ID_TOOL_MODIFIER, ID_TOOL_LINE, ID_TOOL_RECTANGLE,
                                ID_TOOL_CIRCLE, ID_TOOL_ELLIPSE, ID_TOOL_POLYGON, ID_TOOL_SPIRAL,
                                ID_TOOL_FREEHAND, ID_TOOL_BEZIER, ID_TOOL_TEXT, ID_TOOL_MESHFILL,
                                ID_TOOL_ZOOM, ID_TOOL_ZOOMEQUAL, 0, ID_TOOL_SINECURVE, ID_ERASE, ID_MULTICOPY,
                                ID_ARRAY_CIRCLE, ID_ARRAY_ELLIPSE, ID_ARRAY, ID_GROUP, ID_UNGROUP, ID_EXPLODE,
                                ID_MAKE_OPAQUE};
// No separators, so list position and image position agree. Several of these pictures look alike,
// which makes a wrong order easy to miss: ID_CENTER_VERTICAL comes before ID_CENTER_HORIZONTAL
// here and in kGlyphs.
constexpr UINT kAlignButtons[] = {ID_ALIGN_SAMECENTER, ID_ALIGN_LEFT, ID_ALIGN_VCENTER, ID_ALIGN_RIGHT,
                              ID_ALIGN_TOP, ID_ALIGN_HCENTER, ID_ALIGN_BOTTOM, ID_CENTER_VERTICAL,
                              ID_CENTER_HORIZONTAL, ID_SPACE_ACROSS, ID_SPACE_DOWN, ID_SAME_WIDTH,
                              ID_SAME_HEIGHT, ID_SAME_SIZE};
constexpr UINT kZoomButtons[] = {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMALL, ID_VIEW_ZOOMSELECTION, ID_VIEW_ZOOMPAGE, ID_VIEW_ZOOMACTUAL};
constexpr UINT kSnapButtons[] = {ID_VIEW_GRID, ID_VIEW_GUIDELINES, ID_VIEW_RULERS};

// Taking the array by reference keeps its length N; a pointer parameter would lose it. Being
// constexpr, the count can feed the offsets and the static_assert at compile time.
template <size_t N>
constexpr size_t ButtonCount(const UINT (&ids)[N])
{
    size_t nButtons = 0;
    // Only nonzero ids count. The standard list's 11 entries with two zeros give 9.
    for (UINT nID : ids)
        nButtons += nID != 0 ? 1 : 0;
    return nButtons;
}

// Each bar's images begin where the previous bar's end, so these lines must follow the order of
// the sections in kGlyphs. They come to 0, 9, 33, 47 and 53. A button added to one list moves all
// later offsets by itself, as long as its script goes into the matching place in kGlyphs.
constexpr size_t kStandardFirst = 0;
constexpr size_t kPaletteFirst = kStandardFirst + ButtonCount(kStandardButtons);
constexpr size_t kAlignFirst = kPaletteFirst + ButtonCount(kPaletteButtons);
constexpr size_t kZoomFirst = kAlignFirst + ButtonCount(kAlignButtons);
constexpr size_t kSnapFirst = kZoomFirst + ButtonCount(kZoomButtons);
// 53 + 3 = 56 ties the lists to the scripts, so a button without a script, or the reverse, stops
// the build. Only the total is compared: two swapped ids still compile and then show each other's
// pictures.
static_assert(kSnapFirst + ButtonCount(kSnapButtons) == kGlyphCount, "one image per button");

// Bundles one bar's id list with its slice of kImages. The definition keeps pointers and not
// copies, so ids has to be an array that outlives it, as the namespace-level lists here do.
template <size_t N>
constexpr TOOLBARTEMPLATEDEF Bar(UINT nID, int cyImage, const UINT (&ids)[N], size_t nFirstImage)
{
    // The two counts differ on purpose: nIDs includes separators, nImages leaves them out. For the
    // standard bar they are 11 and 9. The image pointer starts at the bar's own first image, so
    // for the palette it is kImages.data() + 9.
    return {.nID = nID, .cxImage = kImageWidth, .cyImage = cyImage, .pIDs = ids, .nIDs = N,
            .pImages = kImages.data() + nFirstImage, .nImages = ButtonCount(ids)};
}

// Each row must pair a list with its own offset. The static_assert doesn't see this pairing, so a
// wrong offset would compile and shift the whole bar's pictures.
const TOOLBARTEMPLATEDEF kToolBars[] = {
    Bar(IDR_MAINFRAME, kImageHeight, kStandardButtons, kStandardFirst),
    Bar(IDR_PALETTE, kSquareImageHeight, kPaletteButtons, kPaletteFirst),
    Bar(IDR_ALIGNBAR, kImageHeight, kAlignButtons, kAlignFirst),
    Bar(IDR_ZOOMBAR, kSquareImageHeight, kZoomButtons, kZoomFirst),
    Bar(IDR_SNAPBAR, kImageHeight, kSnapButtons, kSnapFirst),
};

} // namespace

// The caller supplies the module the templates are registered under. As with the strings, the
// tables have static storage, so the pointers inside each definition stay valid after the call.
void RegisterShellToolBars(HINSTANCE hModule)
{
    platform::ui::RegisterToolBarTemplates(kToolBars, hModule);
}

// The text bar's resources: the bar's six images (the two box places, bold, italic,
// superscript, subscript), the tips of its controls and the four bitmaps of the font list.
#include "Dudoviza/text/texttoolbar.h"

#include "platform/core/debug.h"
#include "platform/core/stringtable.h"
#include "platform/ui/bitmapresource.h"

namespace {

// The name under which the tips are registered in the string table.
constexpr char kTextBarModule[] = "dudoviza_text";
constexpr int kBarImageWidth = 16;
constexpr int kBarImageHeight = 15;
constexpr int kFontImageSize = 16;

// '.' leaves the button face, '#' black, 'r' red, 'g' grey.
constexpr char kBarKeys[] = ".#rg";
// Goes by position with kBarKeys: 'r' is the third key and takes the third colour. A new key needs
// its colour at the same place.
constexpr COLORREF kBarColours[] = {CLR_NONE, RGB(0, 0, 0), RGB(192, 0, 0), RGB(128, 128, 128)};

// The height and width are passed separately from the rows, so each bar image must have exactly 15
// strings of 16 characters; a missing row would be read past the end of the table.
const char* const kFontPlaceRows[] = {
    "................", "..##########....", "...##.....##....", "...##......#....", "...##...#.......",
    "...##...#.......", "...#######......", "...##...#.......", "...##...#.......", "...##...........",
    "...##...........", "...##...........", "..####..........", "................", "................",
};
const char* const kSizePlaceRows[] = {
    "................", ".........###....", "........#...#...", "...........#....", "..........#.....",
    ".........#......", "........#####...", "..#.............", ".###............", "#.#.#...........",
    "..#.............", "..#.............", "#.#.#...........", ".###............", "..#.............",
};
const char* const kBoldRows[] = {
    "................", "...########.....", "...###...###....", "...###...###....", "...###...###....",
    "...###..###.....", "...#######......", "...###...###....", "...###....###...", "...###....###...",
    "...###....###...", "...###...###....", "...#########....", "................", "................",
};
const char* const kItalicRows[] = {
    "................", ".......#####....", ".........#......", ".........#......", "........#.......",
    "........#.......", ".......#........", ".......#........", "......#.........", "......#.........",
    ".....#..........", ".....#..........", "...#####........", "................", "................",
};
const char* const kSuperRows[] = {
    "..........rrr...", ".........r...r..", "............r...", "...........r....", "..........rrrr..",
    "................", "##...##.........", ".##.##..........", "..###...........", "...#............",
    "..###...........", ".##.##..........", "##...##.........", "................", "................",
};
const char* const kSubRows[] = {
    "................", "................", "##...##.........", ".##.##..........", "..###...........",
    "...#............", "..###...........", ".##.##..........", "##...##.........", "..........rrr...",
    ".........r...r..", "............r...", "...........r....", "..........rrrr..", "................",
};

// The font list's bitmaps are combined with the entry by AND: white leaves it as it is.
constexpr char kFontKeys[] = ".#";
// White for '.' is the neutral value for AND: 255 AND any channel gives that channel back. On a
// white entry the navy of '#' comes out unchanged.
constexpr COLORREF kInstalledColours[] = {RGB(255, 255, 255), RGB(0, 0, 128)};
// The library variant uses the same rows in grey, so a change to a drawing shows in both states.
constexpr COLORREF kLibraryColours[] = {RGB(255, 255, 255), RGB(128, 128, 128)};
// Font images are square, 16 rows of 16 characters, one row more than the bar's images.
const char* const kLatinFontRows[] = {
    "................", "................", "..###########...", "..#....#....#...", ".......#........",
    ".......#........", ".......#........", ".......#........", ".......#........", ".......#........",
    ".......#........", ".......#........", ".......#........", "......###.......", "................",
    "................",
};
const char* const kChineseFontRows[] = {
    "................", ".......#........", ".......#........", "..###########...", "..#....#....#...",
    "..#....#....#...", "..#....#....#...", "..#....#....#...", "..###########...", ".......#........",
    ".......#........", ".......#........", ".......#........", ".......#........", "................",
    "................",
};

// Only points to its rows, keys and colours, so these must outlive it; the tables here last for
// the whole run.
struct ImageDef {
    const char* const* ppRows;
    const char* pszKeys;
    const COLORREF* pColours;
    int cx, cy;
};

// Copies by member name, so ImageDef's brace lists don't depend on the member order of
// RESIMAGEDEF. The pointers are copied, the pixel rows are not.
constexpr RESIMAGEDEF Image(const ImageDef& def)
{
    RESIMAGEDEF image;
    image.cx = def.cx;
    image.cy = def.cy;
    image.ppRows = def.ppRows;
    image.pszKeys = def.pszKeys;
    image.pColors = def.pColours;
    return image;
}

// The order is the image number: 0 and 1 are the two places, as kFontPlaceImage and
// kSizePlaceImage expect, and 2 to 5 go to bold, italic, superscript and subscript. A new image in
// the middle would shift the later buttons' pictures.
const RESIMAGEDEF kBarImages[] = {
    Image({kFontPlaceRows, kBarKeys, kBarColours, kBarImageWidth, kBarImageHeight}),
    Image({kSizePlaceRows, kBarKeys, kBarColours, kBarImageWidth, kBarImageHeight}),
    Image({kBoldRows, kBarKeys, kBarColours, kBarImageWidth, kBarImageHeight}),
    Image({kItalicRows, kBarKeys, kBarColours, kBarImageWidth, kBarImageHeight}),
    Image({kSuperRows, kBarKeys, kBarColours, kBarImageWidth, kBarImageHeight}),
    Image({kSubRows, kBarKeys, kBarColours, kBarImageWidth, kBarImageHeight}),
};

// The bar as its resource holds it: the box places are buttons until the bar puts the boxes
// over them.
constexpr UINT kTextBarResourceButtons[] = {ID_TEXTBAR_FONTPLACE, 0, ID_TEXTBAR_SIZEPLACE, 0, 0,
                                            ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_SUPERSCRIPT, ID_TEXT_SUBSCRIPT};

// The counts come from the arrays, 9 ids and 6 images: the three zero ids are separators and take
// no image. An id added to the list needs its image at the matching place.
const TOOLBARTEMPLATEDEF kTextBarTemplate[] = {
    {.nID = IDR_TEXTBAR, .cxImage = kBarImageWidth, .cyImage = kBarImageHeight, .pIDs = kTextBarResourceButtons,
     .nIDs = sizeof kTextBarResourceButtons / sizeof kTextBarResourceButtons[0], .pImages = kBarImages,
     .nImages = sizeof kBarImages / sizeof kBarImages[0]},
};

// In each text the part before the line break is the long prompt and the part after it the short
// tip. The boxes are listed by their control ids, which their separators also carry while the bar
// lies horizontally.
const platform::StringTableEntry kTextBarTips[] = {
    {IDC_TEXTBAR_FONTSIZE, "Change the size of the selected characters\nSize", "修改选中文字的字号\n字号"},
    {IDC_TEXTBAR_FONTNAME, "Change the font of the selected characters\nFont", "修改选中文字的字体\n字体"},
    {ID_TEXT_BOLD, "Make the selected characters bold\nBold", "将选中字设为粗体\n粗体"},
    {ID_TEXT_ITALIC, "Make the selected characters italic\nItalic", "将选中字设为斜体\n斜体"},
    {ID_TEXT_SUPERSCRIPT, "Make the selected characters superscript\nSuperscript", "将选中字设为上标\n上标"},
    {ID_TEXT_SUBSCRIPT, "Make the selected characters subscript\nSubscript", "将选中字设为下标\n下标"},
};

// Pairs a bitmap id with its image, so that one loop can register them all.
struct FontBitmapDef {
    UINT nID;
    ImageDef image;
};

// Two drawings times two palettes. DrawFontEntry picks one of these four ids from an entry's
// state, so each combination must be here.
const FontBitmapDef kFontBitmaps[] = {
    {IDB_FONT_LATIN_INSTALLED, {kLatinFontRows, kFontKeys, kInstalledColours, kFontImageSize, kFontImageSize}},
    {IDB_FONT_LATIN_LIBRARY, {kLatinFontRows, kFontKeys, kLibraryColours, kFontImageSize, kFontImageSize}},
    {IDB_FONT_CHINESE_INSTALLED, {kChineseFontRows, kFontKeys, kInstalledColours, kFontImageSize, kFontImageSize}},
    {IDB_FONT_CHINESE_LIBRARY, {kChineseFontRows, kFontKeys, kLibraryColours, kFontImageSize, kFontImageSize}},
};

} // namespace

void RegisterFontBitmaps()
{
    // The initialiser of a local static runs on the first call only, even with several threads;
    // later calls pass straight through.
    static const bool s_bRegistered = [] {
        // VERIFY still evaluates its argument in release builds, where ASSERT would drop the
        // registration along with the check.
        for (const FontBitmapDef& def : kFontBitmaps)
            VERIFY(platform::ui::RegisterBitmapResource(def.nID, Image(def.image)));
        return true;
    }();
    (void)s_bRegistered;
}

void RegisterTextBarResources()
{
    // The tips and the template are registered together on the first call, before LoadBarBitmap
    // asks for the toolbar.
    static const bool s_bRegistered = [] {
        platform::RegisterStringTable(kTextBarModule, kTextBarTips);
        platform::ui::RegisterToolBarTemplates(kTextBarTemplate);
        return true;
    }();
    (void)s_bRegistered;
    // Stands outside the static because it has a guard of its own: another font list may have
    // registered the four bitmaps already, and either order of calls works.
    RegisterFontBitmaps();
}

/*
 * Holds six small button pictures as rows of text, one character per pixel, and registers them as
 * bitmap resources under their ids. The pictures share one set of key characters and one colour
 * table, so a colour changed there changes in all six. RegisterPickButtonImages hands each row
 * array with its width to RegisterRows, which adds the common height, keys and colours. The arrays
 * are static, so the pointers passed on stay valid while the program runs.
 */
#include "Dudoviza/document/pickimages.h"

#include "platform/ui/bitmapresource.h"

namespace {

// A curve with an arrow pointer, 40 x 16 on grey: hollow (w inside) or solid.
const char* const kPathNotPickedRows[] = {
    "........................................", "........................................",
    "..............................#.........", "..............................##........",
    "..............................#w#.......", "..........bbbbb...............#ww#......",
    "........bb.....bb.............#www#.....", ".......b.........b............#wwww#....",
    "......b...........b...........#wwwww#...", ".....b.............b..........#www####..",
    "....b...............b.....b...#w#w#.....", "...b.................bbbbb....##.#w#....",
    "...................................#w#..", "....................................#...",
    "........................................", "........................................",
};
// The curve matches the hollow picture pixel for pixel; only the arrow differs between the two
// states.
const char* const kPathPickedRows[] = {
    "........................................", "........................................",
    "..............................#.........", "..............................##........",
    "..............................###.......", "..........bbbbb...............####......",
    "........bb.....bb.............#####.....", ".......b.........b............######....",
    "......b...........b...........#######...", ".....b.............b..........########..",
    "....b...............b.....b...###.###...", "...b.................bbbbb....##..###...",
    "...................................###..", "....................................#...",
    "........................................", "........................................",
};
// A square (start) or a circle (end) with an arrow, 16 x 16.
const char* const kStartNotPickedRows[] = {
    "................", ".bbbbbb.........", ".b....b.........", ".b....b.........", ".b....b.........",
    ".b....b.........", ".bbbbbb.#.......", "........##......", "........#w#.....", "........#ww#....",
    "........#www#...", "........#wwww#..", "........#w####..", "........##......", "........#.......",
    "................",
};
// The hollow start picture with every w turned into #; the square and the arrow's outline stay
// where they are.
const char* const kStartPickedRows[] = {
    "................", ".bbbbbb.........", ".b....b.........", ".b....b.........", ".b....b.........",
    ".b....b.........", ".bbbbbb.#.......", "........##......", "........###.....", "........####....",
    "........#####...", "........######..", "........######..", "........##......", "........#.......",
    "................",
};
// The circle fills the same six rows as the start picture's square, and the arrow is identical,
// with its tip in column 8 of row 6.
const char* const kEndNotPickedRows[] = {
    "................", "..bbbb..........", ".b....b.........", "b......b........", "b......b........",
    ".b....b.........", "..bbbb..#.......", "........##......", "........#w#.....", "........#ww#....",
    "........#www#...", "........#wwww#..", "........#w####..", "........##......", "........#.......",
    "................",
};
// Differs from the hollow end picture just in the arrow's inside, so the button does not appear to
// jump when its state changes.
const char* const kEndPickedRows[] = {
    "................", "..bbbb..........", ".b....b.........", "b......b........", "b......b........",
    ".b....b.........", "..bbbb..#.......", "........##......", "........###.....", "........####....",
    "........#####...", "........######..", "........######..", "........##......", "........#.......",
    "................",
};
// Keys and colours run in parallel: '.' is grey, '#' black, 'w' white and 'b' dark blue. A new key
// needs its colour at the same position in the table below.
constexpr char kPickImageKeys[] = ".#wb";
constexpr COLORREF kPickImageColors[] = {RGB(192, 192, 192), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 128)};
// Must equal the length of the strings in the two path arrays.
constexpr int kPathImageWidth = 40;
// Serves as width and height of the start and end pictures, and as the height of the path pictures
// too.
constexpr int kSmallImageSize = 16;

// No row count is passed along: ppRows must point to 16 strings of cx characters.
void RegisterRows(UINT nID, const char* const* ppRows, int cx)
{
    RESIMAGEDEF image;
    image.cx = cx;
    image.cy = kSmallImageSize;
    image.ppRows = ppRows;
    image.pszKeys = kPickImageKeys;
    image.pColors = kPickImageColors;
    platform::ui::RegisterBitmapResource(nID, image);
}

} // namespace

void RegisterPickButtonImages()
{
    // The lambda runs when the static is first initialised, so later calls register nothing again.
    // The language also makes concurrent first calls wait for that one run.
    static const bool s_bRegistered = [] {
        RegisterRows(kIdBitmapPathNotPicked, kPathNotPickedRows, kPathImageWidth);
        RegisterRows(kIdBitmapPathPicked, kPathPickedRows, kPathImageWidth);
        RegisterRows(kIdBitmapStartNotPicked, kStartNotPickedRows, kSmallImageSize);
        RegisterRows(kIdBitmapStartPicked, kStartPickedRows, kSmallImageSize);
        RegisterRows(kIdBitmapEndNotPicked, kEndNotPickedRows, kSmallImageSize);
        RegisterRows(kIdBitmapEndPicked, kEndPickedRows, kSmallImageSize);
        return true;
    }();
    (void)s_bRegistered;
}

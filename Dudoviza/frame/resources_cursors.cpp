// The program's cursors and the marks of the rotate and skew handles, drawn as rows of
// characters. Cursors: '.' transparent, '#' black, 'o' white. Marks: '#' a pixel of the mark.
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/resources.h"
#include "Dudoviza/tools/selectionhandles.h"

#include "platform/ui/bitmapresource.h"
#include "platform/ui/cursor.h"

#include <array>
#include <string>

namespace {

constexpr int kCursorSize = 16;

// The cursors the select tool shows while rotating and skewing, and the one of a pick.
constexpr UINT kCursorRotate = 10027;
constexpr UINT kCursorSkewHorizontal = 10028;
constexpr UINT kCursorSkewVertical = 10029;
constexpr UINT kCursorPick = 10015;
// The pick cursors of the panels that ask for two objects or an object and a path.
constexpr UINT kCursorPickEnd = 148;
constexpr UINT kCursorPickStart = 149;
constexpr UINT kCursorPickPath = 150;
// The hot spot of those three: the centre of their cross.
constexpr int kPickCrossCentre = 5;

const char* const kZoomInRows[] = {
    "....####........",
    "..##oooo##......",
    ".#oooooooo#.....",
    ".#ooo##ooo#.....",
    "#oooo##oooo#....",
    "#oo######oo#....",
    "#oo######oo#....",
    "#oooo##oooo#....",
    ".#ooo##ooo#.....",
    ".#oooooooo#.....",
    "..##oooo####....",
    "....####..###...",
    "...........###..",
    "............###.",
    ".............##.",
    "................",
};

const char* const kZoomOutRows[] = {
    "....####........",
    "..##oooo##......",
    ".#oooooooo#.....",
    ".#oooooooo#.....",
    "#oooooooooo#....",
    "#oo######oo#....",
    "#oo######oo#....",
    "#oooooooooo#....",
    ".#oooooooo#.....",
    ".#oooooooo#.....",
    "..##oooo####....",
    "....####..###...",
    "...........###..",
    "............###.",
    ".............##.",
    "................",
};

const char* const kHandRows[] = {
    "......##........",
    ".....#oo#.......",
    ".....#oo#.......",
    ".....#oo###.....",
    ".....#oo#oo##...",
    ".....#oo#oo#o#..",
    "..##.#oo#oo#oo#.",
    ".#oo##oooooooo#.",
    ".#ooo#oooooooo#.",
    "..#oooooooooo#..",
    "...#ooooooooo#..",
    "...#oooooooo#...",
    "....#ooooooo#...",
    ".....#oooooo#...",
    ".....########...",
    "................",
};

const char* const kNodeEditRows[] = {
    "#...............",
    "##..............",
    "#o#.............",
    "#oo#............",
    "#ooo#...........",
    "#oooo#..........",
    "#ooooo#.........",
    "#oooooo#........",
    "#ooooo#####.....",
    "#oo#oo#.........",
    "#o#.#oo#........",
    "##..#oo#..####..",
    "#....#oo#.#oo#..",
    ".....#oo#.#oo#..",
    "......##..####..",
    "................",
};

const char* const kPickRows[] = {
    ".......#........",
    ".......#........",
    ".......#........",
    ".....#####......",
    "....#..#..#.....",
    "...#...#...#....",
    "...#...#...#....",
    "########.#######",
    "...#...#...#....",
    "...#...#...#....",
    "....#..#..#.....",
    ".....#####......",
    ".......#........",
    ".......#........",
    ".......#........",
    "................",
};

const char* const kRotateRows[] = {
    "......####......",
    "....##oooo##.#..",
    "...#oo####oo##..",
    "..#o##....##o#..",
    "..#o#....#oooo#.",
    ".#o#.....######.",
    ".#o#............",
    ".#o#............",
    "............#o#.",
    "............#o#.",
    ".######.....#o#.",
    "..#oooo#....#o#.",
    "..#o##....##o#..",
    "..##oo####oo#...",
    "..#.##oooo##....",
    "......####......",
};

const char* const kSkewHorizontalRows[] = {
    "................",
    "................",
    "................",
    "................",
    "....#......#....",
    "...##......##...",
    "..#o#......#o#..",
    ".#oo########oo#.",
    "#oooooooooooooo#",
    ".#oo########oo#.",
    "..#o#......#o#..",
    "...##......##...",
    "....#......#....",
    "................",
    "................",
    "................",
};

const char* const kSkewVerticalRows[] = {
    ".......##.......",
    "......#oo#......",
    ".....#oooo#.....",
    "....#oooooo#....",
    "...####oo####...",
    "......#oo#......",
    "......#oo#......",
    "......#oo#......",
    "......#oo#......",
    "......#oo#......",
    "......#oo#......",
    "...####oo####...",
    "....#oooooo#....",
    ".....#oooo#.....",
    "......#oo#......",
    ".......##.......",
};

// The barcode's placement: its lower-left corner, the hot spot, under a few bars.
const char* const kBarcodeRows[] = {
    "................",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "..#.##.#.###.#..",
    "................",
    "#o..............",
    "#o..............",
    "#o..............",
    "#ooooooo........",
    "########........",
};

// The pick of a blend's start object, a fill unit or a fractal's generator: the cross, the
// hot spot at its centre, over a filled object.
const char* const kPickStartRows[] = {
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    "#####.#####.....",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#...######.",
    ".....#...######.",
    ".........######.",
    ".........######.",
    ".........######.",
    ".........######.",
    "................",
};

// The pick of a blend's end object: the cross over an open object.
const char* const kPickEndRows[] = {
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    "#####.#####.....",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#...######.",
    ".....#...#oooo#.",
    ".........#oooo#.",
    ".........#oooo#.",
    ".........#oooo#.",
    ".........######.",
    "................",
};

// The pick of a path (a blend's guide, a clipping curve, a fractal's initiator): the cross
// over a curve.
const char* const kPickPathRows[] = {
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    "#####.#####.....",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#........##",
    ".....#......##..",
    "...........#....",
    "..........#.....",
    ".........#......",
    "........#.......",
    "................",
};

struct CursorDef {
    UINT nID;
    const char* const* ppRows;
    int xHot, yHot;
};

const CursorDef kCursors[] = {
    {kCursorZoomIn, kZoomInRows, 5, 5},
    {kCursorZoomOut, kZoomOutRows, 5, 5},
    {kCursorHand, kHandRows, 7, 1},
    {kCursorNodeEdit, kNodeEditRows, 0, 0},
    {kCursorPick, kPickRows, 7, 7},
    {kCursorRotate, kRotateRows, 7, 7},
    {kCursorSkewHorizontal, kSkewHorizontalRows, 7, 8},
    {kCursorSkewVertical, kSkewVerticalRows, 7, 7},
    {kCursorBarcode, kBarcodeRows, 0, 15},
    {kCursorPickEnd, kPickEndRows, kPickCrossCentre, kPickCrossCentre},
    {kCursorPickStart, kPickStartRows, kPickCrossCentre, kPickCrossCentre},
    {kCursorPickPath, kPickPathRows, kPickCrossCentre, kPickCrossCentre},
};

// The marks as they show on the screen. Their bits are read bottom row first and laid down
// from the top, so they are registered upside down (MarkRows) to show as drawn here.
using MarkImage = std::array<const char*, kMarkSize>;

// The upper right corner's rotate mark: an arc round the corner with an arrow at each end.
const MarkImage kCornerMark = {
    "................",
    "....#...........",
    "...##...........",
    "..#######.......",
    "...##....##.....",
    "....#......#....",
    "............#...",
    ".............#..",
    ".............#..",
    "..............#.",
    "..............#.",
    "...........#..#.",
    "............###.",
    ".............#..",
    "................",
    "................",
};

// The skew marks: a two-headed arrow along the side.
const MarkImage kHorizontalArrowMark = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "...#........#...",
    "..##........##..",
    ".##############.",
    "..##........##..",
    "...#........#...",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};

const MarkImage kVerticalArrowMark = {
    "................",
    ".......#........",
    "......###.......",
    ".....#####......",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    ".....#####......",
    "......###.......",
    ".......#........",
    "................",
};

// The rotation centre: a ring with a dot.
const MarkImage kCentreMark = {
    "................",
    "................",
    "................",
    "......###.......",
    "....##...##.....",
    "....#.....#.....",
    "...#.......#....",
    "...#...#...#....",
    "...#.......#....",
    "....#.....#.....",
    "....##...##.....",
    "......###.......",
    "................",
    "................",
    "................",
    "................",
};

// The blit source: an inverting blit does not read it, so any image serves.
const MarkImage kSourceMark = {
    "################", "################", "################", "################",
    "################", "################", "################", "################",
    "################", "################", "################", "################",
    "################", "################", "################", "################",
};

// Rows kept for the registry, which holds the pointers: filled in place, never copied.
struct MarkRows {
    std::array<std::string, kMarkSize> text;
    std::array<const char*, kMarkSize> rows{};
};

void MakeRows(MarkRows& out, const MarkImage& image, bool bMirrorX, bool bMirrorY)
{
    for (int y = 0; y < kMarkSize; ++y) {
        // Upside down for the bottom-up reading, then the mark's own mirroring.
        const int nSource = bMirrorY ? y : kMarkSize - 1 - y;
        std::string row = image[size_t(nSource)];
        row.resize(kMarkSize, '.');
        if (bMirrorX)
            row.assign(row.rbegin(), row.rend());
        out.text[size_t(y)] = row;
    }
    for (int y = 0; y < kMarkSize; ++y)
        out.rows[size_t(y)] = out.text[size_t(y)].c_str();
}

void RegisterMark(UINT nID, const MarkRows& rows)
{
    static const COLORREF s_colours[] = {CLR_NONE, RGB(0, 0, 0)};
    RESIMAGEDEF image;
    image.cx = kMarkSize;
    image.cy = kMarkSize;
    image.ppRows = rows.rows.data();
    image.pszKeys = ".#";
    image.pColors = s_colours;
    platform::ui::RegisterBitmapResource(nID, image);
}

} // namespace

void RegisterShellCursors()
{
    for (const CursorDef& c : kCursors)
        platform::ui::RegisterCursorResource(c.nID, kCursorSize, kCursorSize, c.ppRows, c.xHot, c.yHot);

    struct MarkDef {
        UINT nID;
        const MarkImage* pImage;
        bool bMirrorX, bMirrorY;
    };
    static const MarkDef s_marks[] = {
        {kMarkUpperRight, &kCornerMark, false, false},
        {kMarkUpperLeft, &kCornerMark, true, false},
        {kMarkLowerRight, &kCornerMark, false, true},
        {kMarkLowerLeft, &kCornerMark, true, true},
        {kMarkSource, &kSourceMark, false, false},
        {kMarkUpperLowerSide, &kHorizontalArrowMark, false, false},
        {kMarkLeftRightSide, &kVerticalArrowMark, false, false},
        {kMarkCentre, &kCentreMark, false, false},
    };
    static std::array<MarkRows, std::size(s_marks)> s_rows;
    for (size_t i = 0; i < std::size(s_marks); ++i) {
        const MarkDef& m = s_marks[i];
        MakeRows(s_rows[i], *m.pImage, m.bMirrorX, m.bMirrorY);
        RegisterMark(m.nID, s_rows[i]);
    }
}

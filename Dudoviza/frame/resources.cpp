/*
 * Registers the program's resources on the first call and hands out the module handle that
 * registering the strings returned.
 */
#include "Dudoviza/frame/resources.h"

#include "Dudoviza/frame/commandids.h"

#include "platform/ui/icon.h"

namespace {

// The application icon: a nib over a guilloche loop.
const char* const kAppIconRows[] = {
    "................",
    "......####......",
    "....##....##....",
    "...#..####..#...",
    "..#..#....#..#..",
    "..#.#..##..#.#..",
    ".#..#.#oo#.#..#.",
    ".#..#.#oo#.#..#.",
    ".#..#..##..#..#.",
    "..#..#....#..#..",
    "..#...####...#..",
    "...#........#...",
    "....##....##....",
    "......####......",
    "................",
    "................",
};
constexpr int kAppIconSize = 16;

} // namespace

HINSTANCE RegisterShellResources()
{
    // The static's initialiser runs once, so later calls only return the stored handle. The
    // strings come first because their call yields the handle that the menus, accelerators and
    // tool bars take.
    static const HINSTANCE s_hModule = [] {
        const HINSTANCE hModule = RegisterShellStrings();
        RegisterShellMenus(hModule);
        RegisterShellAccelerators(hModule);
        RegisterShellToolBars(hModule);
        RegisterShellCursors();
        platform::ui::RegisterIconResource(IDI_VELLUMET, kAppIconSize, kAppIconSize, kAppIconRows);
        return hModule;
    }();
    return s_hModule;
}

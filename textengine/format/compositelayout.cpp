// The composite characters' layout table.
#include "textengine/format/compositelayout.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

constexpr signed char kClT = COMPOSITE_THIRD;
constexpr signed char kClH = COMPOSITE_HALF;

// One layout, keyed by m, a and k, with t as the advance. The length of attached can exceed a,
// because size markers take entries of their own: the row for 2, 4, 4 lists six entries for four
// characters.
struct CLROW {
    int m;
    int a;
    int k;
    int t;
    std::initializer_list<signed char> main;
    std::initializer_list<signed char> attached;
};

// Offsets add to a running pen, so each one also shifts the characters after it. An attached
// offset is in twelfths of that character's own step: 6 at half size is a quarter em, which
// centres one small character under one main character. Negative offsets start the row before the
// main characters.
const CLROW kClRows[] = {
    {1, 1, 0, 12, {0}, {0}},
    {1, 1, 1, 12, {0}, {6}},
    {1, 2, 0, 12, {0}, {0, 0}},
    {1, 3, 0, 12, {0}, {0, 0, 0}},
    {1, 3, 1, 12, {0}, {-12, 0, 0}},
    {1, 3, 2, 15, {0}, {-12, 0, 0}},
    {1, 3, 3, 18, {3}, {0, 0, 0}},
    {1, 3, 4, 12, {0}, {kClT, 0, 0, 0}},
    {1, 4, 0, 12, {0}, {-12, 0, 0, 0}},
    {1, 4, 1, 24, {6}, {0, 0, 0, 0}},
    {1, 4, 2, 18, {6}, {0, 0, 0, 0}},
    {1, 5, 0, 24, {6}, {-6, 0, 0, 0, 0}},
    {1, 5, 1, 30, {9}, {0, 0, 0, 0, 0}},
    {1, 5, 2, 12, {0}, {-18, 0, 0, 0, 0}},
    {2, 1, 0, 24, {0, 0}, {18}},
    {2, 2, 0, 24, {0, 0}, {0, 12}},
    {2, 2, 1, 24, {0, 0}, {6, 12}},
    {2, 3, 0, 24, {0, 0}, {0, 0, 0}},
    {2, 3, 1, 24, {0, 0}, {0, 0, 6}},
    {2, 3, 2, 24, {0, 0}, {0, 12, 0}},
    {2, 3, 3, 24, {0, 0}, {6, 6, 0}},
    {2, 3, 4, 24, {0, 0}, {0, 6, 6}},
    {2, 4, 0, 24, {0, 0}, {0, 0, 0, 0}},
    {2, 4, 1, 30, {0, 6}, {0, 0, 0, 0}},
    {2, 4, 2, 27, {0, 3}, {-6, 0, 0, 6}},
    {2, 4, 3, 24, {0, 0}, {-6, 0, 0, 0}},
    {2, 4, 4, 24, {0, 0}, {kClT, 0, 0, 0, kClH, 0}},
    {2, 5, 0, 24, {0, 0}, {0, 0, 0, 0, 0}},
    {2, 5, 1, 30, {0, 3}, {0, 0, 0, 0, 0}},
    {2, 5, 2, 24, {0, 0}, {0, 0, kClT, 0, 0, 0}},
    {2, 5, 3, 30, {0, 6}, {0, 0, 0, 0, 0}},
    {2, 6, 0, 24, {0, 0}, {-12, 0, 0, 0, 0, 0}},
    {2, 6, 1, 36, {0, 6}, {0, 0, 0, 0, 0, 0}},
    {2, 6, 2, 36, {3, 6}, {0, 0, 0, 0, 0, 0}},
    {2, 6, 3, 36, {4, 4}, {0, 0, 0, 0, 0, 0}},
    {2, 6, 4, 36, {6, 0}, {0, 0, 0, 0, 0, 0}},
    {2, 6, 5, 24, {0, 0}, {kClT, 0, 0, 0, 0, 0, 0}},
    {3, 2, 0, 36, {0, 0, 0}, {12, 24}},
    {3, 2, 1, 36, {0, 0, 0}, {18, 12}},
    {3, 3, 0, 36, {0, 0, 0}, {0, 12, 12}},
    {3, 3, 1, 36, {0, 0, 0}, {6, 12, 12}},
    {3, 3, 2, 36, {0, 0, 0}, {0, 18, 18}},
    {3, 4, 0, 36, {0, 0, 0}, {0, 12, 12, 0}},
    {3, 4, 1, 36, {0, 0, 0}, {6, 12, 6, 0}},
    {3, 4, 2, 36, {0, 0, 0}, {0, 6, 6, 0}},
    {3, 4, 3, 36, {0, 0, 0}, {0, 6, 6, 6}},
    {3, 4, 4, 36, {0, 0, 0}, {0, 8, 8, 8}},
    {3, 4, 5, 36, {0, 0, 0}, {3, 6, 6, 6}},
    {3, 5, 0, 36, {0, 0, 0}, {0, 0, 0, 12, 0}},
    {3, 5, 1, 36, {0, 0, 0}, {0, 0, 6, 6, 0}},
    {3, 5, 2, 36, {0, 0, 0}, {0, 0, 0, 6, 6}},
    {3, 5, 3, 36, {0, 0, 0}, {0, 3, 3, 3, 3}},
    {3, 5, 4, 36, {0, 0, 0}, {6, 0, 0, 0, 0}},
    {3, 5, 5, 36, {0, 0, 0}, {0, 0, 0, 0, 0}},
    {3, 6, 0, 36, {0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    {3, 6, 1, 36, {0, 0, 0}, {0, 12, 0, 0, 0, 0}},
    {3, 6, 2, 36, {0, 0, 0}, {0, 12, 0, kClT, 0, 0, 0}},
};

} // namespace

int GetCompositeLayout(int nMain, int nAttached, int nKind, COMPOSITELAYOUT* pLayout)
{
    *pLayout = COMPOSITELAYOUT{};
    const auto* row = std::find_if(std::begin(kClRows), std::end(kClRows), [&](const CLROW& r) {
        return r.m == nMain && r.a == nAttached && r.k == nKind;
    });
    if (row == std::end(kClRows)) {
        // Attached characters are half size, so two of them fill one step. With 1 main and 5
        // attached characters the advance is 12 * max(1, 2) = 24. nAttached stays 0, so the caller
        // finds no entries to read.
        pLayout->nAdvance = COMPOSITE_TWELFTHS * std::max(nMain, nAttached / 2);
        return 0;
    }
    pLayout->nAdvance = row->t;
    // Neither copy checks bounds: a new row must stay within COMPOSITE_MAXMAIN and
    // COMPOSITE_MAXATTACHED entries.
    std::copy(row->main.begin(), row->main.end(), pLayout->main);
    std::copy(row->attached.begin(), row->attached.end(), pLayout->attached);
    // This counts entries with their markers, not characters, so it may differ from the argument
    // nAttached.
    pLayout->nAttached = int(row->attached.size());
    return 1;
}

// Results of the kernel's crossing work on a table of figures, each reduced to a digest of its
// point list (types and the bytes of every coordinate), so that a test can hold the exact
// results the kernel gave before a change and see that they stay byte for byte.
#pragma once

#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/pathcut.h"
#include "Dudoviza/geometry/region/figureunion.h"
#include "Dudoviza/geometry/region/outline.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/randomfigures.h"
#include "tests/geometry/testshapes.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace geomtest {

// The bytes go through an FNV-1a style hash, xor first and then multiply, so the order of the
// points counts as well as their values. The result depends on the machine's byte order. An empty
// list returns h unchanged, and passing an earlier digest as h continues it.
inline uint64_t DigestPoints(const CArray<CPLPoint>& points, uint64_t h = 1469598103934665603ull)
{
    const auto mix = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    // Fields are mixed one by one, so padding in the point struct cannot leak into the digest.
    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 are equal as doubles but
    // give different digests.
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const int type = points[i].type;
        mix(&type, sizeof type);
        mix(&points[i].x, sizeof(double));
        mix(&points[i].y, sizeof(double));
    }
    return h;
}

inline uint64_t DigestPath(const CPath& path)
{
    uint64_t h = 1469598103934665603ull;
    // The step after each figure marks where it ends: two figures A and B digest differently from
    // one figure holding the same points in a row, and even an empty figure changes the result.
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        h = DigestPoints(path.m_FigureArray[i].m_PointArray, h) * 31 + 7;
    return h;
}

// An open wave of n Beziers across the flowers, drawn towards increasing x.
inline CFigure Wave(int n)
{
    CFigure f;
    // The wave spans x from -130 to 130 whatever n is: with n = 4 each Bezier is 65 wide and the
    // last one ends at -130 + 3 * 65 + 65 = 130.
    const double w = 260.0 / n;
    f.m_PointArray.Add(CPLPoint(CFPoint(-130, 0), PL_MOVETO));
    for (int i = 0; i < n; ++i) {
        const double x = -130 + i * w;
        // Both controls of a Bezier share this height, so its arch peaks at 3/4 of it, 15 above or
        // below the axis, and neighbours alternate sides.
        const double h = i % 2 ? -20 : 20;
        f.m_PointArray.Add(CPLPoint(CFPoint(x + w / 3, h), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + 2 * w / 3, h), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + w, 0), PL_BEZIERTO));
    }
    return f;
}

struct DigestCase {
    std::string name;
    // Nothing is computed until this is called. The closure must own what it uses, because it
    // outlives the function that built the table.
    std::function<uint64_t()> run;
};

inline uint64_t UnionDigest(const CFigure& a, const CFigure& b)
{
    CArray<CPLPoint> out;
    const BOOL bDone = UniteFigures(a.m_PointArray, b.m_PointArray, out);
    // Doubling frees the lowest bit for the success flag, so a failed union and a successful one
    // with the same points still differ.
    return DigestPoints(out) * 2 + (bDone ? 1 : 0);
}

inline uint64_t CutDigest(const CFigure& figure, const CFigure& cutter, int nKeepSide, int bJoin)
{
    CPath path, out;
    path.m_FigureArray.Add(figure);
    // The digest covers the resulting path alone, figure by figure.
    CutPathByFigure(&path, &cutter, &out, nKeepSide, bJoin);
    return DigestPath(out);
}

inline uint64_t SplitDigest(const CFigure& figure, const CFigure& cutter)
{
    CFigure out;
    SplitFigureByFigure(&figure, &cutter, &out);
    return DigestPoints(out.m_PointArray);
}

// The outline of the closed paths of both figures taken together.
inline uint64_t OutlineDigest(const CFigure& a, const CFigure& b)
{
    CClosePathList paths;
    CArray<CPLPoint> both;
    // The points of a stay ahead of those of b, so the closed paths are split from one array in a
    // fixed order.
    both.Copy(a.m_PointArray);
    both.Append(b.m_PointArray);
    SplitClosedPaths(both, paths);
    CArray<CPLPoint> out;
    const BOOL bDone = BuildOutline(paths, out);
    return DigestPoints(out) * 2 + (bDone ? 1 : 0);
}

// The table: outlines, unions, cuts (closed and open cutters, either side, joined or not) and splits of
// flowers, circles, squares and random blobs, from a few segments to a few hundred.
inline std::vector<DigestCase> DigestCases()
{
    std::vector<DigestCase> cases;
    const CFigure square = Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)});
    const CFigure square2 = Fig({M(5, 5), L(15, 5), L(15, 15), L(5, 15), Z(5, 15)});
    const CFigure bars = Fig({M(-20, 4), L(20, 4), L(20, 6), L(-20, 6), Z(-20, 6)});
    const auto add = [&](std::string name, std::function<uint64_t()> run) { cases.push_back({std::move(name), std::move(run)}); };
    add("union squares", [=] { return UnionDigest(square, square2); });
    add("union flower circle", [] { return UnionDigest(Flower(0, 0, 30, 5), Round(20, 5, 15, 6)); });
    add("union flowers", [] { return UnionDigest(Flower(0, 0, 30, 7), Flower(10, 4, 25, 6)); });
    for (const int n : {64, 100, 400, 1000, 5000})
        add("union bench " + std::to_string(n), [n] { return UnionDigest(Flower(0, 0, 100, n / 2), Round(60, 10, 70, n)); });
    add("union bars and circle", [=] { return UnionDigest(bars, Round(0, 5, 8, 5)); });
    std::mt19937 rng(99);
    for (int i = 0; i < 12; ++i) {
        // Both blobs are drawn here, a before b, and not inside the closures, so running only some
        // cases or reordering them leaves every figure the same. An extra draw from rng would
        // change all later blobs.
        const CFigure a = RandomBlob(rng), b = RandomBlob(rng);
        add("union blobs " + std::to_string(i), [=] { return UnionDigest(a, b); });
        // Odd i keeps the inside and multiples of 3 are not joined, so all four combinations
        // occur: 0 is outside unjoined, 1 inside joined, 2 outside joined, 3 inside unjoined.
        add("cut blobs " + std::to_string(i), [=] { return CutDigest(a, b, i % 2 ? kKeepInside : kKeepOutside, i % 3 != 0); });
    }
    // Petals many enough for the curves' ray counts to be summed in blocks.
    for (const int n : {512}) {
        const CFigure flower = Flower(0, 0, 100, n);
        const CFigure round = Round(30, 10, 60, 2 * n + 2);
        // Capture by value is required: flower and round end with this pass of the loop, long
        // before the case runs.
        add("cut inside joined " + std::to_string(n), [=] { return CutDigest(flower, round, kKeepInside, 1); });
        add("cut outside joined " + std::to_string(n), [=] { return CutDigest(flower, round, kKeepOutside, 1); });
        add("cut inside " + std::to_string(n), [=] { return CutDigest(flower, round, kKeepInside, 0); });
    }
    for (const int n : {8, 32, 128}) {
        const CFigure flower = Flower(0, 0, 100, n);
        const CFigure round = Round(30, 10, 60, 2 * n + 2);
        add("cut inside joined " + std::to_string(n), [=] { return CutDigest(flower, round, kKeepInside, 1); });
        add("cut outside joined " + std::to_string(n), [=] { return CutDigest(flower, round, kKeepOutside, 1); });
        add("cut inside " + std::to_string(n), [=] { return CutDigest(flower, round, kKeepInside, 0); });
        // The wave has no closing point, which makes it the open cutter; for n = 8 it has 16
        // Beziers, each 16.25 wide.
        add("cut open " + std::to_string(n), [=] { return CutDigest(flower, Wave(2 * n), kKeepOutside, 0); });
        add("cut open joined " + std::to_string(n), [=] { return CutDigest(flower, Wave(2 * n), kKeepInside, 1); });
        add("split " + std::to_string(n), [=] { return SplitDigest(flower, Flower(30, 10, 90, n + 1)); });
    }
    for (const int n : {8, 40, 200})
        add("outline flower circle " + std::to_string(n), [n] { return OutlineDigest(Flower(0, 0, 100, n / 2), Round(60, 10, 70, n)); });
    add("outline squares", [=] { return OutlineDigest(square, square2); });
    // A generator of its own keeps these blobs independent of how many draws the union and cut
    // cases make.
    std::mt19937 outlineRng(17);
    for (int i = 0; i < 8; ++i) {
        const CFigure a = RandomBlob(outlineRng), b = RandomBlob(outlineRng);
        add("outline blobs " + std::to_string(i), [=] { return OutlineDigest(a, b); });
    }
    add("cut square by bars", [=] { return CutDigest(square, bars, kKeepOutside, 1); });
    add("split square by square", [=] { return SplitDigest(square, square2); });
    return cases;
}

} // namespace geomtest

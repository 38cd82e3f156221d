// FindCell on meshes of n horizontal and n vertical Bezier curves: with a pick rectangle around
// one cell the bounds filters should make the work grow about linearly with n; with a
// rectangle around the whole mesh every crossing is found. MakeLace of a unit of 1,000
// segments around a frame of 500 periods.
#include <benchmark/benchmark.h>

#include "Dudoviza/generators/lacemaker.h"
#include "Dudoviza/generators/meshfill.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/selecteditemlist.h"

namespace {

constexpr double kPitch = 10.0;

void AddCurve(CPath& path, CFPoint a, CFPoint c1, CFPoint c2, CFPoint b)
{
    CFigure f;
    f.m_PointArray.Add(CPLPoint(a, PL_MOVETO));
    f.m_PointArray.Add(CPLPoint(c1, PL_BEZIERTO));
    f.m_PointArray.Add(CPLPoint(c2, PL_BEZIERTO));
    f.m_PointArray.Add(CPLPoint(b, PL_BEZIERTO));
    path.m_FigureArray.Add(f);
}

// n gently waving curves each way, crossing on a grid of pitch 10.
CPath Mesh(int n)
{
    CPath path;
    const double len = (n + 1) * kPitch;
    for (int i = 1; i <= n; ++i) {
        const double y = i * kPitch;
        AddCurve(path, CFPoint(0, y), CFPoint(len / 3, y + 1), CFPoint(2 * len / 3, y - 1), CFPoint(len, y));
    }
    for (int i = 1; i <= n; ++i) {
        const double x = i * kPitch;
        AddCurve(path, CFPoint(x, 0), CFPoint(x + 1, len / 3), CFPoint(x - 1, 2 * len / 3), CFPoint(x, len));
    }
    return path;
}

void BM_FindCellOneCell(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CPath mesh = Mesh(n);
    const double mid = (n / 2) * kPitch;
    for (auto _ : state) {
        CPath path = mesh;
        CMeshFill fill(nullptr, CFRect(mid - 2, mid - 2, mid + kPitch + 2, mid + kPitch + 2));
        CPolyLine* pCell = fill.FindCell(path);
        benchmark::DoNotOptimize(pCell);
        delete pCell;
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindCellOneCell)->Arg(50)->Arg(100)->Arg(200)->Complexity()->Unit(benchmark::kMillisecond);

void BM_FindCellWholeMesh(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CPath mesh = Mesh(n);
    const double len = (n + 1) * kPitch;
    for (auto _ : state) {
        CPath path = mesh;
        CMeshFill fill(nullptr, CFRect(-5, -5, len + 5, len + 5));
        CPolyLine* pCell = fill.FindCell(path);
        benchmark::DoNotOptimize(pCell);
        delete pCell;
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindCellWholeMesh)->Arg(50)->Arg(100)->Arg(200)->Complexity()->Unit(benchmark::kMillisecond);

void BM_MakeLace(benchmark::State& state)
{
    // One strand of 1,000 line segments, opening 20, around a frame of about 500 periods.
    auto* unit = new CPolyLine;
    unit->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    for (int i = 1; i <= 1000; ++i) {
        const double x = 20.0 * i / 1000;
        const double y = (i == 1000) ? 0.0 : -5.0 * (1 - (2 * x / 20 - 1) * (2 * x / 20 - 1));
        unit->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_LINETO));
    }
    unit->InvalidateBounds();
    CSELECTEDITEMLIST selection;
    selection.AddSelectedItem(CGExtItem(unit));
    for (auto _ : state) {
        CLaceMaker maker(&selection, 2500, 2500);
        CGItem* pLace = maker.MakeLace();
        benchmark::DoNotOptimize(pLace);
        delete pLace;
    }
    selection.RemoveAllSelected();
    delete unit;
}
BENCHMARK(BM_MakeLace)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

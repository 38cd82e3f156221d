// Fill with Lines over a 200 x 200 mm square with a 100 x 100 mm hole. Each iteration builds
// the whole result (clip containers, both line families) and, in the same run, constructs the
// same lines in a plain loop; "ratio" is the first time over the second and should stay at
// most 1.5: the pattern adds next to nothing to making its lines.
#include "Dudoviza/generators/linefill.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kBenchSideMM = 200.0;
constexpr double kBenchHoleMM = 100.0;

CFigure BenchSquare(double dLeft, double dSide)
{
    CFigure figure;
    const double r = dLeft + dSide;
    figure.m_PointArray.Add(CPLPoint(CFPoint(dLeft, dLeft), PL_MOVETO));
    figure.m_PointArray.Add(CPLPoint(CFPoint(r, dLeft), PL_LINETO));
    figure.m_PointArray.Add(CPLPoint(CFPoint(r, r), PL_LINETO));
    figure.m_PointArray.Add(CPLPoint(CFPoint(dLeft, r), PL_LINETO));
    figure.m_PointArray.Add(CPLPoint(CFPoint(dLeft, r), PL_CLOSEFIGURE));
    return figure;
}

CPath BenchOutline()
{
    CPath path;
    const double dSide = kBenchSideMM * kLineFillPointsPerMM;
    const double dHole = kBenchHoleMM * kLineFillPointsPerMM;
    path.m_FigureArray.Add(BenchSquare(0.0, dSide));
    path.m_FigureArray.Add(BenchSquare((dSide - dHole) / 2, dHole));
    return path;
}

// The lines the pattern makes, one family after the other, as a caller would make them.
std::vector<CPolyLine*> PlainLines(const CFRect& field, const LineFillStyle& style)
{
    std::vector<CPolyLine*> lines;
    for (double y = field.top; y < field.bottom; y = NextLineFillPosition(y, style.dHSpaceMM, style.horizontal.m_dWidth)) {
        auto* pLine = new CPolyLine;
        pLine->m_PointList.AddTail(CPLPoint(CFPoint(field.left, y), PL_MOVETO));
        pLine->m_PointList.AddTail(CPLPoint(CFPoint(field.right, y), PL_LINETO));
        pLine->SetLineCharacter(style.horizontal, 3);
        lines.push_back(pLine);
    }
    for (double x = field.left; x < field.right; x = NextLineFillPosition(x, style.dVSpaceMM, style.vertical.m_dWidth)) {
        auto* pLine = new CPolyLine;
        pLine->m_PointList.AddTail(CPLPoint(CFPoint(x, field.top), PL_MOVETO));
        pLine->m_PointList.AddTail(CPLPoint(CFPoint(x, field.bottom), PL_LINETO));
        pLine->SetLineCharacter(style.vertical, 3);
        lines.push_back(pLine);
    }
    return lines;
}

// The argument is the gap in hundredths of a millimetre.
void BM_LineFillAgainstPlainLoop(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    LineFillStyle style;
    style.dHSpaceMM = style.dVSpaceMM = static_cast<double>(state.range(0)) / 100.0;
    style.horizontal.m_dWidth = style.vertical.m_dWidth = 0.1;
    const CPath outline = BenchOutline();
    CFRect field = ChooseLineFillFrame(outline).rcUnion;
    field.InflateRect(kLineFillMargin, kLineFillMargin);
    double dBuild = 0.0;
    double dPlain = 0.0;
    for (auto _ : state) {
        CPath path(outline);
        const auto t0 = Clock::now();
        std::unique_ptr<CGroupItem> pResult(BuildLineFill(path, style));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(pResult.get());
        // Both start from the same free memory.
        pResult.reset();
        const auto t1b = Clock::now();
        std::vector<CPolyLine*> lines = PlainLines(field, style);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(lines.data());
        for (CPolyLine* pLine : lines)
            delete pLine;
        const double dThisBuild = std::chrono::duration<double>(t1 - t0).count();
        dBuild += dThisBuild;
        dPlain += std::chrono::duration<double>(t2 - t1b).count();
        state.SetIterationTime(dThisBuild);
        state.counters["lines"] = static_cast<double>(lines.size());
    }
    state.counters["plain_ms"] = dPlain * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = dPlain > 0.0 ? dBuild / dPlain : 0.0;
}
BENCHMARK(BM_LineFillAgainstPlainLoop)->Arg(100)->Arg(50)->Arg(20)->Arg(10)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();

// The drawing's array operations beside cloning and offsetting the same number of items in a
// plain loop: a 100 x 100 rectangle array of a 50-node path, a 3,600-copy circle array, a
// 1,000-step blend of 200-point outlines and 10,000 copies along a curve. Each operation also
// groups its copies and records one undo step; the peer only clones, moves and frees.
#include "bench/output/ratioreport.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/arrayparams.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// An operation and its peer take their sizes from the same constants, so changing one keeps the
// two sides comparable: kGridSide gives 100 x 100 = 10,000 copies to both.
constexpr int kGridSide = 100;
constexpr int kPathNodes = 50;
constexpr int kCircleCopies = 3600;
constexpr int kBlendSteps = 1000;
constexpr int kOutlinePoints = 200;
constexpr int kCurveCopies = 10000;

// The least document a CAllLayer can work with: a real undo manager, and view updates that do
// nothing, so no drawing time enters the measurements.
class BenchDocument : public CDrawingDocument {
public:
    // The manager keeps a pointer back to this object, so a BenchDocument must stay where it was
    // built.
    BenchDocument() { m_UndoManager.m_pDoc = this; }
    CUndoManager& GetUndoManager() override { return m_UndoManager; }
    void UpdateDrawingViews(LPARAM, CObject*) override {}
    WORD& GetVersion() override { return m_wVersion; }
    int GetUndoSteps() const override { return 10; }

    CUndoManager m_UndoManager;
    WORD m_wVersion = 0xF1F0;
};

struct RectValues : CRectArrayParam {};
struct CircleValues : CArrayCircleParam {};

// A wavy open path of n nodes, 10 points wide.
CPolyLine* MotifPath(int nNodes)
{
    auto* p = new CPolyLine;
    // Dividing by nNodes - 1 puts the last node exactly at x = 10; nNodes must be at least 2, as 1
    // would divide zero by zero.
    for (int i = 0; i < nNodes; ++i)
        p->m_PointList.AddTail(CPLPoint(CFPoint(10.0 * i / (nNodes - 1), std::sin(i * 0.7)), i == 0 ? PL_MOVETO : PL_LINETO));
    return p;
}

// A closed polygon of n points round a centre.
CPath Ring(int nPoints, double r, double cx)
{
    CFigure f;
    for (int i = 0; i < nPoints; ++i) {
        // The angle stops one step short of the full turn: with 200 points the last is at 199/200
        // of it, and the closing point added below completes the ring.
        const double a = 2.0 * std::numbers::pi * i / nPoints;
        f.m_PointArray.Add(CPLPoint(CFPoint(cx + r * std::cos(a), r * std::sin(a)), i == 0 ? PL_MOVETO : PL_LINETO));
    }
    // Repeats the first point, so a ring of 200 points stores 201.
    f.m_PointArray.Add(CPLPoint(f.m_PointArray[0], PL_CLOSEFIGURE));
    CPath path;
    path.m_FigureArray.Add(f);
    return path;
}

// A drawing with one selected item; the document outlives it.
struct Scene {
    // Declared before the layers so that it is destroyed after them; they hold a plain pointer to
    // it.
    BenchDocument doc;
    std::unique_ptr<CAllLayer> all = std::make_unique<CAllLayer>();
    explicit Scene(CGItem* pItem)
    {
        all->m_pDoc = &doc;
        all->m_pCurLayer = all->AddLayer("Layer");
        all->AddItem(pItem);
        // The array calls are not handed an item, so what they copy has to be selected first.
        all->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    }
    ~Scene() { all.reset(); }
};

// The peer: n clones of the item, each moved, then freed.
void CloneAndOffset(CGItem* pItem, int n)
{
    std::vector<CGItem*> copies;
    // Reserved up front so that growing the vector is not timed along with the cloning.
    copies.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CGItem* pCopy = pItem->Clone(1);
        // Each clone comes from the untouched original, so offsets do not add up: copy 0 stays in
        // place and copy 3 moves by (3, 3).
        pCopy->Offset(i, i);
        copies.push_back(pCopy);
    }
    benchmark::DoNotOptimize(copies.data());
    // This runs inside the timed loop, whereas the array benchmarks free their scene with the
    // clock stopped.
    for (CGItem* p : copies)
        delete p;
}

void BM_RectangleArray(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new scene for each iteration: the call adds its copies to the drawing and an undo step
        // to the document, so a reused one would grow from pass to pass.
        auto scene = std::make_unique<Scene>(MotifPath(kPathNodes));
        RectValues v;
        v.m_nRowNum = kGridSide;
        v.m_nColumnNum = kGridSide;
        state.ResumeTiming();
        scene->all->RectangleArray(v);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RectangleArray)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_CloneGrid(benchmark::State& state)
{
    std::unique_ptr<CGItem> item(MotifPath(kPathNodes));
    for (auto _ : state)
        CloneAndOffset(item.get(), kGridSide * kGridSide);
}
BENCHMARK(BM_CloneGrid)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_CircleArray(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(MotifPath(kPathNodes));
        CircleValues v;
        v.m_nNum = kCircleCopies;
        v.m_fAngle = 0.1;
        v.m_bRotate = TRUE;
        state.ResumeTiming();
        // The motif spans x = 0 to 10, so this point lies 100 to the left of its start. The peer
        // only shifts its clones, so any turning is extra work on this side.
        scene->all->CircleArray(CFPoint(-100, 0), v);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CircleArray)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_CloneCircle(benchmark::State& state)
{
    std::unique_ptr<CGItem> item(MotifPath(kPathNodes));
    for (auto _ : state)
        CloneAndOffset(item.get(), kCircleCopies);
}
BENCHMARK(BM_CloneCircle)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_Blend(benchmark::State& state)
{
    // Blend hands its group back to the caller, who deletes it, so one bare CAllLayer serves all
    // iterations and the clock need not be paused.
    CAllLayer all;
    const CPath a = Ring(kOutlinePoints, 50, 0);
    const CPath b = Ring(kOutlinePoints, 80, 300);
    for (auto _ : state) {
        CGroupItem* pGroup = all.Blend(a, b, kBlendSteps, 0.0);
        benchmark::DoNotOptimize(pGroup);
        delete pGroup;
    }
}
BENCHMARK(BM_Blend)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_CloneOutline(benchmark::State& state)
{
    // The peer of a blend step is an all-curve outline of the same points.
    auto* p = new CPolyLine;
    PathToPolyLine(Ring(kOutlinePoints, 50, 0), p);
    p->LinesToCurves();
    // Converted to curves once, before timing starts; the peer then needs only the CGItem
    // interface.
    std::unique_ptr<CGItem> item(p);
    for (auto _ : state)
        CloneAndOffset(item.get(), kBlendSteps);
}
BENCHMARK(BM_CloneOutline)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_ArrayAlongCurve(benchmark::State& state)
{
    // A wave long enough for kCurveCopies copies of a 10-point motif.
    CFigure f;
    // 10 x 10,000 = 100,000 along x. The wave makes the guide itself about a quarter of a percent
    // longer.
    const double length = 10.0 * kCurveCopies;
    // Running to 1000 inclusive gives 1,001 points, 100 apart in x, with the last exactly at the
    // full length.
    for (int i = 0; i <= 1000; ++i)
        f.m_PointArray.Add(CPLPoint(CFPoint(length * i / 1000.0, 200.0 * std::sin(i * 0.05)), i == 0 ? PL_MOVETO : PL_LINETO));
    CPath guide;
    guide.m_FigureArray.Add(f);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(MotifPath(kPathNodes));
        state.ResumeTiming();
        // kCurveCopies reaches this call only through the length of the guide, while the peer
        // clones exactly that number.
        scene->all->ArrayAlongCurve(guide, 0.0, TRUE, 0, 1.0);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArrayAlongCurve)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_CloneAlongCurve(benchmark::State& state)
{
    std::unique_ptr<CGItem> item(MotifPath(kPathNodes));
    for (auto _ : state)
        CloneAndOffset(item.get(), kCurveCopies);
}
BENCHMARK(BM_CloneAlongCurve)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

} // namespace

int main(int argc, char** argv)
{
    // Each entry names an operation, its peer and the highest ratio of their times. The names are
    // those BENCHMARK registers from the function names, so renaming a function means changing its
    // string here as well.
    return benchratio::RunWithRatios(argc, argv,
                                     {
                                         {"BM_RectangleArray", "BM_CloneGrid", 2.0},
                                         {"BM_CircleArray", "BM_CloneCircle", 2.0},
                                         {"BM_Blend", "BM_CloneOutline", 2.0},
                                         {"BM_ArrayAlongCurve", "BM_CloneAlongCurve", 2.0},
                                     });
}

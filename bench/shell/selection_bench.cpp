// Select All, an arrow-key nudge and its Undo on drawings of 1,000, 10,000 and 100,000 items
// (rosette curves, the lines of a line fill, relief lines), each with the full repaint it
// leads to: the page's items drawn through their own drawing code on a DC over an image, every
// selected item with its inverting selection frame. The peer is QPainter drawing the same
// outlines and the same frames (dashes and gaps) into an image of the same size, without
// inverting anything. Beside them the full paint with nothing selected, repeated on the same
// image and as the first paint of a drawing just made into an image just made, against
// QPainter drawing the same outlines alone (the first into an image just made). Run with
// --benchmark_enable_random_interleaving=true so that ours and the peer's rounds alternate.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/view/coordsitemview.h"
#include "bench/shell/pageview.h"
#include "bench/shell/platedrawing.h"
#include "bench/keptheap.h"
#include "bench/output/ratioreport.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pageview;

// The arrow key's nudge at the program's default setting, in points.
constexpr double kNudge = 7.2;
constexpr double kRatioLimit = 1.5;
// The full paint is held to QPainter drawing the same outlines.
constexpr double kPaintRatioLimit = 1.0;
// Rounds of the first paint, each of a single paint.
constexpr int kFirstPaintRounds = 9;
const int kSizes[] = {1000, 10000, 100000};

std::unique_ptr<Drawing> MakeDrawing(int nItems)
{
    auto d = NewDrawing();
    platedrawing::AddPlateItems(d->pAll, nItems, kPageWidth, kPageHeight);
    return d;
}

Drawing& DrawingOf(int nItems)
{
    static std::map<int, std::unique_ptr<Drawing>> drawings;
    std::unique_ptr<Drawing>& d = drawings[nItems];
    if (!d)
        d = MakeDrawing(nItems);
    return *d;
}

void Repaint(CDC& dc, Drawing& d)
{
    const CRect client(0, 0, kClientWidth, kClientHeight);
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(&client, &white);
    const int nSaved = dc.SaveDC();
    d.view.PrepareDC(&dc);
    d.pAll->Draw(&dc, &d.view);
    dc.RestoreDC(nSaved);
}

void SelectEverything(CAllLayer* pAll)
{
    for (CLayer* pLayer : pAll->m_LayerList)
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            pAll->m_SelectedList.AddSelectedItem(link);
}

// The nudge as the view makes it: every selected item moved, one move record in the history.
void Nudge(Drawing& d)
{
    auto* pUndo = new CUndoMoveParam;
    pUndo->m_dOffsetX = kNudge;
    for (const CGExtItem& link : d.pAll->m_SelectedList) {
        link.m_pItem->Offset(kNudge, 0.0);
        pUndo->m_AffectedList.AddTail(link.m_pItem);
    }
    d.doc.GetUndoManager().AddUndo(pUndo);
}

void SelectAll(benchmark::State& state, int nItems)
{
    Drawing& d = DrawingOf(nItems);
    d.pAll->m_SelectedList.RemoveAllSelected();
    Surface s;
    for (auto _ : state) {
        SelectEverything(d.pAll);
        Repaint(s.dc, d);
        state.PauseTiming();
        d.pAll->m_SelectedList.RemoveAllSelected();
        state.ResumeTiming();
    }
}

void NudgeStep(benchmark::State& state, int nItems)
{
    Drawing& d = DrawingOf(nItems);
    d.pAll->m_SelectedList.RemoveAllSelected();
    SelectEverything(d.pAll);
    Surface s;
    for (auto _ : state) {
        Nudge(d);
        Repaint(s.dc, d);
        state.PauseTiming();
        d.doc.GetUndoManager().Undo();
        state.ResumeTiming();
    }
    d.pAll->m_SelectedList.RemoveAllSelected();
}

void UndoStep(benchmark::State& state, int nItems)
{
    Drawing& d = DrawingOf(nItems);
    d.pAll->m_SelectedList.RemoveAllSelected();
    SelectEverything(d.pAll);
    Surface s;
    for (auto _ : state) {
        state.PauseTiming();
        Nudge(d);
        state.ResumeTiming();
        d.doc.GetUndoManager().Undo();
        Repaint(s.dc, d);
    }
    d.pAll->m_SelectedList.RemoveAllSelected();
}

// The full paint with nothing selected, on the same image each time.
void PaintStep(benchmark::State& state, int nItems)
{
    Drawing& d = DrawingOf(nItems);
    d.pAll->m_SelectedList.RemoveAllSelected();
    Surface s;
    for (auto _ : state)
        Repaint(s.dc, d);
}

// The first paint of a drawing just made (no item has been asked for its bounds yet) into an
// image just made.
void FirstPaintStep(benchmark::State& state, int nItems)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Drawing> d = MakeDrawing(nItems);
        auto s = std::make_unique<Surface>();
        state.ResumeTiming();
        Repaint(s->dc, *d);
        state.PauseTiming();
        s.reset();
        d.reset();
        state.ResumeTiming();
    }
}

// The peer's outlines of a drawing's items, mapped as the view maps them, and each item's
// selection frame in device pixels.
struct PeerFigures {
    std::vector<QPainterPath> paths;
    std::vector<QRect> frames;
};

PeerFigures PeerFiguresOf(Drawing& d)
{
    PeerFigures out;
    for (const CGExtItem& link : d.pAll->m_pCurLayer->m_Graphes.m_ItemList) {
        auto* p = static_cast<CPolyLine*>(link.m_pItem);
        out.paths.push_back(platedrawing::PeerOutline(d.view, *p));
        const CFRect b = p->GetBoundRect(0);
        const CPoint a = d.view.DocToLogical(b.TopLeft()), c = d.view.DocToLogical(b.BottomRight());
        out.frames.push_back(QRect(QPoint(std::min(a.x, c.x), std::min(a.y, c.y)), QPoint(std::max(a.x, c.x) - 1, std::max(a.y, c.y) - 1)));
    }
    return out;
}

// The outlines stroked one pixel wide and smoothed, as the DC draws them by default.
void PeerOutlines(QPainter& painter, const Drawing& d, const PeerFigures& figures)
{
    const CPoint org = d.view.m_Coords.m_ptViewportOrg;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(QTransform(1, 0, 0, -1, org.x, org.y));
    painter.setPen(QPen(Qt::black, 0));
    for (const QPainterPath& path : figures.paths)
        painter.drawPath(path);
}

// The peer: every item's outline mapped as the view maps it, stroked one pixel wide and
// smoothed as the DC draws it by default, then every item's frame with the same dashes and
// gaps, all drawn over.
void Peer(benchmark::State& state, int nItems)
{
    Drawing& d = DrawingOf(nItems);
    const PeerFigures figures = PeerFiguresOf(d);
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    QPen dashes(QColor(255, 255, 0), 0);
    dashes.setDashPattern({18, 6});
    QPen gaps(QColor(255, 255, 255), 0);
    gaps.setDashPattern({6, 18});
    gaps.setDashOffset(6);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PeerOutlines(painter, d, figures);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        for (const QPen& pen : {dashes, gaps}) {
            painter.setPen(pen);
            for (const QRect& r : figures.frames)
                painter.drawRect(r);
        }
    }
}

// The peer of the full paint: the outlines alone, on the same image each time.
void PaintPeer(benchmark::State& state, int nItems)
{
    Drawing& d = DrawingOf(nItems);
    const PeerFigures figures = PeerFiguresOf(d);
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PeerOutlines(painter, d, figures);
    }
}

// The peer of the first paint: the outlines alone into an image just made.
void FirstPaintPeer(benchmark::State& state, int nItems)
{
    Drawing& d = DrawingOf(nItems);
    const PeerFigures figures = PeerFiguresOf(d);
    for (auto _ : state) {
        QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PeerOutlines(painter, d, figures);
    }
}

std::string Name(const char* pszStep, int nItems)
{
    return std::string(pszStep) + "/" + std::to_string(nItems / 1000) + "k";
}

// Registers a benchmark of kRounds rounds; a first paint is one paint a round (a drawing is
// made for each), over kFirstPaintRounds rounds.
void RegisterRounds(const std::string& name, void (*fn)(benchmark::State&, int), int nItems, bool bFirstPaint = false)
{
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark(name.c_str(), [fn, nItems](benchmark::State& s) { fn(s, nItems); })
            ->Unit(benchmark::kMillisecond)
            ->ReportAggregatesOnly(false);
    if (bFirstPaint)
        b->Iterations(1)->Repetitions(kFirstPaintRounds);
    else
        b->Repetitions(benchratio::kRounds);
}

void Register(std::vector<benchratio::Comparison>& comparisons)
{
    struct Step {
        const char* pszName;
        void (*fn)(benchmark::State&, int);
    };
    static const Step kSteps[] = {{"SelectAll", SelectAll}, {"Nudge", NudgeStep}, {"Undo", UndoStep}};
    for (const int n : kSizes) {
        const std::string peer = Name("Peer", n);
        RegisterRounds(peer, Peer, n);
        for (const Step& step : kSteps) {
            const std::string name = Name(step.pszName, n);
            RegisterRounds(name, step.fn, n);
            comparisons.push_back({name, peer, kRatioLimit});
        }
        const std::string paint = Name("Paint", n), paintPeer = Name("PaintPeer", n);
        RegisterRounds(paint, PaintStep, n);
        RegisterRounds(paintPeer, PaintPeer, n);
        comparisons.push_back({paint, paintPeer, kPaintRatioLimit});
        const std::string first = Name("FirstPaint", n), firstPeer = Name("FirstPaintPeer", n);
        RegisterRounds(first, FirstPaintStep, n, true);
        RegisterRounds(firstPeer, FirstPaintPeer, n, true);
        comparisons.push_back({first, firstPeer, kPaintRatioLimit});
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The selection list and the move records freed between rounds stay with the process
    // (keptheap.h).
    mallopt(M_TRIM_THRESHOLD, benchsupport::kKeptHeap);
    std::vector<benchratio::Comparison> comparisons;
    Register(comparisons);
    return benchratio::RunWithRatios(argc, argv, std::move(comparisons));
}

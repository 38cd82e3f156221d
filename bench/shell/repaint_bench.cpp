// Painting a drawing of 100,000 random path items at page zoom, as the view's paint does (page
// frame, then every layer's items through their own drawing code on a DC over an image),
// against QPainter drawing the same outlines into an image of the same size; and a one-line
// scroll (the image moved by one scroll unit, the strip that came into view repainted).
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/view/coordsitemview.h"
#include "Dudoviza/view/scrollsteps.h"
#include "bench/shell/pageview.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace pageview;

constexpr int kItems = 100000;

// Random small paths over the page: a closed quadrilateral with one Bezier side each.
std::unique_ptr<Drawing> MakeDrawing()
{
    auto d = NewDrawing();
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> px(0.0, kPageWidth * 72.0), py(0.0, kPageHeight * 72.0), dv(-20.0, 20.0);
    for (int i = 0; i < kItems; ++i) {
        auto* p = new CPolyLine;
        const CFPoint a(px(rng), py(rng));
        const CFPoint b(a.x + dv(rng), a.y + dv(rng)), c(a.x + dv(rng), a.y + dv(rng));
        p->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(b, PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(b.x + dv(rng), b.y + dv(rng)), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(c.x + dv(rng), c.y + dv(rng)), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(c, PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(a, PL_CLOSEFIGURE));
        d->pAll->AddItem(p);
    }
    return d;
}

Drawing& SharedDrawing()
{
    static std::unique_ptr<Drawing> d = MakeDrawing();
    return *d;
}

void Repaint(CDC& dc, Drawing& d, const CRect& area)
{
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(&area, &white);
    const int nSaved = dc.SaveDC();
    d.view.PrepareDC(&dc);
    d.pAll->Draw(&dc, &d.view);
    dc.RestoreDC(nSaved);
}

void BM_ViewFullRepaint(benchmark::State& state)
{
    Drawing& d = SharedDrawing();
    Surface s;
    const CRect client(0, 0, kClientWidth, kClientHeight);
    for (auto _ : state)
        Repaint(s.dc, d, client);
}
BENCHMARK(BM_ViewFullRepaint)->Unit(benchmark::kMillisecond);

// The peer: the same outlines, mapped the same way, stroked one pixel wide, smoothed as the
// DC draws them by default (argument 1) or not (0).
void BM_QPainterPeer(benchmark::State& state)
{
    const bool bSmooth = state.range(0) != 0;
    Drawing& d = SharedDrawing();
    std::vector<QPainterPath> paths;
    paths.reserve(kItems);
    for (const CGExtItem& link : d.pAll->m_pCurLayer->m_Graphes.m_ItemList) {
        auto* p = static_cast<CPolyLine*>(link.m_pItem);
        QPainterPath path;
        QPointF ctrl[2];
        int nCtrl = 0;
        for (const CPLPoint& pt : p->m_PointList) {
            const CPoint l = d.view.DocToLogical(CFPoint(pt.x, pt.y));
            const QPointF q(l.x, l.y);
            switch (pt.type) {
            case PL_MOVETO: path.moveTo(q); break;
            case PL_LINETO: path.lineTo(q); break;
            case PL_BEZIERTO:
                if (nCtrl < 2)
                    ctrl[nCtrl++] = q;
                else {
                    path.cubicTo(ctrl[0], ctrl[1], q);
                    nCtrl = 0;
                }
                break;
            default: path.closeSubpath(); break;
            }
        }
        paths.push_back(path);
    }
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    const CPoint org = d.view.m_Coords.m_ptViewportOrg;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, bSmooth);
        painter.setTransform(QTransform(1, 0, 0, -1, org.x, org.y));
        painter.setPen(QPen(Qt::black, 0));
        for (const QPainterPath& path : paths)
            painter.drawPath(path);
    }
}
BENCHMARK(BM_QPainterPeer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One line down: the image moves up by a unit and the strip below is repainted, clipped, so
// that the items outside it are skipped by their bounds.
void BM_ViewScrollOneLine(benchmark::State& state)
{
    Drawing& d = SharedDrawing();
    Surface s;
    const CRect client(0, 0, kClientWidth, kClientHeight);
    const int u = ScrollUnit(kClientHeight);
    for (auto _ : state) {
        s.dc.BitBlt(0, 0, kClientWidth, kClientHeight - u, &s.dc, 0, u, SRCCOPY);
        const CRect strip = ExposedVertStrip(client, 0, 1, u);
        const int nSaved = s.dc.SaveDC();
        s.dc.IntersectClipRect(&strip);
        Repaint(s.dc, d, strip);
        s.dc.RestoreDC(nSaved);
    }
}
BENCHMARK(BM_ViewScrollOneLine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

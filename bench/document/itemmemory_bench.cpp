// The memory a plain item takes: the heap bytes of a rectangle, an ellipse and a path item of
// four nodes, each beyond its points; the bytes one copy of a rectangle array adds (the copy,
// its place in the layer and the group, the selection and the undo record of the array); the
// peak resident size of a rectangle array of two objects, rows x columns copies of each; and
// the heap bytes per path item of four nodes that opening a drawing of 100,000 of them holds,
// by part (the object, its points' block, its place in the layer and the rest), which is the
// memory a fresh open touches beside a plain reader's point lists.
//
//   bench_itemmemory [rows columns]     (default 1000 x 100; 1000 1000 for the full plate)
//
// The array runs first, so that the process's peak is the array's. Heap bytes come from the
// C library's count of bytes in use, which includes every allocation's header.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/arrayparams.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "platform/core/processheap.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDefaultRows = 1000;
constexpr int kDefaultColumns = 100;
constexpr int kItemCopies = 100000;
constexpr int kPathNodes = 4;
// The path items of the opened drawing.
constexpr int kOpenedItems = 100000;
// The limit a plain item is held to beyond its points.
constexpr double kItemLimit = 500.0;
constexpr double kMiB = 1024.0 * 1024.0;

class BenchDocument : public CDrawingDocument {
public:
    BenchDocument() { m_UndoManager.m_pDoc = this; }
    CUndoManager& GetUndoManager() override { return m_UndoManager; }
    void UpdateDrawingViews(LPARAM, CObject*) override {}
    WORD& GetVersion() override { return m_wVersion; }
    int GetUndoSteps() const override { return 10; }

    CUndoManager m_UndoManager;
    WORD m_wVersion = 0xF1F0;
};

struct RectValues : CRectArrayParam {};

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;
}

CGItem* Rectangle()
{
    return new CRectangle(CFPoint(0, 0), CFPoint(10, 5), 0.0);
}

CGItem* Ellipse()
{
    auto* p = new CEllipse;
    p->FitToRect(CFRect(0, 0, 10, 5));
    return p;
}

CGItem* PathItem()
{
    auto* p = new CPolyLine;
    for (int i = 0; i < kPathNodes; ++i)
        p->m_PointList.AddTail(CPLPoint(CFPoint(3.0 * i, i % 2), i == 0 ? PL_MOVETO : PL_LINETO));
    return p;
}

// Heap bytes per clone of the item (its bounds computed, as a drawn item has them).
double BytesPerClone(CGItem* pItem)
{
    std::unique_ptr<CGItem> item(pItem);
    item->GetBoundRect(0);
    std::vector<CGItem*> copies;
    copies.reserve(kItemCopies);
    const size_t before = HeapInUse();
    for (int i = 0; i < kItemCopies; ++i) {
        CGItem* p = item->Clone(1);
        p->GetBoundRect(0);
        copies.push_back(p);
    }
    const double bytes = static_cast<double>(HeapInUse() - before) / kItemCopies;
    for (CGItem* p : copies)
        delete p;
    return bytes;
}

// The rectangle array of a rectangle and a path item; the heap bytes per copy it adds and
// the peak resident size afterwards.
void RunArray(int nRows, int nColumns)
{
    BenchDocument doc;
    auto all = std::make_unique<CAllLayer>();
    all->m_pDoc = &doc;
    all->m_pCurLayer = all->AddLayer("Layer");
    for (CGItem* p : {Rectangle(), PathItem()}) {
        all->AddItem(p);
        all->m_SelectedList.AddSelectedItem(CGExtItem(p));
    }
    RectValues v;
    v.m_nRowNum = nRows;
    v.m_nColumnNum = nColumns;
    const double before = PeakResidentMiB();
    const size_t heapBefore = HeapInUse();
    if (!all->RectangleArray(v)) {
        std::printf("the array failed\n");
        return;
    }
    const double nCopies = 2.0 * nRows * nColumns;
    const double perCopy = static_cast<double>(HeapInUse() - heapBefore) / nCopies;
    const double peak = PeakResidentMiB();
    std::printf("rectangle array %d x %d of 2 objects (%.0f copies)\n", nRows, nColumns, nCopies);
    std::printf("  heap per copy (copy, lists, selection, undo):  %8.1f bytes\n", perCopy);
    std::printf("  peak resident size:                            %8.1f MiB (%.1f MiB before)\n", peak, before);
    std::printf("  the same at 1000 x 1000, scaled:               %8.1f MiB\n",
                before + (peak - before) * (1000.0 * 1000.0) / (static_cast<double>(nRows) * nColumns));
    all.reset();
}

// The C library's bytes for a block of the item's size: what it asks for, its size word,
// rounded up to the heap's steps.
double HeapBytesOf(void* p)
{
    return static_cast<double>(malloc_usable_size(p) + sizeof(size_t));
}

// The heap bytes per item of the points of a path item of kPathNodes nodes, in lists of their
// own.
double PointBytesPerItem()
{
    std::vector<CPLPointList> lists(kOpenedItems);
    const size_t before = HeapInUse();
    for (CPLPointList& list : lists)
        for (int i = 0; i < kPathNodes; ++i)
            list.AddTail(CPLPoint(CFPoint(3.0 * i, i % 2), i == 0 ? PL_MOVETO : PL_LINETO));
    return static_cast<double>(HeapInUse() - before) / kOpenedItems;
}

// Opens a drawing of kOpenedItems path items of kPathNodes nodes and reports the heap bytes
// per item it holds, by part.
void RunOpen()
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vellumet_itemmemory_" + std::to_string(getpid()) + ".vlm")).string();
    {
        COrvantaDoc doc;
        auto* pAll = new CAllLayer;
        pAll->m_pDoc = &doc;
        pAll->AddLayer(kFirstLayerName);
        doc.m_AllLayerList.AddTail(pAll);
        doc.m_pAllLayer = pAll;
        for (int i = 0; i < kOpenedItems; ++i)
            pAll->AddItem(PathItem());
        doc.OnSaveDocument(path.c_str());
    }
    const double points = PointBytesPerItem();
    COrvantaDoc doc;
    const size_t before = HeapInUse();
    const bool bOpened = doc.OnOpenDocument(path.c_str()) != FALSE;
    const double total = static_cast<double>(HeapInUse() - before) / kOpenedItems;
    std::filesystem::remove(path);
    if (!bOpened || doc.m_pAllLayer == nullptr) {
        std::printf("the drawing could not be opened\n");
        return;
    }
    double objects = 0.0;
    for (CLayer* pLayer : doc.m_pAllLayer->m_LayerList)
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            objects += HeapBytesOf(link.m_pItem);
    objects /= kOpenedItems;
    std::printf("\nheap bytes per path item of %d nodes after opening %d of them\n", kPathNodes, kOpenedItems);
    std::printf("  the object (%3zu bytes asked for)  %8.1f\n", sizeof(CPolyLine), objects);
    std::printf("  its points' block                 %8.1f\n", points);
    std::printf("  its place in the layer and other  %8.1f\n", total - objects - points);
    std::printf("  in all                            %8.1f\n", total);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program sets its heap up at its start (large pages, freed memory kept), which the
    // peak resident size reflects.
    platform::SetUpProcessHeap();
    const int nRows = argc > 2 ? std::atoi(argv[1]) : kDefaultRows;
    const int nColumns = argc > 2 ? std::atoi(argv[2]) : kDefaultColumns;
    if (nRows <= 0 || nColumns <= 0) {
        std::fprintf(stderr, "usage: %s [rows columns]\n", argv[0]);
        return 1;
    }
    RunArray(nRows, nColumns);

    const double pathPoints = kPathNodes * static_cast<double>(sizeof(CPLPoint));
    std::printf("\nheap bytes per item (%d clones), beyond its points; limit %.0f\n", kItemCopies, kItemLimit);
    const struct {
        const char* name;
        CGItem* (*make)();
        double points;
    } kinds[] = {
        {"rectangle", Rectangle, 0.0},
        {"ellipse", Ellipse, 0.0},
        {"path item, 4 nodes", PathItem, pathPoints},
    };
    for (const auto& kind : kinds) {
        const double beyond = BytesPerClone(kind.make()) - kind.points;
        std::printf("  %-20s %8.1f  %s\n", kind.name, beyond, beyond <= kItemLimit ? "ok" : "OVER");
    }
    RunOpen();
    return 0;
}

// The screen's scan conversion of a picture into a quadrilateral on its own: its spans stay in
// the window it is given, edges included, and are the same whatever the split of the rows
// over threads; the threads' work is handed over band by band, in order.
#include "Dudoviza/linked/orderedbands.h"
#include "Dudoviza/linked/quadscan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPictureW = 97;
constexpr int kPictureH = 61;
constexpr int kNoLimit = 100000;

// A picture whose every sample differs from its neighbours, rows padded to four bytes.
std::vector<BYTE> Samples()
{
    const int nStride = (kPictureW * 24 + 31) / 32 * 4;
    std::vector<BYTE> bits(size_t(nStride) * kPictureH);
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x)
            for (int c = 0; c < 3; ++c)
                bits[size_t(y) * nStride + size_t(x) * 3 + c] = BYTE((x * 31 + y * 17 + c * 71) % 256);
    return bits;
}

struct Span {
    int x, y;
    std::vector<BYTE> pixels;
    bool operator==(const Span&) const = default;
};

class CRecordingSink : public CQuadSpanSink {
public:
    void PutSpan(int x, int y, const BYTE* pPixels, int nCount) override
    {
        spans.push_back(Span{x, y, std::vector<BYTE>(pPixels, pPixels + 3 * nCount)});
    }
    // FNV-1a over every span's place, length and pixels.
    std::uint64_t Digest() const
    {
        std::uint64_t h = 1469598103934665603ull;
        const auto add = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                h ^= (v >> (8 * i)) & 0xFFu;
                h *= 1099511628211ull;
            }
        };
        for (const Span& s : spans) {
            add(std::uint32_t(s.x));
            add(std::uint32_t(s.y));
            add(std::uint32_t(s.pixels.size()));
            for (BYTE b : s.pixels) {
                h ^= b;
                h *= 1099511628211ull;
            }
        }
        return h;
    }
    std::vector<Span> spans;
};

struct ScanCase {
    const char* name;
    CPoint corners[4];
    QuadWindow window;
    bool bTopDown;
    // Pinned: the spans as the scan conversion has always made them (for the cut picture, those
    // of its rows in the window: the rows above and below it are no longer drawn).
    std::uint64_t digest;
};

const ScanCase kCases[] = {
    {"magnified three times, turned 30 degrees",
     {{220, 98}, {472, 244}, {380, 402}, {128, 256}},
     {-kNoLimit, kNoLimit, -kNoLimit, kNoLimit},
     true,
     0x6506cdb07238f3c9ull},
    {"mirrored, skewed and shrunk",
     {{215, 137}, {176, 130}, {185, 163}, {224, 170}},
     {-kNoLimit, kNoLimit, -kNoLimit, kNoLimit},
     true,
     0xd4476ea689378856ull},
    {"turned -120 degrees, rows bottom up",
     {{246, 315}, {149, 146}, {254, 85}, {351, 254}},
     {-kNoLimit, kNoLimit, -kNoLimit, kNoLimit},
     false,
     0x959b82e515986d3dull},
    {"turned 30 degrees, cut by the window", {{220, 98}, {472, 244}, {380, 402}, {128, 256}}, {200, 400, 150, 300}, true, 0xd84508f3a072a1e9ull},
};

std::vector<Span> Scan(const ScanCase& c, const std::vector<BYTE>& bits, int nThreads, int nBandRows, CRecordingSink* pSink = nullptr)
{
    CRecordingSink sink;
    CQuadScanner scanner(QuadSource{bits.data(), kPictureW, kPictureH, c.bTopDown}, c.window);
    scanner.SetThreadCount(nThreads);
    scanner.SetBandRows(nBandRows);
    EXPECT_TRUE(scanner.Scan(c.corners, sink));
    if (pSink != nullptr)
        *pSink = sink;
    return sink.spans;
}

} // namespace

// Each picture is drawn as it always was; cut into bands of any size over any number of
// threads, the sink receives the same spans in the same order.
TEST(QuadScanTest, SpansAreTheSameWhateverTheSplit)
{
    const std::vector<BYTE> bits = Samples();
    for (const ScanCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CRecordingSink one;
        const std::vector<Span> spans = Scan(c, bits, 1, 0, &one);
        ASSERT_GT(spans.size(), 20u);
        EXPECT_EQ(one.Digest(), c.digest);
        const int splits[][2] = {{2, 0}, {2, 1}, {3, 5}, {4, 16}, {8, 7}, {0, 0}};
        for (const auto& split : splits) {
            SCOPED_TRACE(testing::Message() << split[0] << " threads, bands of " << split[1]);
            EXPECT_TRUE(Scan(c, bits, split[0], split[1]) == spans);
        }
    }
}

// Every span lies in the window, its last row and column included: a quadrilateral that covers
// the whole window fills each of its rows from the first column to the last.
TEST(QuadScanTest, SpansFillTheWindowToItsLastRowAndColumn)
{
    const std::vector<BYTE> bits = Samples();
    const QuadWindow window{100, 139, 200, 229};
    const CPoint corners[4] = {{50, 180}, {190, 150}, {180, 260}, {60, 250}};
    for (int nThreads : {1, 3}) {
        SCOPED_TRACE(nThreads);
        CRecordingSink sink;
        CQuadScanner scanner(QuadSource{bits.data(), kPictureW, kPictureH, true}, window);
        scanner.SetThreadCount(nThreads);
        scanner.SetBandRows(4);
        ASSERT_TRUE(scanner.Scan(corners, sink));
        ASSERT_EQ(sink.spans.size(), size_t(window.yBottom - window.yTop + 1));
        for (size_t i = 0; i < sink.spans.size(); ++i) {
            const Span& s = sink.spans[i];
            EXPECT_EQ(s.y, window.yTop + int(i));
            EXPECT_EQ(s.x, window.xLeft);
            EXPECT_EQ(int(s.pixels.size()) / 3, window.xRight - window.xLeft + 1);
        }
    }
    // A window the picture misses draws nothing, and neither does one left of or below it.
    const QuadWindow misses[] = {{300, 400, 200, 229}, {100, 139, 0, 100}, {100, 139, 300, 400}};
    for (const QuadWindow& w : misses) {
        CRecordingSink sink;
        CQuadScanner scanner(QuadSource{bits.data(), kPictureW, kPictureH, true}, w);
        EXPECT_TRUE(scanner.Scan(corners, sink));
        EXPECT_TRUE(sink.spans.empty());
    }
}

// The pixels of a row inside the picture lie within the row whatever the sums: a row whose
// centres all lie before the picture (or on its edge, drifting off it by a hair) has none
// inside, never a first one past its end, which the row's fill would write up to.
TEST(QuadScanTest, InsideAlongStaysWithinTheRow)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double a, d;
        int n, nSize;
    } cases[] = {
        {"on the edge, drifting in by a hair", 0.0, 1e-9, 5, 10},
        {"on the far edge, drifting out", 10.0, 1e-9, 5, 10},
        {"wholly before the picture", -1000.0, 0.5, 7, 10},
        {"wholly after it, going back", 1000.0, -0.5, 7, 10},
        {"huge steps", 0.5, 1e300, 4, 10},
        {"one pixel", 0.0, 1e-12, 1, 1},
        {"NaN start", kNaN, 1.0, 3, 10},
        {"NaN step", 1.0, kNaN, 3, 10},
        {"across the picture", -2.5, 1.0, 20, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRange r = InsideAlong(c.a, c.d, c.n, c.nSize);
        EXPECT_LE(0, r.nFirst);
        EXPECT_LE(r.nFirst, r.nLast);
        EXPECT_LE(r.nLast, c.n);
        // Every pixel said to be inside is.
        for (int i = r.nFirst; i < r.nLast; ++i) {
            const double v = c.a + i * c.d;
            EXPECT_TRUE(v >= 0 && v < c.nSize) << i;
        }
    }
}

// Degenerate quadrilaterals from damaged corners (collinear, collapsed, far outside the device,
// at int's ends): the scan draws only within the window and within each row's buffer (the
// sanitizers watch), with spans of the pixels their rows hold.
TEST(QuadScanTest, DegenerateQuadrilateralsDrawOnlyInsideTheWindow)
{
    const std::vector<BYTE> bits = Samples();
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const QuadWindow window{0, 399, 0, 299};
    const struct {
        const char* name;
        CPoint corners[4];
    } cases[] = {
        {"collinear across the window", {{-50, 10}, {100, 160}, {250, 310}, {400, 460}}},
        {"collapsed to a point", {{120, 80}, {120, 80}, {120, 80}, {120, 80}}},
        {"a horizontal line", {{10, 50}, {390, 50}, {390, 50}, {10, 50}}},
        {"a vertical line", {{70, 0}, {70, 0}, {70, 299}, {70, 299}}},
        {"corners far outside the device", {{-2000000000, -5}, {2000000000, -7}, {2000000000, 2000000000}, {-2000000000, 2000000000}}},
        {"corners at int's ends", {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}}},
        {"a sliver from int's ends", {{kMin, 0}, {kMax, 1}, {kMax, 2}, {kMin, 1}}},
        {"a bow tie", {{0, 0}, {399, 299}, {399, 0}, {0, 299}}},
        {"a sliver along the top", {{0, 0}, {399, 0}, {399, 1}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int nThreads : {1, 2}) {
            CRecordingSink sink;
            CQuadScanner scanner(QuadSource{bits.data(), kPictureW, kPictureH, true}, window);
            scanner.SetThreadCount(nThreads);
            EXPECT_TRUE(scanner.Scan(c.corners, sink));
            for (const Span& s : sink.spans) {
                EXPECT_GE(s.x, window.xLeft);
                EXPECT_GE(s.y, window.yTop);
                EXPECT_LE(s.y, window.yBottom);
                EXPECT_LE(s.x + int(s.pixels.size()) / 3 - 1, window.xRight);
            }
        }
    }
}

// Bands are taken in order, each filled once and before it is taken, a slot reused only after
// the band before it there has been taken, with workers or without.
TEST(QuadScanTest, BandsAreHandedOverInOrder)
{
    const BandWork works[] = {{1, 0, 1}, {7, 0, 2}, {40, 3, 8}, {40, 7, 3}, {5, 4, 1}};
    for (const BandWork& work : works) {
        SCOPED_TRACE(testing::Message() << work.nBands << " bands, " << work.nWorkers << " workers, "
                                        << work.nSlots << " slots");
        std::vector<std::atomic<int>> fills(size_t(work.nBands));
        std::atomic<int> nTaken{0};
        std::atomic<int> nMisplaced{0};
        std::vector<int> order;
        RunBandsInOrder(
            work,
            [&](int nBand, int nSlot) {
                ++fills[size_t(nBand)];
                if (nSlot != nBand % work.nSlots || nTaken.load() < nBand - work.nSlots + 1)
                    ++nMisplaced;
            },
            [&](int nBand, int nSlot) {
                if (fills[size_t(nBand)].load() != 1 || nSlot != nBand % work.nSlots)
                    ++nMisplaced;
                order.push_back(nBand);
                nTaken = nBand + 1;
            });
        EXPECT_EQ(nMisplaced.load(), 0);
        ASSERT_EQ(int(order.size()), work.nBands);
        for (int i = 0; i < work.nBands; ++i)
            EXPECT_EQ(order[size_t(i)], i);
    }
}

// A failure while taking a band ends the work: the exception comes back once the workers have
// stopped, and no band more than the slots allow past it was started.
TEST(QuadScanTest, AFailedTakeStopsTheBands)
{
    const BandWork work{100, 3, 4};
    std::atomic<int> nHighest{-1};
    const auto fill = [&](int nBand, int) {
        int nSeen = nHighest.load();
        while (nBand > nSeen && !nHighest.compare_exchange_weak(nSeen, nBand)) {
        }
    };
    const auto take = [&](int nBand, int) {
        if (nBand == 10)
            throw std::runtime_error("device gone");
    };
    EXPECT_THROW(RunBandsInOrder(work, fill, take), std::runtime_error);
    EXPECT_LT(nHighest.load(), 10 + work.nSlots);
}

// The stored forms of the geometry value types, byte for byte.
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "platform/core/archive.h"
#include "platform/core/array.h"
#include "platform/core/file.h"
#include "platform/core/list.h"
#include "tests/platform/exceptioncheck.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using testsupport::Bytes;
using testsupport::Load;
using testsupport::Store;

TEST(GeometryArchiveTest, ValueTypesByteForByte)
{
    const CFPoint p(1.5, -2.25);
    const CFRect r(10, 20, 0, 5);
    const CFMatrix m(0.5, -2.0, 3.0, 1.5, 0.25, -1.0);
    const CFVector v(1e-300, 6.02e23);
    const std::string stored = Store([&](CArchive& ar) { ar << p << r << m << v; });
    const std::string expected =
        Bytes().d(1.5).d(-2.25).d(0).d(5).d(10).d(20).d(0.5).d(-2.0).d(3.0).d(1.5).d(0.25).d(-1.0).d(1e-300).d(6.02e23).s;
    EXPECT_EQ(stored, expected);

    CFPoint p2;
    CFRect r2;
    CFMatrix m2(9, 9, 9, 9, 9, 9);
    CFVector v2;
    Load(stored, [&](CArchive& ar) { ar >> p2 >> r2 >> m2 >> v2; });
    EXPECT_EQ(Store([&](CArchive& ar) { ar << p2 << r2 << m2 << v2; }), stored);
    EXPECT_EQ(r2.left, 0.0);
    EXPECT_EQ(m2.ty, -1.0);
}

TEST(GeometryArchiveTest, RectangleLoadsAsStored)
{
    // An unnormalized rectangle (a handle rectangle) keeps its corners through the archive.
    const std::string stored = Bytes().d(5).d(9).d(1).d(2).s;
    CFRect r;
    Load(stored, [&](CArchive& ar) { ar >> r; });
    EXPECT_EQ(r.left, 5.0);
    EXPECT_EQ(r.right, 1.0);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << r; }), stored);
}

TEST(GeometryArchiveTest, PathPointArraysStoreTypeButNotMark)
{
    CArray<CPLPoint, CPLPoint> points;
    const int types[] = {0, 3, 3, 3, 1, 4};
    for (int i = 0; i < 6; ++i) {
        CPLPoint pt(CFPoint(i * 1.25, -i * 0.5), types[i]);
        pt.mark = i % 2;
        points.Add(pt);
    }
    const std::string stored = Store([&](CArchive& ar) { points.Serialize(ar); });
    Bytes expected;
    expected.w(6);
    for (int i = 0; i < 6; ++i)
        expected.d(i * 1.25).d(-i * 0.5).i32(types[i]);
    EXPECT_EQ(stored, expected.s);

    CArray<CPLPoint, CPLPoint> loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(loaded[i].x, i * 1.25);
        EXPECT_EQ(loaded[i].y, -i * 0.5);
        EXPECT_EQ(loaded[i].type, types[i]);
        EXPECT_EQ(loaded[i].mark, 0);
    }
    EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), stored);

    // A list of path points (the path item's point list) has the same element form.
    CList<CPLPoint, CPLPoint> list;
    for (int i = 0; i < 6; ++i)
        list.AddTail(points[i]);
    EXPECT_EQ(Store([&](CArchive& ar) { list.Serialize(ar); }), stored);

    // Arrays of plain points: x, y each.
    CArray<CFPoint, CFPoint> plain;
    plain.Add(CFPoint(1, 2));
    plain.Add(CFPoint(3, 4));
    EXPECT_EQ(Store([&](CArchive& ar) { plain.Serialize(ar); }), Bytes().w(2).d(1).d(2).d(3).d(4).s);
}

TEST(GeometryArchiveTest, TruncatedDataIsAnEndOfFileError)
{
    std::string stored = Bytes().w(2).d(1).d(2).i32(0).d(3).d(4).i32(1).s;
    stored.resize(stored.size() - 3); // the last type cut short
    CArray<CPLPoint, CPLPoint> loaded;
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>(
        [&] { Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }); }, CArchiveException::endOfFile));

    CFMatrix m(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>(
        [&] { Load(Bytes().d(7).d(8).s, [&](CArchive& ar) { ar >> m; }); }, CArchiveException::endOfFile));
}

TEST(GeometryArchiveTest, FiguresAndPathsByteForByte)
{
    CFigure triangle;
    const int types[] = {0, 1, 1, 4};
    const double xs[] = {0, 30, 30, 0}, ys[] = {0, 0, 40, 0};
    for (int i = 0; i < 4; ++i) {
        CPLPoint pt(CFPoint(xs[i], ys[i]), types[i]);
        pt.mark = 1;
        triangle.m_PointArray.Add(pt);
    }
    CFigure curve;
    curve.m_PointArray.Add(CPLPoint(CFPoint(1, 2), PL_MOVETO));
    for (int i = 0; i < 3; ++i)
        curve.m_PointArray.Add(CPLPoint(CFPoint(3 + i, -4.5), PL_BEZIERTO));
    CPath path;
    path.m_FigureArray.Add(triangle);
    path.m_FigureArray.Add(curve);

    // As an object: the class record with schema 1, then the figure count and each figure's
    // points with no class tags of their own.
    const std::string stored = Store([&](CArchive& ar) { ar << &path; });
    Bytes expected;
    expected.w(0xFFFF).w(1).w(5);
    expected.s += "CPath";
    expected.w(2).w(4);
    for (int i = 0; i < 4; ++i)
        expected.d(xs[i]).d(ys[i]).i32(types[i]);
    expected.w(4).d(1).d(2).i32(0);
    for (int i = 0; i < 3; ++i)
        expected.d(3 + i).d(-4.5).i32(3);
    EXPECT_EQ(stored, expected.s);

    CPath* pLoaded = nullptr;
    Load(stored, [&](CArchive& ar) { ar >> pLoaded; });
    ASSERT_NE(pLoaded, nullptr);
    ASSERT_EQ(pLoaded->m_FigureArray.GetSize(), 2);
    EXPECT_EQ(pLoaded->m_FigureArray[0].m_PointArray[2].y, 40.0);
    EXPECT_EQ(pLoaded->m_FigureArray[0].m_PointArray[2].mark, 0);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << pLoaded; }), stored);
    delete pLoaded;

    const std::string figureObject = Store([&](CArchive& ar) { ar << &curve; });
    EXPECT_EQ(figureObject.substr(0, 6 + 7), Bytes().w(0xFFFF).w(1).w(7).s + "CFigure");

    // A figure cut short in the file is an error of the archive, not a short figure.
    CPath* pShort = nullptr;
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>(
        [&] { Load(stored.substr(0, stored.size() - 1), [&](CArchive& ar) { ar >> pShort; }); },
        CArchiveException::endOfFile));
    EXPECT_EQ(pShort, nullptr);

    // The point list stores the points' form too, and its copy keeps their order.
    CPLPointList list;
    for (int i = 0; i < 4; ++i)
        list.AddTail(triangle.m_PointArray[i]);
    CPLPointList copy(list);
    Bytes listBytes;
    listBytes.w(4);
    for (int i = 0; i < 4; ++i)
        listBytes.d(xs[i]).d(ys[i]).i32(types[i]);
    EXPECT_EQ(Store([&](CArchive& ar) { copy.Serialize(ar); }), listBytes.s);
    EXPECT_TRUE(copy.IsKindOf(RUNTIME_CLASS(CPLPointList)));
}

TEST(GeometryArchiveTest, RandomPathPointRecordsAcrossBufferEnds)
{
    // A path point goes out as one record; through a small buffer the records and the
    // numbers between them fall across every buffer end, and the bytes stay the fields'
    // little-endian forms, read back bit for bit.
    std::mt19937_64 random(20261215);
    constexpr int kPoints = 3000;
    constexpr int kSmallBuffer = 128;
    std::vector<CPLPoint> points;
    for (int i = 0; i < kPoints; ++i) {
        CPLPoint pt(CFPoint(std::bit_cast<double>(random()), std::bit_cast<double>(random())),
                    static_cast<int>(static_cast<std::uint32_t>(random())));
        pt.mark = static_cast<int>(random() % 7);
        points.push_back(pt);
    }
    CMemFile file;
    Bytes expected;
    {
        CArchive ar(&file, CArchive::store, kSmallBuffer);
        for (int i = 0; i < kPoints; ++i) {
            // A byte every third point shifts the records against the buffer's ends.
            if (i % 3 == 0) {
                ar << static_cast<BYTE>(i);
                expected.s.push_back(static_cast<char>(i & 0xFF));
            }
            ar << points[i];
            expected.d(points[i].x).d(points[i].y).i32(points[i].type);
        }
        ar.Close();
    }
    std::string stored(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(stored.data(), static_cast<UINT>(stored.size()));
    ASSERT_EQ(stored, expected.s);

    Load(stored, [&](CArchive& ar) {
        for (int i = 0; i < kPoints; ++i) {
            BYTE by = 0;
            if (i % 3 == 0)
                ar >> by;
            CPLPoint pt;
            ar >> pt;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(pt.x), std::bit_cast<std::uint64_t>(points[i].x));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(pt.y), std::bit_cast<std::uint64_t>(points[i].y));
            EXPECT_EQ(pt.type, points[i].type);
            EXPECT_EQ(pt.mark, 0);
        }
    });
}

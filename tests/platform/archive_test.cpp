/*
 * Tests an MFC-style archive and the disk and memory files under it, mostly by comparing stored
 * bytes with bytes built by hand. Small serializable classes stand in for a drawing, and a test
 * either stores them and checks the bytes, or feeds bytes to a load and checks the objects or the
 * failure cause. Classes and objects share one index sequence in an archive, so many expected
 * bytes depend on how many records came before them. Objects that a load hands back belong to the
 * test, so each is deleted, held in a smart pointer or owned by a list whose holder deletes it.
 * The file tests at the end cover opening, seeking, renaming and who owns a memory block.
 */
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/file.h"
#include "platform/core/list.h"
#include "platform/core/object.h"

#include "tests/platform/exceptioncheck.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::ThrowsCException;

namespace {

// Builds expected archive bytes by hand, little-endian.
class Bytes {
public:
    // Only the low 8 bits are kept, so the wider writers can pass a shifted value without masking
    // it first.
    Bytes& b(unsigned v) { m_s += static_cast<char>(v & 0xFF); return *this; }
    // Low byte first: 0xF1F0 becomes F0 F1. Bits above the 16th are dropped by the masking in b.
    Bytes& w(unsigned v) { return b(v).b(v >> 8); }
    Bytes& d(unsigned v) { return w(v & 0xFFFF).w(v >> 16); }
    Bytes& raw(const std::string& s) { m_s += s; return *this; }
    // Takes digit pairs, with spaces allowed between pairs but not inside one. Each pair must be
    // complete, since the loop steps two characters at a time.
    Bytes& hex(const char* h)
    {
        for (const char* p = h; *p; p += 2) {
            while (*p == ' ')
                ++p;
            // Spaces at the end of the text bring p to the terminator here. Without this break the
            // loop's step of two would carry p past the end of the string.
            if (!*p)
                break;
            b(static_cast<unsigned>(std::stoul(std::string(p, 2), nullptr, 16)));
        }
        return *this;
    }
    // A new-class record: tag, schema, name.
    Bytes& newClass(const char* name, unsigned schema = 1)
    {
        // The name is preceded by its length as a WORD and has no terminator. "CDot" with schema 1
        // gives FF FF 01 00 04 00 and four letters, 10 bytes; the object's own data follows
        // directly.
        return w(0xFFFF).w(schema).w(static_cast<unsigned>(std::strlen(name))).raw(name);
    }
    const std::string& str() const { return m_s; }

private:
    std::string m_s;
};

// Reads the whole file from the start whatever the current position, and leaves the position at
// the end.
std::string Contents(CMemFile& file)
{
    std::string s(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(s.data(), static_cast<UINT>(s.size()));
    return s;
}

using testsupport::Load;
using testsupport::Store;

// Returns -1 when fn completes without a CArchiveException; exceptions of other types pass through
// to the caller.
int LoadFailureCause(const std::string& bytes, const std::function<void(CArchive&)>& fn)
{
    int cause = -1;
    try {
        Load(bytes, fn);
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        // The exception is caught by pointer, so the handler that keeps it must also delete it.
        e->Delete();
    }
    return cause;
}

// Stand-ins for the drawing, its layers and item lists, with the members they store.
class CGraphes : public CObject {
    DECLARE_SERIAL(CGraphes)
public:
    // CObList holds plain pointers and does not delete what they point to, so the items read or
    // added are released here.
    ~CGraphes() override
    {
        while (!m_ItemList.IsEmpty())
            delete m_ItemList.RemoveHead();
    }
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        // Writes the count and then each item as an object record; an empty list is just the WORD
        // 0.
        m_ItemList.Serialize(ar);
    }
    CObList m_ItemList;
};
IMPLEMENT_SERIAL(CGraphes, CObject, 1)

class CLayer : public CObject {
    DECLARE_SERIAL(CLayer)
public:
    void Serialize(CArchive& ar) override
    {
        // The member is serialized directly rather than through a pointer, so it gets no class
        // record and takes no index. In the stored drawing the item count therefore comes right
        // after the CLayer record.
        m_Graphes.Serialize(ar);
        if (ar.IsStoring()) {
            // Visible comes before locked, which is not the order of the declarations. The loading
            // branch must use the same order, because the bytes carry no field names.
            ar << CString(m_szName) << m_bVisible << m_bLocked << m_bOutput;
        } else {
            CString name;
            ar >> name >> m_bVisible >> m_bLocked >> m_bOutput;
            // Copies at most 254 characters into a zero-filled array of 256, so a newly created
            // layer's name stays terminated even when the stored one is longer.
            std::strncpy(m_szName, name, 254);
        }
    }
    // Not serialized, so a loaded layer keeps 0 here.
    int m_nID = 0;
    CGraphes m_Graphes;
    char m_szName[256] = {};
    BOOL m_bLocked = 0;
    BOOL m_bVisible = 1;
    BOOL m_bOutput = 1;
};
IMPLEMENT_SERIAL(CLayer, CObject, 1)

class CAllLayer : public CObject {
    DECLARE_SERIAL(CAllLayer)
public:
    // Deleting a layer also runs the destructor of its embedded item list, so the whole tree below
    // the drawing goes with it.
    ~CAllLayer() override
    {
        while (!m_LayerList.IsEmpty())
            delete m_LayerList.RemoveHead();
    }
    void Serialize(CArchive& ar) override
    {
        // The base class adds no bytes: in the expected data the layer count follows the CAllLayer
        // record at once.
        CObject::Serialize(ar);
        m_LayerList.Serialize(ar);
    }
    CTypedPtrList<CObList, CLayer*> m_LayerList;
};
IMPLEMENT_SERIAL(CAllLayer, CObject, 1)

// The document's part of the drawing file.
struct DrawingFile {
    ~DrawingFile()
    {
        while (!m_AllLayerList.IsEmpty())
            delete m_AllLayerList.RemoveHead();
    }
    // This struct is not a CObject and is called directly, so the file begins with the version and
    // not with a class record. Both branches must list the fields in the same order.
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << m_wVersion << m_strPaper << m_bLandscape;
            // An empty list is stored as its count alone, a WORD 0, so nothing has to follow it.
            ar.WriteCount(0); // colour list
            m_AllLayerList.Serialize(ar);
            ar << m_dHeight << m_dWidth;
            m_GuideLineList.Serialize(ar);
        } else {
            ar >> m_wVersion >> m_strPaper >> m_bLandscape;
            // There is no code to read colours, so a count other than 0 would leave the following
            // reads misaligned.
            EXPECT_EQ(ar.ReadCount(), 0u);
            m_AllLayerList.Serialize(ar);
            ar >> m_dHeight >> m_dWidth;
            m_GuideLineList.Serialize(ar);
        }
    }
    WORD m_wVersion = 0xF1F0;
    CString m_strPaper = "A4";
    int m_bLandscape = 0;
    CTypedPtrList<CObList, CAllLayer*> m_AllLayerList;
    double m_dHeight = 11.69;
    double m_dWidth = 8.27;
    CObList m_GuideLineList;
};

// A small serializable object: an int.
class CDot : public CObject {
    DECLARE_SERIAL(CDot)
public:
    void Serialize(CArchive& ar) override
    {
        // An int takes four bytes. With a two-byte class reference in front, a repeated dot takes
        // 6 bytes, which the big-index test uses to work out offsets.
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    int m_n = 0;
};
IMPLEMENT_SERIAL(CDot, CObject, 1)

class CMark : public CObject {
    // It has no Serialize of its own, so a stored mark is only its class tag, with no data after
    // it.
    DECLARE_SERIAL(CMark)
};
IMPLEMENT_SERIAL(CMark, CObject, 1)

class CMadeOnly : public CObject {
    // DYNCREATE lets the class be created by name at run time but gives it no serialization. The
    // damaged-data test uses it as a class that exists and still must be refused.
    DECLARE_DYNCREATE(CMadeOnly)
};
IMPLEMENT_DYNCREATE(CMadeOnly, CObject)

// Reads every schema of itself and remembers which one it met.
class CVersioned : public CObject {
    DECLARE_SERIAL(CVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        // The schema is known only while an object is being read, so it has to be asked for inside
        // Serialize; outside, the archive returns -1.
        if (ar.IsLoading())
            m_nSchemaSeen = ar.GetObjectSchema();
    }
    UINT m_nSchemaSeen = 0;
};
// The versionable flag lets the archive hand over objects stored with other schemas instead of
// throwing badSchema, as it does for CDot with schema 2.
IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 2)

} // namespace

TEST(ArchiveTest, NewEmptyDrawingIsStoredByteForByte)
{
    DrawingFile doc;
    // Both objects pass to the lists they are added to, and the destructors of doc and the drawing
    // delete them.
    auto* pDrawing = new CAllLayer;
    auto* pLayer = new CLayer;
    std::strcpy(pLayer->m_szName, "BackGround");
    pDrawing->m_LayerList.AddTail(pLayer);
    doc.m_AllLayerList.AddTail(pDrawing);

    const std::string expected = Bytes()
                                     .w(0xF1F0)
                                     .b(2).raw("A4")
                                     .d(0)                 // landscape
                                     .w(0)                 // colours
                                     .w(1)                 // drawings
                                     .newClass("CAllLayer")
                                     .w(1)                 // layers
                                     .newClass("CLayer")
                                     .w(0)                 // items
                                     .b(10).raw("BackGround")
                                     .d(1).d(0).d(1)       // visible, locked, output
                                     .hex("e1 7a 14 ae 47 61 27 40")   // 11.69
                                     .hex("0a d7 a3 70 3d 8a 20 40")   // 8.27
                                     .w(0)                 // guidelines
                                     .str();
    const std::string stored = Store([&](CArchive& ar) { doc.Serialize(ar); });
    EXPECT_EQ(stored, expected);

    DrawingFile loaded;
    // Loads the bytes written by hand, not the stored ones, so reading is checked independently of
    // writing.
    Load(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_wVersion, 0xF1F0);
    EXPECT_EQ(loaded.m_strPaper, "A4");
    EXPECT_EQ(loaded.m_dHeight, 11.69);
    EXPECT_EQ(loaded.m_dWidth, 8.27);
    // An ASSERT, because GetHead on the next line needs a list that is not empty.
    ASSERT_EQ(loaded.m_AllLayerList.GetCount(), 1);
    const CAllLayer* pLoaded = loaded.m_AllLayerList.GetHead();
    ASSERT_EQ(pLoaded->m_LayerList.GetCount(), 1);
    const CLayer* pLoadedLayer = pLoaded->m_LayerList.GetHead();
    EXPECT_STREQ(pLoadedLayer->m_szName, "BackGround");
    EXPECT_EQ(pLoadedLayer->m_bVisible, 1);
    EXPECT_EQ(pLoadedLayer->m_bLocked, 0);
    EXPECT_EQ(pLoadedLayer->m_bOutput, 1);
    EXPECT_TRUE(pLoadedLayer->m_Graphes.m_ItemList.IsEmpty());
    // Storing the loaded drawing again must give the same bytes, which also covers fields not
    // compared one by one above.
    EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), expected);
}

TEST(ArchiveTest, MoreThan32767ObjectsUseTheBigIndexForm)
{
    // 32765 dots take indexes 2..0x7FFE after their class (1); the mark's class then takes
    // 0x7FFF, the first index that no longer fits the WORD form.
    const int nFirstDots = 0x7FFD;
    const int nLaterDots = 8000;
    std::vector<std::unique_ptr<CDot>> dots;
    for (int i = 0; i < nFirstDots + nLaterDots; ++i) {
        dots.push_back(std::make_unique<CDot>());
        // The value equals the dot's position, so a dot read back shows which one it is.
        dots.back()->m_n = i;
    }
    CMark mark1, mark2;

    const std::string stored = Store([&](CArchive& ar) {
        for (int i = 0; i < nFirstDots; ++i)
            ar << dots[i].get();
        // Two new marks followed by three objects already stored. The repeats must come out as
        // bare indexes, in the small or the big form according to their size.
        ar << &mark1 << &mark2 << &mark1 << dots[0].get() << dots[nFirstDots - 1].get();
        for (int i = nFirstDots; i < nFirstDots + nLaterDots; ++i)
            ar << dots[i].get();
        // Repeats the final dot, so the data ends with a big back-reference.
        ar << dots.back().get();
    });

    // Covers the first two dots: 10 bytes of class record and 4 of value, then a 2-byte reference
    // to class 1 and 4 more of value, 20 bytes in all.
    const std::string head = Bytes().newClass("CDot").d(0).w(0x8001).d(1).str();
    EXPECT_EQ(stored.substr(0, head.size()), head);
    // The head already holds two dots and each of the others takes 6 bytes, so the mark's record
    // starts at 20 + 32763 * 6 = 196598.
    const size_t markAt = head.size() + (nFirstDots - 2) * 6;
    // The WORD 0x7FFF announces a DWORD index, whose top bit marks a class. Class 0x7FFF cannot
    // use the WORD form: with the class bit it would be 0xFFFF, the tag of a new class. Class 1
    // still fits, so later dots keep the short 0x8001 although their own indexes are big.
    const std::string middle = Bytes()
                                   .newClass("CMark")        // class 0x7FFF, mark1 0x8000
                                   .w(0x7FFF).d(0x80007FFF)  // mark2: big class reference
                                   .w(0x7FFF).d(0x8000)      // mark1 again: big object index
                                   .w(0x0002)                // first dot
                                   .w(0x7FFE)                // last dot that fits a WORD
                                   .w(0x8001).d(nFirstDots)  // a later dot: small class index
                                   .str();
    EXPECT_EQ(stored.substr(markAt, middle.size()), middle);
    // The last dot is object 0x8002 + nLaterDots - 1.
    EXPECT_EQ(stored.substr(stored.size() - 6), Bytes().w(0x7FFF).d(0x8002 + nLaterDots - 1).str());

    // Holds one entry per record, so an object stored again appears here twice by the same
    // pointer. The clean-up at the end must skip the three repeats after the marks and the very
    // last entry, or it would delete objects twice.
    std::vector<CObject*> read;
    Load(stored, [&](CArchive& ar) {
        for (int i = 0; i < nFirstDots + 5 + nLaterDots + 1; ++i)
            read.push_back(ar.ReadObject(nullptr));
    });
    // Gives null when the entry is not a dot, so the check before the first use guards the
    // dereference.
    auto dotAt = [&](size_t i) { return dynamic_cast<CDot*>(read[i]); };
    ASSERT_NE(dotAt(nFirstDots - 1), nullptr);
    EXPECT_EQ(dotAt(nFirstDots - 1)->m_n, nFirstDots - 1);
    EXPECT_TRUE(read[nFirstDots]->IsKindOf(RUNTIME_CLASS(CMark)));
    EXPECT_TRUE(read[nFirstDots + 1]->IsKindOf(RUNTIME_CLASS(CMark)));
    EXPECT_NE(read[nFirstDots], read[nFirstDots + 1]);
    // Equal pointers show that the repeat came back as the same object and not as a copy.
    EXPECT_EQ(read[nFirstDots + 2], read[nFirstDots]);
    EXPECT_EQ(read[nFirstDots + 3], read[0]);
    EXPECT_EQ(read[nFirstDots + 4], read[nFirstDots - 1]);
    EXPECT_EQ(dotAt(read.size() - 2)->m_n, nFirstDots + nLaterDots - 1);
    EXPECT_EQ(read.back(), read[read.size() - 2]);
    // Each object was created once: delete the first appearances.
    for (size_t i = 0; i < read.size(); ++i)
        if (i < static_cast<size_t>(nFirstDots + 2) || (i >= static_cast<size_t>(nFirstDots + 5) && i + 1 < read.size()))
            delete read[i];
}

TEST(ArchiveTest, DamagedObjectDataIsRefused)
{
    // On its own this gives the class index 1 and the dot index 2. The cases that append a
    // reference rely on those two numbers.
    const std::string dot = Bytes().newClass("CDot").d(5).str();
    const std::string layer = Bytes().newClass("CLayer").w(0).b(3).raw("Top").d(1).d(0).d(1).str();
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<const CRuntimeClass*> requests; // one ReadObject each; the last one fails
        int cause;
    };
    // A null request accepts objects of different classes, so those cases fail on the data alone.
    // After dot, the WORD 2 names the object, 0x8002 wrongly asks for object 2 as a class, and
    // 0x0001 asks for class 1 as an object. The over-long name has all its 64 letters present, so
    // the refusal is badClass and not endOfFile. Cutting 3 bytes off layer leaves one of the four
    // bytes of its last flag.
    const Case cases[] = {
        {"unknown class", Bytes().newClass("CNoSuchClass").d(5).str(), {nullptr}, CArchiveException::badClass},
        {"wrong schema", Bytes().newClass("CDot", 2).d(5).str(), {nullptr}, CArchiveException::badSchema},
        {"class not derived from the one asked for", dot, {RUNTIME_CLASS(CLayer)}, CArchiveException::badClass},
        {"reference to an object of another class", dot + Bytes().w(2).str(), {nullptr, RUNTIME_CLASS(CLayer)},
         CArchiveException::badClass},
        {"class that cannot be stored", Bytes().newClass("CMadeOnly", 0xFFFF).str(), {nullptr},
         CArchiveException::badClass},
        {"over-long class name", Bytes().w(0xFFFF).w(1).w(64).raw(std::string(64, 'C')).str(), {nullptr},
         CArchiveException::badClass},
        {"nothing at all", "", {nullptr}, CArchiveException::endOfFile},
        {"cut in the class name", Bytes().w(0xFFFF).w(1).w(4).raw("CD").str(), {nullptr},
         CArchiveException::endOfFile},
        {"cut in the object's data", Bytes().newClass("CDot").w(5).str(), {nullptr}, CArchiveException::endOfFile},
        {"cut inside a nested object", Bytes().newClass("CAllLayer").w(1).str() + layer.substr(0, layer.size() - 3),
         {nullptr}, CArchiveException::endOfFile},
        {"back-reference out of range", Bytes().w(5).str(), {nullptr}, CArchiveException::badIndex},
        {"big back-reference out of range", dot + Bytes().w(0x7FFF).d(0x9000).str(), {nullptr, nullptr},
         CArchiveException::badIndex},
        {"class index out of range", Bytes().w(0x8005).str(), {nullptr}, CArchiveException::badIndex},
        {"class index 0", Bytes().w(0x8000).str(), {nullptr}, CArchiveException::badIndex},
        {"class index naming an object", dot + Bytes().w(0x8002).d(6).str(), {nullptr, nullptr},
         CArchiveException::badIndex},
        {"object index naming a class", dot + Bytes().w(0x0001).str(), {nullptr, nullptr},
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the lambda so that it still owns the objects read earlier when the
        // exception leaves it. The failing ReadObject throws before anything is added.
        std::vector<std::unique_ptr<CObject>> kept;
        const int cause = LoadFailureCause(c.bytes, [&](CArchive& ar) {
            for (const CRuntimeClass* pRequest : c.requests)
                kept.emplace_back(ar.ReadObject(pRequest));
        });
        EXPECT_EQ(cause, c.cause);
        // Objects read before the fault are the caller's; the failing one (and everything
        // read inside it) was deleted by the archive, as the leak checker confirms.
    }
}

TEST(ArchiveTest, ObjectThatFailsIsDeletedAndForgotten)
{
    // The drawing reads a layer, then meets a dot where a layer must be. The drawing and the
    // layer inside it are deleted; a caller that catches the failure and reads on must not get
    // either back through a reference.
    const std::string bytes = Bytes()
                                  .newClass("CAllLayer").w(2)                        // class 1, object 2
                                  .newClass("CLayer").w(0).b(3).raw("Top").d(1).d(0).d(1) // 3, 4
                                  .newClass("CDot")                                  // class 5: refused
                                  .w(4).w(2)
                                  .str();
    Load(bytes, [](CArchive& ar) {
        // The refused class record has no object data behind it, so the next read starts exactly
        // at the reference to 4. That and the reference to 2 must then give badIndex instead of a
        // pointer to a deleted object.
        EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { ar.ReadObject(nullptr); }, CArchiveException::badClass));
        EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { ar.ReadObject(nullptr); }, CArchiveException::badIndex));
        EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { ar.ReadObject(nullptr); }, CArchiveException::badIndex));
    });
}

TEST(ArchiveTest, TypedReadingChecksTheClass)
{
    CDot dot;
    const std::string bytes = Store([&](CArchive& ar) { ar << &dot << static_cast<CObject*>(nullptr); });
    Load(bytes, [](CArchive& ar) {
        CMark sentinel;
        CDot* pDot = nullptr;
        // Starts out not null, so finding null afterwards proves that the read stored it.
        CObject* pNull = &sentinel;
        ar >> pDot >> pNull;
        EXPECT_NE(pDot, nullptr);
        EXPECT_EQ(pNull, nullptr);
        // A pointer filled by reading belongs to the caller, and the archive does not delete it.
        delete pDot;
    });
    // The pointer's type decides which class is asked for, so the same bytes fail when read into a
    // CMark pointer.
    EXPECT_EQ(LoadFailureCause(bytes, [](CArchive& ar) {
                  CMark* pMark = nullptr;
                  ar >> pMark;
              }),
              CArchiveException::badClass);
}

TEST(ArchiveTest, VersionableClassReadsEveryStoredSchema)
{
    // One schema older than the class's own 2, the same one, and a newer one.
    for (unsigned schema : {1u, 2u, 7u}) {
        // The second object is only a reference to class 1 and carries no schema, so the archive
        // must remember the one from the class record.
        const std::string bytes = Bytes().newClass("CVersioned", schema).w(0x8001).str();
        Load(bytes, [&](CArchive& ar) {
            std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
            std::unique_ptr<CObject> second(ar.ReadObject(nullptr));
            EXPECT_EQ(static_cast<CVersioned*>(first.get())->m_nSchemaSeen, schema);
            EXPECT_EQ(static_cast<CVersioned*>(second.get())->m_nSchemaSeen, schema);
            EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
        });
    }
    // Stored, it writes its current schema without the versionable flag.
    CVersioned v;
    EXPECT_EQ(Store([&](CArchive& ar) { ar << &v; }), Bytes().newClass("CVersioned", 2).str());
}

TEST(ArchiveTest, NumbersAreLittleEndianAndExact)
{
    // The casts pick the stored width: 1, 2, 2 and 1 bytes, then three values of 4 and two of 8,
    // 34 bytes together.
    const std::string stored = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<SHORT>(-2) << 'x'
           << -5 << 0xDEADBEEFu << 1.5f << -0.0 << 0.1;
    });
    // Negative integers are in two's complement, so the SHORT -2 is 0xFFFE and -5 is 0xFFFFFFFB.
    // 1.5f has the bits 0x3FC00000, and negative zero has just the sign bit, in its last byte.
    const std::string expected = Bytes()
                                     .b(0xAB)
                                     .w(0x1234)
                                     .w(0xFFFE)
                                     .b('x')
                                     .d(0xFFFFFFFB)
                                     .d(0xDEADBEEF)
                                     .hex("00 00 c0 3f")
                                     .hex("00 00 00 00 00 00 00 80")
                                     .hex("9a 99 99 99 99 99 b9 3f")
                                     .str();
    EXPECT_EQ(stored, expected);
    Load(expected, [](CArchive& ar) {
        BYTE by;
        WORD w;
        SHORT s;
        char ch;
        int i;
        UINT u;
        float f;
        double negZero, tenth;
        ar >> by >> w >> s >> ch >> i >> u >> f >> negZero >> tenth;
        EXPECT_EQ(by, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(ch, 'x');
        EXPECT_EQ(i, -5);
        EXPECT_EQ(u, 0xDEADBEEFu);
        EXPECT_EQ(f, 1.5f);
        // Negative zero compares equal to 0.0, so only signbit can show that the sign was kept.
        EXPECT_TRUE(negZero == 0.0 && std::signbit(negZero));
        EXPECT_EQ(tenth, 0.1);
        // The reads above used up all the data, so one more byte must fail.
        EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { ar >> by; }, CArchiveException::endOfFile));
    });
}

TEST(ArchiveTest, NumbersAndRecordsAcrossTheBufferEdge)
{
    // Through the smallest buffer, numbers of every size and 20-byte records fall across its
    // edge at many offsets; each reads as stored, and data cut short ends in endOfFile after
    // exactly the values that were whole.
    constexpr int kGroups = 40;
    // Must follow the order and sizes of the reads below, because the expected count at the end is
    // worked out from it.
    constexpr size_t kFieldBytes[] = {1, 2, 4, 8, 20};
    // A group is 35 bytes, which shares no factor with 128, so the multiples of 128 fall at
    // different places in a group. Byte 128 lies 23 bytes into the fourth group, 8 bytes into its
    // record.
    constexpr size_t kGroupBytes = 1 + 2 + 4 + 8 + 20;
    constexpr int kSmallestBuffer = 128;
    // Each byte depends on both its group and its place, so data shifted by a few bytes does not
    // compare equal.
    const auto record = [](int g) {
        std::string r(20, '\0');
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = static_cast<char>(g * 7 + static_cast<int>(i));
        return r;
    };
    const std::string stored = Store([&](CArchive& ar) {
        for (int g = 0; g < kGroups; ++g) {
            const std::string r = record(g);
            ar << static_cast<BYTE>(g) << static_cast<WORD>(0x1000 + g) << -g << g / 3.0;
            ar.Write(r.data(), static_cast<UINT>(r.size()));
        }
    });
    ASSERT_EQ(stored.size(), kGroups * kGroupBytes);
    // The full data, one byte less, the lengths around the buffer size, and 300, which needs
    // several buffers.
    for (size_t length : {stored.size(), stored.size() - 1, size_t(127), size_t(128), size_t(129), size_t(300)}) {
        SCOPED_TRACE(length);
        // The file works directly on this vector's memory, so the vector is declared first and
        // outlives the file and the archive.
        std::vector<BYTE> block(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length));
        CMemFile file(block.data(), static_cast<UINT>(block.size()));
        CArchive ar(&file, CArchive::load, kSmallestBuffer);
        // Raised only after a value has been read and compared, so a read that throws leaves it at
        // the bytes of the whole values before it.
        size_t nRead = 0;
        try {
            for (int g = 0; g < kGroups; ++g) {
                BYTE by = 0;
                WORD w = 0;
                int i = 0;
                double d = 0.0;
                std::string r(20, '\0');
                ar >> by;
                ASSERT_EQ(by, g);
                nRead += 1;
                ar >> w;
                ASSERT_EQ(w, 0x1000 + g);
                nRead += 2;
                ar >> i;
                ASSERT_EQ(i, -g);
                nRead += 4;
                ar >> d;
                ASSERT_EQ(d, g / 3.0);
                nRead += 8;
                // Unlike a plain Read, which may return fewer bytes, this one gets the full count
                // or throws endOfFile.
                ar.EnsureRead(r.data(), r.size());
                ASSERT_EQ(r, record(g));
                nRead += 20;
            }
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
            e->Delete();
        }
        // The fields in their order, up to the first the data ends inside.
        size_t nWhole = 0;
        bool bCut = false;
        for (int g = 0; g < kGroups; ++g)
            for (size_t nField : kFieldBytes) {
                // Once a field does not fit, the smaller ones after it must not count either. With
                // 300 bytes, the sum stops at 295 before a 20-byte record; without the flag the
                // next group's single byte would still be added.
                bCut = bCut || nWhole + nField > length;
                if (!bCut)
                    nWhole += nField;
            }
        EXPECT_EQ(nRead, nWhole);
        ar.Close();
    }
}

TEST(ArchiveTest, StringLengthForms)
{
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Up to 254 the length is one byte; from 255 a 0xFF and a WORD. 0xFFFD is the largest in the
    // WORD form, because 0xFFFE marks a Unicode string and 0xFFFF announces a DWORD length. So
    // 0xFFFE itself needs the DWORD.
    const Case cases[] = {
        {0, Bytes().b(0).str()},
        {254, Bytes().b(254).str()},
        {255, Bytes().b(0xFF).w(255).str()},
        {0xFFFD, Bytes().b(0xFF).w(0xFFFD).str()},
        {0xFFFE, Bytes().b(0xFF).w(0xFFFF).d(0xFFFE).str()},
        {70000, Bytes().b(0xFF).w(0xFFFF).d(70000).str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text(std::string(c.length, 'q'));
        const std::string stored = Store([&](CArchive& ar) { ar << text; });
        // The characters follow the length with no terminator.
        EXPECT_EQ(stored, c.prefix + std::string(c.length, 'q'));
        Load(stored, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(back, text);
        });
    }
}

TEST(ArchiveTest, StringsUseTheAnsiCodePageAndReadTheUnicodeForm)
{
    // "线条" is stored in GBK; a Unicode-form string (as a Unicode build writes) reads too.
    EXPECT_EQ(Store([](CArchive& ar) { ar << CString("线条"); }), Bytes().hex("04 cf df cc f5").str());
    // After the Unicode mark comes a second length, in 16-bit units, then the units low byte
    // first: 2, then 7EBF and 6761.
    const std::string unicode = Bytes().b(0xFF).w(0xFFFE).b(2).hex("bf 7e 61 67").str();
    // The second length uses the same forms as the first, so 300 needs 0xFF and a WORD; 600 bytes
    // of data follow.
    const std::string longUnicode = Bytes().b(0xFF).w(0xFFFE).b(0xFF).w(300).raw(std::string(600, '\0')).str();
    // Both strings are in one archive, so the second reads correctly only if the first took
    // exactly its own bytes.
    Load(unicode + longUnicode, [](CArchive& ar) {
        CString s, zeros;
        ar >> s >> zeros;
        EXPECT_EQ(s, "线条");
        // Zeros inside the data count as characters and do not end the string.
        EXPECT_EQ(zeros.GetLength(), 300);
    });

    // A damaged length claims far more than the data holds.
    EXPECT_EQ(LoadFailureCause(Bytes().b(0xFF).w(0xFFFF).d(0xFFFFFFF0).raw("abc").str(),
                               [](CArchive& ar) {
                                   CString s;
                                   ar >> s;
                               }),
              CArchiveException::endOfFile);
    // The count is in 16-bit units, so the bytes claimed are twice as many, 0xFFFFFFFE, which no
    // longer fits a signed int.
    EXPECT_EQ(LoadFailureCause(Bytes().b(0xFF).w(0xFFFE).b(0xFF).w(0xFFFF).d(0x7FFFFFFF).str(),
                               [](CArchive& ar) {
                                   CString s;
                                   ar >> s;
                               }),
              CArchiveException::endOfFile);
}

TEST(ArchiveTest, WrongDirectionIsRefused)
{
    // The archive was opened for loading, so the insertion is refused although the data holds a
    // readable WORD.
    EXPECT_EQ(LoadFailureCause(Bytes().w(1).str(), [](CArchive& ar) { ar << 1; }), CArchiveException::readOnly);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    int i = 0;
    EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { ar >> i; }, CArchiveException::writeOnly));
    ar.Close();
}

TEST(ArchiveTest, FileArchiveLeavesThePositionAfterItsData)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("drawing.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << static_cast<WORD>(0xF1F0) << CString("A4");
        // WriteString puts out the bare characters without a length, so the later reads find the
        // lines by their line ends.
        ar.WriteString("line one\r\n第二行\nlast");
        // Closing the archive writes out what is still in its buffer, so it must come before the
        // file is closed.
        ar.Close();
        file.Close();
    }
    CFile file(path.c_str(), CFile::modeRead);
    EXPECT_EQ(file.GetFileName(), "drawing.bin");
    {
        CArchive ar(&file, CArchive::load);
        WORD w = 0;
        CString paper;
        ar >> w >> paper;
        EXPECT_EQ(w, 0xF1F0);
        ar.Close();
    }
    // The archive read ahead, and gave back what it did not use.
    EXPECT_EQ(file.GetPosition(), 5u);
    CArchive ar(&file, CArchive::load);
    // Room for the 4 characters asked for and the terminator.
    char head[5];
    EXPECT_STREQ(ar.ReadString(head, 4), "line"); // the rest of the line comes next
    CString line;
    std::vector<std::string> lines;
    // Ends when no data is left. The last line is still returned although no line end follows it,
    // and neither \r\n nor \n is kept in the text.
    while (ar.ReadString(line))
        lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{" one", "第二行", "last"}));
    EXPECT_EQ(ar.ReadString(head, 4), nullptr);
    ar.Close();
}

TEST(FileTest, OpenReportsFailuresAndRefusesDirectories)
{
    testsupport::TempDir dir;
    struct Case {
        std::string path;
        UINT flags;
        int cause;
    };
    const Case cases[] = {
        {dir.file("missing"), CFile::modeRead, CFileException::fileNotFound},
        {dir.file("missing/inside"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {dir.path(), CFile::modeRead, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::badPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CFile file;
        CFileException error;
        // With an error object passed in, Open returns FALSE and fills in the cause; the
        // constructor, tried after the loop, throws for the same failure.
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    }
    EXPECT_TRUE(ThrowsCException<CFileException>([&] { CFile file(dir.file("missing").c_str(), CFile::modeRead); },
                                                 CFileException::fileNotFound));
}

TEST(FileTest, ReadWriteSeekLengthRenameRemove)
{
    testsupport::TempDir dir;
    const std::string a = dir.file("a.blk"), b = dir.file("b.blk");
    {
        CFile file(a.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(file.GetLength(), 10u);
        // Four back from the end of 10 bytes is position 6, so the read that asks for 8 gets only
        // the 4 that remain.
        EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
        char buf[8] = {};
        EXPECT_EQ(file.Read(buf, 8), 4u);
        EXPECT_STREQ(buf, "6789");
        // Cuts the contents to "012", which is what must still be there after the rename at the
        // end.
        file.SetLength(3);
        EXPECT_EQ(file.GetLength(), 3u);
        EXPECT_TRUE(ThrowsCException<CFileException>([&] { file.Seek(-1, CFile::begin); }, CFileException::badSeek));
        file.Close();
    }
    {
        // Opening with modeNoTruncate keeps the contents.
        CFile file(a.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 3u);
    }
    testsupport::WriteFileBytes(b, "other");
    // Windows keeps an existing target; so does Rename.
    EXPECT_TRUE(ThrowsCException<CFileException>([&] { CFile::Rename(a.c_str(), b.c_str()); },
                                                 CFileException::accessDenied));
    // The refused rename must leave the target's contents as they were. Removing the target then
    // lets the same rename succeed.
    EXPECT_EQ(testsupport::ReadFileBytes(b), "other");
    CFile::Remove(b.c_str());
    CFile::Rename(a.c_str(), b.c_str());
    EXPECT_EQ(testsupport::ReadFileBytes(b), "012");
    EXPECT_TRUE(ThrowsCException<CFileException>([&] { CFile::Remove(a.c_str()); }, CFileException::fileNotFound));
}

TEST(FileTest, MemoryFileGrowsOrKeepsTheCallersBlock)
{
    CMemFile grown(16);
    grown.Write("abc", 3);
    // Moves past the 3 bytes written; the write at 6 then makes the length 7.
    grown.Seek(6, CFile::begin);
    grown.Write("z", 1); // the gap is zeros, not leftovers
    EXPECT_EQ(grown.GetLength(), 7u);
    // The length is given because the text has zeros inside and would otherwise end after "abc".
    EXPECT_EQ(Contents(grown), std::string("abc\0\0\0z", 7));
    // Taken before Detach, which leaves the file empty with length 0.
    const ULONGLONG length = grown.GetLength();
    BYTE* pBlock = grown.Detach();
    EXPECT_EQ(grown.GetLength(), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pBlock), length), std::string("abc\0\0\0z", 7));
    // After Detach the block belongs to the caller and is released with free.
    std::free(pBlock);

    // A caller's fixed block holds its whole size as data and does not grow.
    BYTE fixed[4] = {'w', 'x', 'y', 'z'};
    CMemFile file(fixed, sizeof(fixed));
    EXPECT_EQ(file.GetLength(), 4u);
    file.Seek(2, CFile::begin);
    // Three bytes from position 2 would need 5 and the block has 4. The write that follows lands
    // at position 2, so the failed one did not move the position.
    EXPECT_TRUE(ThrowsCException<CMemoryException>([&] { file.Write("123", 3); }));
    file.Write("12", 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed), 4), "wx12");
    char buf[4];
    EXPECT_EQ(file.Read(buf, 4), 0u);
    // The file gives back the caller's own array, which is on the stack and must not be freed.
    EXPECT_EQ(file.Detach(), fixed);

    // A caller's malloc block with a grow size starts empty and may move.
    auto* pMalloc = static_cast<BYTE*>(std::malloc(2));
    CMemFile growing;
    // The 2 is the size of the block and 64 the step by which it may grow, so writing 5 bytes
    // forces it to grow.
    growing.Attach(pMalloc, 2, 64);
    EXPECT_EQ(growing.GetLength(), 0u);
    growing.Write("hello", 5);
    // Growing may move the block, so only the pointer returned here may be used and freed, not
    // pMalloc.
    BYTE* pMoved = growing.Detach();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pMoved), 5), "hello");
    std::free(pMoved);
}

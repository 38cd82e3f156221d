/*
 * Exercises the run-time class system: what a class record says of its class, how records are
 * found by name, and how objects are made from them. Four small classes, declared at different
 * levels of support, show which abilities each level brings. One test goes on to store and load an
 * object whose class is known here by name alone, and another registers a second class under a
 * name already taken. The last covers exceptions, which are thrown as pointers and freed by
 * whoever catches them.
 */
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CObjShape : public CObject {
    DECLARE_SERIAL(CObjShape)
};
IMPLEMENT_SERIAL(CObjShape, CObject, 1)

class CObjSquare : public CObjShape {
    // Its schema is 2 where the base has 1, so a record taken from the base by mistake would be
    // noticed.
    DECLARE_SERIAL(CObjSquare)
public:
    // Makes the object larger than its base, so the size check can tell the two classes apart.
    double m_dSide = 0;
};
IMPLEMENT_SERIAL(CObjSquare, CObjShape, 2)

class CObjDynamicOnly : public CObject {
    // Has a run-time class but no way to create an object from it.
    DECLARE_DYNAMIC(CObjDynamicOnly)
};
IMPLEMENT_DYNAMIC(CObjDynamicOnly, CObject)

class CObjCreatable : public CObject {
    // Can be created by name, yet is not serializable.
    DECLARE_DYNCREATE(CObjCreatable)
};
IMPLEMENT_DYNCREATE(CObjCreatable, CObject)

} // namespace

TEST(ObjectTest, RuntimeClassDescribesTheHierarchy)
{
    CObjSquare square;
    // Asking through the base class shows that the answer follows the real object, not the type of
    // the reference.
    const CObject& asObject = square;
    CRuntimeClass* pClass = asObject.GetRuntimeClass();
    EXPECT_EQ(pClass, RUNTIME_CLASS(CObjSquare));
    EXPECT_STREQ(pClass->m_lpszClassName, "CObjSquare");
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CObjSquare)));
    EXPECT_EQ(pClass->m_wSchema, 2u);
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CObjShape));
    EXPECT_EQ(RUNTIME_CLASS(CObjShape)->m_pBaseClass, RUNTIME_CLASS(CObject));

    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObjSquare)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObjShape)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(CObjCreatable)));
    // Derivation runs one way: a base is not derived from its own subclass.
    EXPECT_FALSE(RUNTIME_CLASS(CObjShape)->IsDerivedFrom(RUNTIME_CLASS(CObjSquare)));

    EXPECT_TRUE(asObject.IsSerializable());
    EXPECT_FALSE(CObjCreatable().IsSerializable());
    EXPECT_FALSE(CObjDynamicOnly().IsSerializable());

    EXPECT_TRUE(platform::HasOwnRuntimeClass<CObjSquare>);
    EXPECT_TRUE(platform::HasOwnRuntimeClass<CObject>);
}

TEST(ObjectTest, CreatesRegisteredClassesByName)
{
    // Serial and dynamically creatable classes register; a merely dynamic one cannot be made.
    EXPECT_EQ(CRuntimeClass::FromName("CObjSquare"), RUNTIME_CLASS(CObjSquare));
    EXPECT_EQ(CRuntimeClass::FromName("CObjCreatable"), RUNTIME_CLASS(CObjCreatable));
    EXPECT_EQ(CRuntimeClass::FromName("CObjDynamicOnly"), nullptr);
    // Names are matched with their case, and a null name finds nothing.
    EXPECT_EQ(CRuntimeClass::FromName("cobjsquare"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // Creation without a factory gives null, not an exception.
    EXPECT_EQ(RUNTIME_CLASS(CObjDynamicOnly)->CreateObject(), nullptr);
    // The class library's own serializable collections are there too.
    EXPECT_NE(CRuntimeClass::FromName("CObList"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CStringArray"), nullptr);

    // The created object belongs to the caller, so it goes straight into an owner.
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("CObjSquare")->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CObjSquare));
}

TEST(ObjectTest, ClassOnlyInAStaticLibraryIsCreatedByName)
{
    // Nothing in this program refers to the fixture library's class; it is there only because
    // SERIAL libraries are linked whole.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CLibraryStamp");
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->m_wSchema, 3u);
    std::unique_ptr<CObject> stamp(pClass->CreateObject());
    ASSERT_NE(stamp, nullptr);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << stamp.get();
        // Closing writes out what the archive still buffers; the file's length is read just after.
        ar.Close();
    }
    // FF FF marks a class not yet seen in this archive, 03 00 is its schema, and 0D 00 the length
    // of its 13-letter name. The object's own data follows, where 05 is the length of "stamp". The
    // explicit sizes 6 and 3 keep the zero bytes, at which a plain literal would end. The name
    // stands apart because "\x00C" would be read as a single hex escape.
    const std::string expected = std::string("\xFF\xFF\x03\x00\x0D\x00", 6) + "CLibraryStamp" +
                                 std::string("\x07\x00\x05", 3) + "stamp";
    // Stops here on a wrong length, so that the read below fills the string exactly.
    ASSERT_EQ(file.GetLength(), expected.size());
    std::string written(expected.size(), '\0');
    file.SeekToBegin();
    file.Read(written.data(), static_cast<UINT>(written.size()));
    EXPECT_EQ(written, expected);

    // The comparison left the position at the end; loading has to start from the first byte.
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    // With a null class no particular type is demanded, so the class comes from the stored name
    // alone. The caller owns the result.
    std::unique_ptr<CObject> loaded(in.ReadObject(nullptr));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRuntimeClass(), pClass);
}

TEST(ObjectTest, DuplicateClassNameIsReportedAndUnregisteredAgain)
{
    platform::SetAssertQuiet(true);
    // Clears earlier assertions, so that the count below belongs to this registration alone.
    platform::ResetAssertCount();
    // A different record under the same name, with no function to create objects.
    CRuntimeClass impostor = {"CObjSquare", 8, 1, nullptr, RUNTIME_CLASS(CObject), nullptr};
    {
        // The inner scope ends the registration while the record still exists. Were it left
        // registered, the list would point at a local variable after the test.
        AFX_CLASSINIT registration(&impostor);
        EXPECT_EQ(platform::AssertCount(), 1);
    }
    platform::SetAssertQuiet(false);
    // The real class must be found again once the impostor has gone.
    EXPECT_EQ(CRuntimeClass::FromName("CObjSquare"), RUNTIME_CLASS(CObjSquare));
}

TEST(ObjectTest, ExceptionsAreThrownAsPointersAndDeleted)
{
    struct Case {
        const char* name;
        void (*thrower)();
        CRuntimeClass* expectedClass;
        int expectedCause;
    };
    // The errno case also checks the translation: error number 2 must arrive as fileNotFound. A
    // cause of -1 marks classes that carry none; neither cast below matches them, so it is not
    // compared.
    const Case cases[] = {
        {"archive", [] { AfxThrowArchiveException(CArchiveException::badSchema, "a.vlm"); },
         RUNTIME_CLASS(CArchiveException), CArchiveException::badSchema},
        {"file", [] { AfxThrowFileException(CFileException::diskFull, 28, "a.vlm"); },
         RUNTIME_CLASS(CFileException), CFileException::diskFull},
        {"errno", [] { CFileException::ThrowErrno(2, "a.vlm"); }, RUNTIME_CLASS(CFileException),
         CFileException::fileNotFound},
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException), -1},
        {"argument", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this flag a thrower that simply returned would pass unnoticed.
        bool caught = false;
        try {
            c.thrower();
        } catch (CException* e) {
            caught = true;
            EXPECT_EQ(e->GetRuntimeClass(), c.expectedClass);
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
            if (auto* pArchive = dynamic_cast<CArchiveException*>(e)) {
                EXPECT_EQ(pArchive->m_cause, c.expectedCause);
                EXPECT_EQ(pArchive->m_strFileName, "a.vlm");
            }
            if (auto* pFile = dynamic_cast<CFileException*>(e)) {
                EXPECT_EQ(pFile->m_cause, c.expectedCause);
                EXPECT_EQ(pFile->m_strFileName, "a.vlm");
            }
            e->Delete(); // leak checking shows this frees it
        }
        EXPECT_TRUE(caught);
    }

    // An exception object that is not the thrower's to free stays alive.
    CFileException local(CFileException::none);
    // The object lives on the stack, so Delete must not free it; reading its cause afterwards
    // shows that it is still there.
    local.m_bAutoDelete = FALSE;
    local.Delete();
    EXPECT_EQ(local.m_cause, CFileException::none);
}

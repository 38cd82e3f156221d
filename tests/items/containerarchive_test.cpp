// Containers own what they hold: damaged archives that give a clip container's items, its clip
// path or a guilloche's members a second reference to an object (one read before, or the
// container itself) are refused as damaged, and whatever a failed load read is freed.
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/guilloche.h"
#include "platform/core/archive.h"
#include "tests/platform/exceptioncheck.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using testsupport::Load;
using testsupport::Store;
using testsupport::ThrowsCException;

// A line that counts its live instances, so that a test sees every object a load made freed.
class CCountedTestLine : public CLine {
    DECLARE_SERIAL(CCountedTestLine)
public:
    CCountedTestLine() : CLine(CFPoint(0, 0), CFPoint(3, 4)) { ++s_nLive; }
    CCountedTestLine(const CCountedTestLine& other) : CLine(other) { ++s_nLive; }
    ~CCountedTestLine() override { --s_nLive; }
    static int s_nLive;
};
IMPLEMENT_SERIAL(CCountedTestLine, CLine, 1)
int CCountedTestLine::s_nLive = 0;

namespace {

// One owning list of a container: how to put an object into it, and how to take that object
// out again without deleting it.
struct OwningList {
    const char* name;
    std::function<CGItem*(CGItem* pMember)> make;
    std::function<void(CGItem* pContainer)> release;
};

std::vector<OwningList> OwningLists()
{
    return {
        {"clip container's items",
         [](CGItem* pMember) {
             auto* p = new CGClipItem(new CCountedTestLine);
             p->GetItemList().AddTail(new CCountedTestLine);
             p->GetItemList().AddTail(pMember != nullptr ? pMember : p);
             return static_cast<CGItem*>(p);
         },
         [](CGItem* pContainer) { static_cast<CGClipItem*>(pContainer)->GetItemList().RemoveTail(); }},
        {"clip container's clip path",
         [](CGItem* pMember) {
             auto* p = new CGClipItem;
             p->GetItemList().AddTail(new CCountedTestLine);
             p->m_pClipPath = pMember != nullptr ? pMember : p;
             return static_cast<CGItem*>(p);
         },
         [](CGItem* pContainer) { static_cast<CGClipItem*>(pContainer)->m_pClipPath = nullptr; }},
        {"guilloche's members",
         [](CGItem* pMember) {
             auto* p = new CGuilloche;
             p->m_Members.Add(new CCountedTestLine);
             p->m_Members.Add(pMember != nullptr ? pMember : p);
             return static_cast<CGItem*>(p);
         },
         [](CGItem* pContainer) {
             CArray<CGItem*, CGItem*>& members = static_cast<CGuilloche*>(pContainer)->m_Members;
             members.RemoveAt(members.GetSize() - 1);
         }},
    };
}

} // namespace

TEST(ContainerArchiveTest, ASecondReferenceInAnOwningListIsRefusedAndEverythingReadIsFreed)
{
    for (const OwningList& list : OwningLists()) {
        for (const bool bSelf : {false, true}) {
            SCOPED_TRACE(std::string(list.name) + (bSelf ? ": the container itself" : ": an item read before"));
            // A line, then the container holding that line (or itself) once more.
            std::string damaged;
            {
                CCountedTestLine line;
                CGItem* pContainer = list.make(bSelf ? nullptr : &line);
                damaged = Store([&](CArchive& ar) { ar << &line << pContainer; });
                list.release(pContainer);
                delete pContainer;
            }
            ASSERT_EQ(CCountedTestLine::s_nLive, 0);

            CGItem* pLine = nullptr;
            CGItem* pContainer = nullptr;
            EXPECT_TRUE(ThrowsCException<CArchiveException>(
                [&] { Load(damaged, [&](CArchive& ar) { ar >> pLine >> pContainer; }); },
                CArchiveException::badIndex));
            if (pContainer != nullptr) {
                // Taken as it is: let go of the second reference before deleting.
                list.release(pContainer);
                delete pContainer;
            }
            delete pLine;
            EXPECT_EQ(CCountedTestLine::s_nLive, 0);
        }
    }
}

TEST(ContainerArchiveTest, AClipPathListCutShortFreesThePathsAlreadyRead)
{
    // The stored form ends with the clip path list: a count, then one path. Claiming two paths
    // makes the second one run into the end of the data.
    std::string damaged;
    {
        CGClipItem clip(new CCountedTestLine);
        clip.GetItemList().AddTail(new CCountedTestLine);
        CGClipItem noPath;
        noPath.GetItemList().AddTail(new CCountedTestLine);
        const std::string withoutPath = Store([&](CArchive& ar) { ar << &noPath; });
        damaged = Store([&](CArchive& ar) { ar << &clip; });
        // Both end in the clip path list; the one without a path as count 1 and a null object.
        const size_t nCountAt = withoutPath.size() - 4;
        ASSERT_EQ(testsupport::ToHex(damaged.substr(nCountAt, 2)), "0100");
        damaged[nCountAt] = '\x02';
    }
    ASSERT_EQ(CCountedTestLine::s_nLive, 0);

    CGItem* pLoaded = nullptr;
    EXPECT_TRUE(ThrowsCException<CArchiveException>(
        [&] { Load(damaged, [&](CArchive& ar) { ar >> pLoaded; }); }, CArchiveException::endOfFile));
    EXPECT_EQ(pLoaded, nullptr);
    EXPECT_EQ(CCountedTestLine::s_nLive, 0);
}

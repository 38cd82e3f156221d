// UnwrapGroup: the plainest object for a result group.
#include "Dudoviza/generators/unwrapgroup.h"
#include "Dudoviza/items/groupitem.h"
#include "tests/generators/generatorfixtures.h"

#include <gtest/gtest.h>

namespace {

// Counts its deletions, so a test sees the group go.
class UnwrapCountedGroup : public CGroupItem {
public:
    explicit UnwrapCountedGroup(int& nDeleted) : m_nDeleted(nDeleted) {}
    ~UnwrapCountedGroup() override { ++m_nDeleted; }

private:
    // Refers to a counter owned by the test, because the count is read after the group is gone;
    // the counter must outlive the group.
    int& m_nDeleted;
};

CPolyLine* UnwrapSegment()
{
    return gentest::MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}});
}

} // namespace

TEST(UnwrapGroup, EmptyGroupGoesAndGivesNull)
{
    int nDeleted = 0;
    EXPECT_EQ(UnwrapGroup(new UnwrapCountedGroup(nDeleted)), nullptr);
    EXPECT_EQ(nDeleted, 1);
    // Null in gives null out, so a caller need not check for a missing group first.
    EXPECT_EQ(UnwrapGroup(nullptr), nullptr);
}

TEST(UnwrapGroup, OneMemberIsHandedBackItselfAndTheGroupGoes)
{
    int nDeleted = 0;
    auto* pGroup = new UnwrapCountedGroup(nDeleted);
    CPolyLine* pPath = UnwrapSegment();
    pGroup->AddItem(CGExtItem(pPath));
    CGItem* pResult = UnwrapGroup(pGroup);
    EXPECT_EQ(pResult, pPath);
    EXPECT_EQ(nDeleted, 1);
    // The member has outlived its group, so it must have been taken out before the group was
    // deleted; it now belongs to the caller, which deletes it.
    delete pResult;
}

TEST(UnwrapGroup, TwoMembersKeepTheirGroup)
{
    int nDeleted = 0;
    auto* pGroup = new UnwrapCountedGroup(nDeleted);
    pGroup->AddItem(CGExtItem(UnwrapSegment()));
    pGroup->AddItem(CGExtItem(UnwrapSegment()));
    CGItem* pResult = UnwrapGroup(pGroup);
    EXPECT_EQ(pResult, pGroup);
    EXPECT_EQ(pGroup->GetCount(), 2);
    // Checked before the delete below, which itself raises the count.
    EXPECT_EQ(nDeleted, 0);
    delete pResult;
}

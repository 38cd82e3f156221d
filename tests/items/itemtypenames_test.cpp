// The display names of the item types in both languages, and the codes that have none.
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/itemtypenames.h"
#include "platform/core/stringtable.h"

#include <gtest/gtest.h>

#include <string>

TEST(ItemTypeNamesTest, EachLanguageAndTheCodesWithoutAName)
{
    const struct {
        int type;
        const char* english;
        const char* chinese;
    } names[] = {
        {ITEM_UNKNOWN, "Unknown Type", "未知类型"}, {ITEM_CIRCLE, "Circle", "圆"},
        {ITEM_SINEELLIPSE, "Sine Ellipse", "正弦绕椭圆"}, {ITEM_GUILLOCHE, "GUILLOCHE", "GUILLOCHE"},
        {ITEM_IMAGE, "Image", "图象"}, {ITEM_EPS, "", ""}, {ITEM_CLIP, "", ""}, {ITEM_CLIP + 1, "", ""},
        {-1, "", ""},
    };
    for (const auto& n : names) {
        platform::SetLanguage(platform::Language::English);
        EXPECT_EQ(std::string(GetItemTypeName(n.type)), n.english) << n.type;
        platform::SetLanguage(platform::Language::Chinese);
        EXPECT_EQ(std::string(GetItemTypeName(n.type)), n.chinese) << n.type;
    }
    // Registered, the names answer the plain string look-up that messages use.
    RegisterItemTypeNames();
    CString name;
    EXPECT_TRUE(name.LoadString(IDS_ITEMTYPE_BASE + ITEM_POLYGON));
    EXPECT_EQ(std::string(name), "多边形");
    platform::UseLocaleLanguage();
}

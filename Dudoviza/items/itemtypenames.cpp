#include "Dudoviza/items/itemtypenames.h"

#include "Dudoviza/items/gitem.h"
#include "platform/core/stringtable.h"

namespace {

using platform::StringTableEntry;

constexpr UINT TypeName(ItemType type)
{
    return IDS_ITEMTYPE_BASE + static_cast<UINT>(type);
}

// The sine ellipse, the spiral and the block have names though no item class carries their
// codes; the EPS placement and the clip container never had one.
const StringTableEntry kTypeNames[] = {
    {TypeName(ITEM_UNKNOWN), "Unknown Type", "未知类型"},
    {TypeName(ITEM_LINE), "Line", "直线"},
    {TypeName(ITEM_RECTANGLE), "Rectangle", "矩形"},
    {TypeName(ITEM_CIRCLE), "Circle", "圆"},
    {TypeName(ITEM_SINECURVE), "Sine Curve", "正弦曲线"},
    {TypeName(ITEM_SINEELLIPSE), "Sine Ellipse", "正弦绕椭圆"},
    {TypeName(ITEM_ELLIPSE), "Ellipse", "椭圆"},
    {TypeName(ITEM_POLYLINE), "Polyline", "多义线"},
    {TypeName(ITEM_POLYGON), "Polygon", "多边形"},
    {TypeName(ITEM_SPIRAL), "Spiral", "螺旋线"},
    {TypeName(ITEM_TEXT), "Text", "文字"},
    {TypeName(ITEM_GROUP), "Group", "成组"},
    {TypeName(ITEM_GUILLOCHE), nullptr, "GUILLOCHE"},
    {TypeName(ITEM_VEIN), "Vein", "脉络"},
    {TypeName(ITEM_RELIEF), "Relief", "浮雕"},
    {TypeName(ITEM_BLOCK), "Block", "块"},
    {TypeName(ITEM_GENERALCURVE), "Parametric Curve", "参数曲线"},
    {TypeName(ITEM_IMAGE), "Image", "图象"},
};

// The items' module in the string table.
constexpr char kItemsModule[] = "dudoviza_items";

HINSTANCE ItemStrings()
{
    // Registering again is harmless: the table keeps one copy per module and id.
    return platform::RegisterStringTable(kItemsModule, kTypeNames);
}

} // namespace

void RegisterItemTypeNames()
{
    ItemStrings();
}

CString GetItemTypeName(int nType)
{
    CString name;
    if (nType < ITEM_UNKNOWN || nType > ITEM_CLIP)
        return name;
    platform::LoadStringFrom(ItemStrings(), IDS_ITEMTYPE_BASE + static_cast<UINT>(nType), name);
    return name;
}

/*
 * Owns the GDI objects in one map keyed by their own addresses, which double as the handles.
 * Lookups go through that map, and a typed lookup also compares the object's type before casting.
 * Two things decide when an object dies: DeleteGdiObject, which destroys it at once or marks it,
 * and the count kept by ObjectRef, whose last release destroys a marked one. Stock objects sit in
 * the same map but are never marked or destroyed by these paths.
 */
#include "platform/gdi/objecttable.h"

#include "platform/gdi/gdiobject.h"

#include <cstring>
#include <unordered_map>

namespace platform::gdi {
namespace {

struct ObjectTable {
    std::unordered_map<GdiObject*, std::unique_ptr<GdiObject>> objects;
    // These pointers, like pDefaultBitmap, only remember objects that the map owns.
    GdiObject* stock[DEFAULT_GUI_FONT + 1] = {};
    BitmapObject* pDefaultBitmap = nullptr;
};

// Never destroyed: wrappers that outlive static destruction (a program's global CPen) may
// still ask for their handle to be deleted at exit.
ObjectTable& Table()
{
    static ObjectTable* table = new ObjectTable;
    return *table;
}

void Destroy(GdiObject* pObject)
{
    Table().objects.erase(pObject);
}

template <class T> T* FindTyped(HGDIOBJ hObject, DWORD type, DWORD type2 = 0)
{
    GdiObject* p = FindObject(hObject);
    // The cast below is unchecked, so nType must match the class the object was made as. Pens need
    // two types because one class serves both OBJ_PEN and OBJ_EXTPEN; the default 0 stands for no
    // second type.
    if (p == nullptr || (p->nType != type && p->nType != type2))
        return nullptr;
    return static_cast<T*>(p);
}

GdiObject* AddStock(std::unique_ptr<GdiObject> pObject)
{
    // The plain pointer is taken first, as the move leaves pObject empty.
    GdiObject* p = pObject.get();
    p->bStock = true;
    AddObject(std::move(pObject));
    return p;
}

GdiObject* MakeStockBrush(COLORREF color, UINT style)
{
    auto p = std::make_unique<BrushObject>();
    p->lb.lbStyle = style;
    p->lb.lbColor = color;
    return AddStock(std::move(p));
}

GdiObject* MakeStockPen(COLORREF color, DWORD style)
{
    auto p = std::make_unique<PenObject>(OBJ_PEN);
    p->dwStyle = style;
    p->bFromCreatePen = true;
    p->brush.lbColor = color;
    return AddStock(std::move(p));
}

GdiObject* MakeStockFont(LONG height, LONG weight, BYTE pitch, const char* face)
{
    auto p = std::make_unique<FontObject>();
    p->lf.lfHeight = height;
    p->lf.lfWeight = weight;
    p->lf.lfCharSet = DEFAULT_CHARSET;
    p->lf.lfPitchAndFamily = pitch;
    std::strncpy(p->lf.lfFaceName, face, LF_FACESIZE - 1);
    return AddStock(std::move(p));
}

} // namespace

GdiObject::~GdiObject()
{
    // The object's own wrapper must not try to delete the handle again.
    if (pTempWrapper) {
        // Members are destroyed after this body, so the wrapper is still there to be cleared.
        pTempWrapper->m_hObject = nullptr;
        pTempWrapper->m_hCheckedObject = nullptr;
    }
}

HGDIOBJ AddObject(std::unique_ptr<GdiObject> pObject)
{
    GdiObject* p = pObject.get();
    Table().objects.emplace(p, std::move(pObject));
    return HandleOf(p);
}

GdiObject* FindObject(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    auto& objects = Table().objects;
    // The handle is only compared as a key and not followed, so a stale one can be looked up
    // without touching freed memory. A marked object counts as gone here although it still exists
    // for whoever has it selected.
    auto it = objects.find(static_cast<GdiObject*>(hObject));
    if (it == objects.end() || it->second->bDeletePending)
        return nullptr;
    return it->second.get();
}

GdiObject* WrappedObject(const CGdiObject* pWrapper)
{
    const HGDIOBJ h = pWrapper->m_hObject;
    // The shortcut holds only while the wrapper still has the handle that was checked; one given
    // another handle is looked up again.
    if (h != nullptr && h == pWrapper->m_hCheckedObject)
        return static_cast<GdiObject*>(h);
    GdiObject* p = FindObject(h);
    // Only a wrapper the object points back to may remember the check: DeleteGdiObject clears the
    // owner's and the destructor clears the temporary one's. Any other wrapper would not hear of
    // the deletion, so it takes the full lookup each time.
    if (p != nullptr && (p->pWrapper == pWrapper || p->pTempWrapper.get() == pWrapper))
        pWrapper->m_hCheckedObject = h;
    return p;
}

PenObject* FindPen(HGDIOBJ h) { return FindTyped<PenObject>(h, OBJ_PEN, OBJ_EXTPEN); }
BrushObject* FindBrush(HGDIOBJ h) { return FindTyped<BrushObject>(h, OBJ_BRUSH); }
FontObject* FindFont(HGDIOBJ h) { return FindTyped<FontObject>(h, OBJ_FONT); }
BitmapObject* FindBitmap(HGDIOBJ h) { return FindTyped<BitmapObject>(h, OBJ_BITMAP); }
RegionObject* FindRegion(HGDIOBJ h) { return FindTyped<RegionObject>(h, OBJ_REGION); }

GdiObject* StockObject(int nIndex)
{
    if (nIndex < 0 || nIndex > DEFAULT_GUI_FONT)
        return nullptr;
    ObjectTable& table = Table();
    // A reference to the slot, so that the assignments below also store the object for the next
    // call. Indices sharing a case get equal fonts but a separate object each.
    GdiObject*& p = table.stock[nIndex];
    if (p != nullptr)
        return p;
    switch (nIndex) {
    case WHITE_BRUSH: p = MakeStockBrush(RGB(255, 255, 255), BS_SOLID); break;
    case LTGRAY_BRUSH: p = MakeStockBrush(RGB(192, 192, 192), BS_SOLID); break;
    case GRAY_BRUSH: p = MakeStockBrush(RGB(128, 128, 128), BS_SOLID); break;
    case DKGRAY_BRUSH: p = MakeStockBrush(RGB(64, 64, 64), BS_SOLID); break;
    case BLACK_BRUSH: p = MakeStockBrush(RGB(0, 0, 0), BS_SOLID); break;
    case NULL_BRUSH: p = MakeStockBrush(RGB(0, 0, 0), BS_NULL); break;
    case WHITE_PEN: p = MakeStockPen(RGB(255, 255, 255), PS_SOLID); break;
    case BLACK_PEN: p = MakeStockPen(RGB(0, 0, 0), PS_SOLID); break;
    case NULL_PEN: p = MakeStockPen(RGB(0, 0, 0), PS_NULL); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: p = MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"); break;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: p = MakeStockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"); break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: p = MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"); break;
    // An index in range but without an object leaves its slot null.
    default: return nullptr;
    }
    return p;
}

BitmapObject* DefaultBitmap()
{
    ObjectTable& table = Table();
    if (table.pDefaultBitmap == nullptr) {
        auto p = std::make_unique<BitmapObject>();
        p->image = QImage(1, 1, QImage::Format_RGB32);
        p->image.fill(0xFF000000);
        // The object reports one bit a pixel although its image is stored in 32.
        p->nBitsPixel = 1;
        table.pDefaultBitmap = p.get();
        AddStock(std::move(p));
    }
    return table.pDefaultBitmap;
}

ObjectRef::ObjectRef(GdiObject* pObject) : m_pObject(pObject)
{
    if (m_pObject != nullptr)
        ++m_pObject->nRefs;
}

ObjectRef& ObjectRef::operator=(const ObjectRef& other)
{
    // The new reference is counted before the old one is released. In a self-assignment of a
    // marked object with one reference, the count goes 1, 2, 1; the other order would reach 0 and
    // destroy the object still in use.
    if (other.m_pObject != nullptr)
        ++other.m_pObject->nRefs;
    ObjectRef old;
    // The pointer is handed over without counting, so the destructor of old gives up the reference
    // this one held, after m_pObject has been replaced.
    old.m_pObject = m_pObject;
    m_pObject = other.m_pObject;
    return *this;
}

ObjectRef::~ObjectRef()
{
    if (m_pObject == nullptr)
        return;
    // Reaching zero is not enough to free an object: one that was merely deselected stays in the
    // table for its handle to be used again.
    if (--m_pObject->nRefs == 0 && m_pObject->bDeletePending)
        Destroy(m_pObject);
}

BOOL DeleteGdiObject(HGDIOBJ hObject)
{
    // A second delete of a marked handle finds nothing and returns FALSE.
    GdiObject* p = FindObject(hObject);
    if (p == nullptr)
        return FALSE;
    if (p->bStock)
        return TRUE;
    // The owner is cut off before the count is looked at, so it loses the handle even when the
    // object lives on. For a pen selected in a context and in one saved state, nRefs is 2: the pen
    // is marked here and destroyed by the second release.
    if (p->pWrapper != nullptr) {
        p->pWrapper->m_hObject = nullptr;
        p->pWrapper->m_hCheckedObject = nullptr;
        p->pWrapper = nullptr;
    }
    // Still selected somewhere: the handle dies now, the object when it is deselected.
    if (p->nRefs > 0) {
        p->bDeletePending = true;
        return TRUE;
    }
    Destroy(p);
    return TRUE;
}

} // namespace platform::gdi


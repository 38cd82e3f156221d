// Internal to platform/gdi: the GDI objects behind the handles, and the table of live ones.
//
// A handle is the address of one of these objects. The table knows every live object, so a
// handle is checked before it is used. A device context holds a reference on each object it
// has selected (its saved states too); deleting an object that is still selected only marks
// it, and the last reference frees it. Stock objects live as long as the process.
//
// Everything here runs on the user-interface thread.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "platform/gdi/gdiobject.h"

#include <QFont>
#include <QImage>
#include <QRegion>

#include <memory>
#include <vector>

namespace platform::gdi {

class DeviceContext;

struct GdiObject {
    explicit GdiObject(DWORD type) : nType(type) {}
    virtual ~GdiObject();
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    const DWORD nType; // OBJ_PEN, OBJ_EXTPEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION
    bool bStock = false;
    bool bDeletePending = false;
    int nRefs = 0;
    // The wrapper that owns the handle (a program's CPen and the like), told when the handle
    // dies; FromHandle hands out a wrapper of the object's own when there is none.
    CGdiObject* pWrapper = nullptr;
    std::unique_ptr<CGdiObject> pTempWrapper;
};

struct PenObject : GdiObject {
    explicit PenObject(DWORD type) : GdiObject(type) {}
    DWORD dwStyle = PS_SOLID;  // line style, end cap and join bits
    bool bGeometric = false;   // width in logical units, scaled by the mapping
    bool bFromCreatePen = false; // CreatePen: a one-pixel result draws like a cosmetic pen
    int nWidth = 0;            // logical units; cosmetic pens are one pixel
    LOGBRUSH brush;            // colour, or the hatch of a geometric pen
    std::vector<DWORD> userStyle; // PS_USERSTYLE lengths, logical units for geometric pens
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(OBJ_BRUSH) {}
    LOGBRUSH lb;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(OBJ_FONT) {}
    LOGFONT lf;
    // The Qt font lf last became and the device scales it became it at: a ruler's labels or a
    // list's lines are drawn one call each in the same font, and realizing it measures it.
    QFont realized;
    double realizedScaleX = 0.0;
    double realizedScaleY = 0.0;
    bool bRealized = false;
};

// Pixels are kept as Format_RGB32 whatever the bit depth asked for: a one-bit bitmap holds
// only black and white, and drawing on it maps colours to those two.
struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(OBJ_BITMAP) {}
    QImage image;
    int nBitsPixel = 32;
    DeviceContext* pSelectedInto = nullptr; // a bitmap is in at most one memory DC
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(OBJ_REGION) {}
    QRegion region;
};

// Enters a new object into the table and returns its handle.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> pObject);
// The live object of a handle, or null for an unknown, deleted or differently typed handle.
GdiObject* FindObject(HGDIOBJ hObject);
// The live object of a wrapper's handle, as FindObject finds it: a wrapper that owns its
// handle (and is told when it dies) is looked up once, as a picture selects the same pens and
// brushes for item after item.
GdiObject* WrappedObject(const CGdiObject* pWrapper);
PenObject* FindPen(HGDIOBJ hObject);
BrushObject* FindBrush(HGDIOBJ hObject);
FontObject* FindFont(HGDIOBJ hObject);
BitmapObject* FindBitmap(HGDIOBJ hObject);
RegionObject* FindRegion(HGDIOBJ hObject);
inline HGDIOBJ HandleOf(GdiObject* pObject) { return static_cast<void*>(pObject); }
// The stock object of an index, made on first use; null for an index without one.
GdiObject* StockObject(int nIndex);
// DeleteObject: a stock object is let go, an object still selected dies when deselected.
BOOL DeleteGdiObject(HGDIOBJ hObject);
// The one-pixel monochrome bitmap that a new memory DC holds.
BitmapObject* DefaultBitmap();

// A counted reference, held by a device context for each object it has selected.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GdiObject* pObject);
    ObjectRef(const ObjectRef& other) : ObjectRef(other.m_pObject) {}
    ObjectRef& operator=(const ObjectRef& other);
    ~ObjectRef();
    GdiObject* get() const { return m_pObject; }
    template <class T> T* as() const { return static_cast<T*>(m_pObject); }

private:
    GdiObject* m_pObject = nullptr;
};

} // namespace platform::gdi

// CGdiObject: the wrapper of one GDI handle, base of CPen, CBrush, CFont, CBitmap and CRgn.
//
// A wrapper owns the handle it created or attached and deletes it when destroyed. It does
// not derive from CObject: no caller asks a GDI object for its run-time class or stores one.
// FromHandle returns the wrapper that owns a handle, or a wrapper kept by the object itself
// (for stock objects and handles nobody wraps), valid as long as the handle lives.
#pragma once

#include "platform/gdi/gdidefs.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    // Internal to platform/gdi: m_hObject when it is known to be live without looking it up
    // (this wrapper owns it, and is told when it dies); else null.
    mutable HGDIOBJ m_hCheckedObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    // FALSE when the wrapper already holds a handle or the handle is not a live object.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes the handle (a stock object is only let go); FALSE when there is none.
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    // Copies the object's description (LOGPEN, LOGBRUSH, LOGFONT, BITMAP) into the buffer;
    // returns the bytes copied, 0 on failure.
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
};

HGDIOBJ GetStockObject(int nIndex);
// Deleting a stock object does nothing and succeeds; an object still selected into a device
// context dies when it is deselected.
BOOL DeleteObject(HGDIOBJ hObject);
DWORD GetObjectType(HGDIOBJ hObject);
int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject);

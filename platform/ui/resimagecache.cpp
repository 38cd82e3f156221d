/*
 * Looks up a bitmap by the definition's address, size, background and greyed flag, renders it on a
 * miss or when the definition there has changed, and deletes each bitmap the map gives up.
 */
#include "platform/ui/resimagecache.h"

#include "platform/gdi/gdiobject.h"

namespace {

// The same image in every form a render reads.
bool SameDefinition(const RESIMAGEDEF& a, const RESIMAGEDEF& b)
{
    // Rows, colours and PNG bytes are compared by pointer, not by content: new data written behind
    // the same pointers still counts as the same definition.
    return a.cx == b.cx && a.cy == b.cy && a.ppRows == b.ppRows && a.pszKeys == b.pszKeys && a.pColors == b.pColors &&
           a.pPng == b.pPng && a.nPngBytes == b.nPngBytes && a.pfnPaint == b.pfnPaint;
}

} // namespace

namespace platform::ui {

CResourceImageCache::~CResourceImageCache()
{
    RemoveAll();
}

HBITMAP CResourceImageCache::Render(const RESIMAGEDEF& image, int cx, int cy, COLORREF crBack, BOOL bDisabled)
{
    const Key key{reinterpret_cast<std::uintptr_t>(&image), cx, cy, crBack, bDisabled != FALSE};
    auto it = m_images.find(key);
    if (it != m_images.end() && SameDefinition(it->second.definition, image))
        return it->second.hBitmap;
    const HBITMAP hBitmap = RenderResourceImage(image, cx, cy, crBack, bDisabled);
    if (it == m_images.end()) {
        // A null result is stored too, so an unusable definition is not tried again on each
        // repaint.
        m_images.emplace(key, Rendered{image, hBitmap});
        return hBitmap;
    }
    // Another definition where a former one lay: its render goes.
    if (it->second.hBitmap != nullptr)
        ::DeleteObject(it->second.hBitmap);
    it->second = Rendered{image, hBitmap};
    return hBitmap;
}

void CResourceImageCache::RemoveAll()
{
    for (const auto& [key, rendered] : m_images) {
        if (rendered.hBitmap != nullptr)
            ::DeleteObject(rendered.hBitmap);
    }
    m_images.clear();
}

} // namespace platform::ui

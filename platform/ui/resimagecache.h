// CResourceImageCache: bitmaps rendered from image definitions (bitmapresource.h), kept for
// reuse. A tool bar repaints its buttons whenever an idle pass changes their states; drawing
// each image from its definition again (a paint function run, a PNG decoded, scaled, greyed)
// would cost more than the command that changed them. Each (definition, size, background,
// greyed) is rendered once, on first use, and the same bitmap is served after that.
//
// The system colours the renders read are fixed (syscolor.h), so they are no part of the key.
// A definition is known by its contents, not only by where it lies: a definition made anew at
// the address of one gone is rendered anew. The owner drops the bitmaps when the images it
// draws or their size change (RemoveAll).
#pragma once

#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/bitmapresource.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace platform::ui {

class CResourceImageCache {
public:
    CResourceImageCache() = default;
    ~CResourceImageCache();
    CResourceImageCache(const CResourceImageCache&) = delete;
    CResourceImageCache& operator=(const CResourceImageCache&) = delete;

    // What RenderResourceImage(image, cx, cy, crBack, bDisabled) gives, rendered on the first
    // call; the bitmap stays the cache's (never to be deleted by the caller) until RemoveAll.
    // Null when the definition is unusable.
    HBITMAP Render(const RESIMAGEDEF& image, int cx, int cy, COLORREF crBack, BOOL bDisabled);
    // Deletes every bitmap rendered so far.
    void RemoveAll();
    // The renders kept.
    size_t GetCount() const { return m_images.size(); }

private:
    struct Key {
        std::uintptr_t nDefinition = 0;
        int cx = 0;
        int cy = 0;
        COLORREF crBack = 0;
        bool bDisabled = false;
        auto operator<=>(const Key&) const = default;
    };
    struct Rendered {
        RESIMAGEDEF definition;
        HBITMAP hBitmap = nullptr;
    };
    std::map<Key, Rendered> m_images;
};

} // namespace platform::ui

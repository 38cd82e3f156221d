// Bitmaps by resource id, drawn anew: each module registers its images at start-up as rows
// of palette characters, PNG bytes, or a function that paints them through a DC; LoadBitmap
// makes a bitmap of the registered size. Tool bars take their button images from the same
// kind of definition (toolbar.h).
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/windefs.h"

#include <cstddef>

class CDC;

// A palette colour that leaves the pixel transparent (drawn in the button face colour).
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// One image in one of three forms, tried in this order.
struct RESIMAGEDEF {
    int cx = 0;
    int cy = 0;
    // cy rows of cx characters; each character is a key of pszKeys, with the colour at the
    // same index of pColors.
    const char* const* ppRows = nullptr;
    const char* pszKeys = nullptr;
    const COLORREF* pColors = nullptr;
    // An encoded PNG image, scaled to cx × cy when its size differs.
    const unsigned char* pPng = nullptr;
    size_t nPngBytes = 0;
    // Paints the image into rect (0, 0, cx, cy) on a DC whose background is the button face.
    void (*pfnPaint)(CDC* pDC, const RECT& rect) = nullptr;
};

// CreateMappedBitmap's colour pairs.
struct COLORMAP {
    COLORREF from = 0;
    COLORREF to = 0;
};
using LPCOLORMAP = COLORMAP*;

namespace platform::ui {
// FALSE for a definition none of whose forms is usable (rows of the wrong size or with a
// character that is no key, PNG bytes that do not decode). Replaces an image of the same id.
BOOL RegisterBitmapResource(UINT nID, const RESIMAGEDEF& image);
// A new bitmap (32-bit) of the registered image at cx × cy (its own size when 0), the
// transparent pixels in crTransparent; null when the id has no image.
HBITMAP RenderBitmapResource(UINT nID, int cx = 0, int cy = 0, COLORREF crTransparent = CLR_NONE);
// Draws an image definition at rect on pDC (transparent pixels left alone). FALSE when unusable.
BOOL DrawResourceImage(CDC* pDC, const RESIMAGEDEF& image, const RECT& rect);
// A new bitmap (32-bit) of an image definition at cx × cy over crBack; bDisabled draws it as a
// disabled button shows it (its shape embossed in the 3D highlight and shadow colours). Null
// when the definition is unusable.
HBITMAP RenderResourceImage(const RESIMAGEDEF& image, int cx, int cy, COLORREF crBack, BOOL bDisabled = FALSE);
BOOL IsUsableImage(const RESIMAGEDEF& image);
} // namespace platform::ui

// A new bitmap of the registered image (transparent pixels in the button face colour); the
// caller deletes it. Null when there is none.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName);
// As LoadBitmap, with every colour of lpColorMap's "from" replaced by its "to".
HBITMAP CreateMappedBitmap(HINSTANCE hInstance, INT_PTR idBitmap, UINT wFlags, LPCOLORMAP lpColorMap, int iNumMaps);

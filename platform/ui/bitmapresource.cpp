#include "platform/ui/bitmapresource.h"

namespace platform::ui {
BOOL RegisterBitmapResource(UINT, const RESIMAGEDEF&) { return FALSE; }
HBITMAP RenderBitmapResource(UINT, int, int, COLORREF) { return nullptr; }
BOOL DrawResourceImage(CDC*, const RESIMAGEDEF&, const RECT&) { return FALSE; }
BOOL IsUsableImage(const RESIMAGEDEF&) { return FALSE; }
} // namespace platform::ui

HBITMAP LoadBitmap(HINSTANCE, LPCTSTR) { return nullptr; }
HBITMAP CreateMappedBitmap(HINSTANCE, INT_PTR, UINT, LPCOLORMAP, int) { return nullptr; }

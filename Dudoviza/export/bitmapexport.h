// The BMP file of the Export command: written under a temporary name in the chosen file's
// folder and renamed over the chosen name only when complete, so that a failed export never
// destroys a file that had that name.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

class CAllLayer;
class CBitmapFileWriter;

// The selected items of pAll inside rcArea (points) as a 24-bit BMP at nResolution dots per
// inch on crBackground. FALSE when the file could not be made or written (with a message);
// the chosen name then holds what it held before. The picture is made in what pWriter keeps
// from one picture to the next, or afresh without one.
BOOL ExportBitmapFile(LPCTSTR lpszPath, UINT nResolution, const CFRect& rcArea, CAllLayer* pAll,
                      COLORREF crBackground, CBitmapFileWriter* pWriter = nullptr);

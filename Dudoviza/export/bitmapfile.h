// BMP pictures of a document area: the Export command's bitmap file type. The picture is
// drawn by the items' own screen drawing code, band by band and strip by strip, so that a
// picture of any size is made with a bounded amount of memory.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

class CAllLayer;
class CFile;

// Writes the selected items of the drawing pAll inside *pArea (points) as a 24-bit BMP at
// nResolution dots per inch on a background of *pBackground into pFile, open for writing and
// created by the caller. FALSE when nothing useful was written (the caller then removes the
// file): not enough disk space, no memory for the band buffer, or a picture that has no
// pixels or is too large for the format. A failing write passes the file's exception on.
// *pArea is left holding the rectangle of the last strip drawn.
BOOL WriteBitmapFile(UINT nResolution, CFRect* pArea, CAllLayer* pAll, CFile* pFile, COLORREF* pBackground);

// TRUE when the file system that holds lpszPath has more than nBytes free, or when that
// cannot be found out; otherwise says "磁盘空间不够!" and gives FALSE.
BOOL CheckDiskSpace(LPCTSTR lpszPath, ULONGLONG nBytes);

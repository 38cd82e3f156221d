// Picture file helpers of the library general: the format code of a picture file, which the
// picture readers (outside/picfile) are chosen by, and the row size of a picture's rows.
#pragma once

#include "platform/core/types.h"

// Format codes of picture files; 0 when a file is none of them.
constexpr int IMAGE_FORMAT_NONE = 0;
constexpr int IMAGE_FORMAT_BMP = 1;
constexpr int IMAGE_FORMAT_JPEG = 4;
constexpr int IMAGE_FORMAT_TARGA = 11;
constexpr int IMAGE_FORMAT_TIFF = 12;
constexpr int IMAGE_FORMAT_AWD = 13;

// The format code of the picture file lpszPath: by its first bytes when they name a format
// (a file may carry the wrong extension), else by its extension without regard to case
// (".awd" and ".tga" have no signature of their own, and a file not made yet has no bytes).
int IGetFileFormat(LPCTSTR lpszPath);
// The format code an extension names ("tif", "TIFF", "jpg", ...), without its dot.
int ImageFormatFromExtension(LPCTSTR lpszExtension);

// Bytes of a row of nBits bits, padded to a multiple of four bytes, as bitmaps keep their
// rows: (nBits + 31) / 32 * 4. 0 for a count below 1.
DWORD AlignRowBytes(long long nBits);

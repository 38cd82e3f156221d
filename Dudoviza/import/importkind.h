// Which way the Import command brings a file in, by its name's extension.
#pragma once

#include "platform/core/cstring.h"

enum class ImportKind {
    kNone,       // not imported (no extension, another one, or a row that imports nothing)
    kRaster,     // a linked picture; the format code says which reader
    kEps,        // placed as an EPS object or converted, as the user chose
    kPostScript, // converted into drawing objects
    kText,       // one text object
};

// Only the characters after the last dot of the name's last five count ("ps" being the one
// two-letter case, "tiff" and "jpeg" the four-letter ones). Compared without regard to case;
// the path is never changed. *pnFormat (when given) receives the picture format code of a raster kind.
ImportKind GetImportKind(const CString& strPath, int* pnFormat = nullptr);

// The bounding box of an EPS file: the "%%BoundingBox:" comment of its PostScript (the
// PostScript section of a DOS EPS binary). A comment "(atend)" is looked for again in the
// trailer. The numbers may be fractions.
#pragma once

#include "platform/core/types.h"

class CFile;

// Fills llx, lly, urx, ury from the open file (read from its start); FALSE when the file has
// no usable box.
BOOL ReadEpsBoundingBox(CFile* pFile, float box[4]);

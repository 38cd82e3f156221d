// The picture record of the PostScript import file as a linked picture.
#pragma once

#include "platform/core/types.h"

class CGItem;

// The linked picture a picture record (kImportPictureSize bytes) names, placed where the
// record says; null when the record gives no picture size.
CGItem* BuildImportedPicture(const BYTE* pRecord);

#include "outside/picfile/epsbbox.h"

BOOL ReadEpsBoundingBox(CFile* /*pFile*/, float box[4])
{
    for (int i = 0; i < 4; ++i)
        box[i] = 0.0f;
    return FALSE;
}

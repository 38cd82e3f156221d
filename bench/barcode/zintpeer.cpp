/*
 * Encodes one string with libzint in memory and returns how many rectangles its vector form holds.
 */
#include "bench/barcode/zintpeer.h"

#include <zint.h>

namespace zintpeer {

int EncodeVector(int nSymbology, bool bReadable, const std::string& data)
{
    zint_symbol* pSymbol = ZBarcode_Create();
    pSymbol->symbology = nSymbology;
    pSymbol->show_hrt = bReadable ? 1 : 0;
    ZBarcode_Encode_and_Buffer_Vector(pSymbol, reinterpret_cast<const unsigned char*>(data.data()),
                                      static_cast<int>(data.size()), 0);
    int nRects = 0;
    // A symbol left without a vector counts as 0 rectangles.
    if (pSymbol->vector != nullptr)
        for (const zint_vector_rect* p = pSymbol->vector->rectangles; p != nullptr; p = p->next)
            ++nRects;
    // Frees the rectangles too, so they are counted first.
    ZBarcode_Delete(pSymbol);
    return nRects;
}

} // namespace zintpeer

#include "Dudoviza/import/importedpicture.h"

#include "Dudoviza/import/importedpostscript.h"
#include "Dudoviza/import/importfileformat.h"
#include "Dudoviza/linked/gimageitem.h"
#include "outside/general/messages.h"

#include <new>

#include <cstring>

namespace {

double RecordDouble(const BYTE* pRecord, size_t nOffset)
{
    double d;
    std::memcpy(&d, pRecord + nOffset, sizeof d);
    return d;
}

int RecordInt(const BYTE* pRecord, size_t nOffset)
{
    std::int32_t n;
    std::memcpy(&n, pRecord + nOffset, sizeof n);
    return n;
}

CFPoint RecordPoint(const BYTE* pRecord, size_t nOffset)
{
    return CFPoint(RecordDouble(pRecord, nOffset), RecordDouble(pRecord, nOffset + sizeof(double)));
}

bool HasPictureSize(const BYTE* pRecord)
{
    return RecordInt(pRecord, kImportPictureWidth) > 0 && RecordInt(pRecord, kImportPictureHeight) > 0;
}

} // namespace

// The record gives the picture's corners R0, R1, R3, R2 in the drawing and the image matrix
// m1 ... m6 of the PostScript that drew it. The corners are taken into the picture's own
// frame by the matrix's inverse scaled to the picture's size, and then moved so that the
// point the matrix's translation names lands on R0.
ImportedPicturePlace PlaceImportedPicture(const BYTE* pRecord)
{
    const double w = RecordInt(pRecord, kImportPictureWidth);
    const double h = RecordInt(pRecord, kImportPictureHeight);
    double m[6];
    for (int i = 0; i < 6; ++i)
        m[i] = RecordDouble(pRecord, kImportPictureMatrix + i * sizeof(double));
    const CFPoint r0 = RecordPoint(pRecord, kImportPictureR0);
    const CFPoint r1 = RecordPoint(pRecord, kImportPictureR1);
    const CFPoint r3 = RecordPoint(pRecord, kImportPictureR3);
    const CFPoint r2 = RecordPoint(pRecord, kImportPictureR2);

    CFMatrix matrix(m[0], -m[2], 0, -m[1], m[3], 0);
    CFMatrix inverse; // the identity when the matrix has none
    matrix.GetInverse(inverse);
    inverse.Scale(w, h);

    const double fx = m[4] / w;
    const double fy = m[5] / h;
    const CFPoint e((1 - fy) * ((1 - fx) * r0.x + fx * r1.x) + fy * ((1 - fx) * r3.x + fx * r2.x),
                    (1 - fy) * ((1 - fx) * r0.y + fx * r1.y) + fy * ((1 - fx) * r3.y + fx * r2.y));
    ImportedPicturePlace place;
    place.corner[0] = inverse.TransformPoint(r0);
    place.corner[1] = inverse.TransformPoint(r1);
    place.corner[2] = inverse.TransformPoint(r2);
    place.corner[3] = inverse.TransformPoint(r3);
    const CFPoint me = inverse.TransformPoint(e);
    place.offset = CFPoint(r0.x - me.x, r0.y - me.y);
    return place;
}

CGItem* BuildImportedPicture(const BYTE* pRecord)
{
    // A width or height of 0 would divide by zero in the placement, and a path without its
    // zero byte is damaged: such a record is no picture.
    const char* pPath = reinterpret_cast<const char*>(pRecord + kImportPicturePath);
    const size_t nRoom = kImportPicturePathEnd - kImportPicturePath;
    if (!HasPictureSize(pRecord) || std::memchr(pPath, '\0', nRoom) == nullptr)
        return nullptr;
    CGImageItem* pItem = new (std::nothrow) CGImageItem;
    if (!pItem) {
        GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
        return nullptr;
    }
    const ImportedPicturePlace place = PlaceImportedPicture(pRecord);
    // The path's bytes are the file system's: taken as they are.
    pItem->SetFileName(CString(pPath));
    pItem->SetCorners(place.corner[0], place.corner[1], place.corner[2], place.corner[3]);
    pItem->Offset(place.offset.x, place.offset.y);
    // A picture whose file cannot be read stays, without pixels.
    pItem->LoadPixels(kImageKeepPlace, kImageDisplaySize);
    return pItem;
}

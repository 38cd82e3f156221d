#include "Dudoviza/import/importedpostscript.h"

#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/import/importedcolour.h"
#include "Dudoviza/import/importedpicture.h"
#include "Dudoviza/import/importfileformat.h"
#include "Dudoviza/text/textitem.h"
#include "outside/general/messages.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Line caps and joins run 0-2; anything else is taken as 0.
constexpr int kMaxCapOrJoin = 2;
// Text bytes are read in pieces of this size, so that a length the file cannot hold costs no
// more memory than the bytes that are there.
constexpr int kTextChunk = 64 * 1024;

int ReadInt(CArchive& ar)
{
    int n = 0;
    ar >> n;
    return n;
}

float ReadFloat(CArchive& ar)
{
    float f = 0;
    ar >> f;
    return f;
}

bool IsHeader(CArchive& ar)
{
    char header[kImportHeaderSize] = {};
    if (ar.Read(header, kImportHeaderSize) != kImportHeaderSize)
        return false;
    return std::memcmp(header, kImportFileMagic, sizeof kImportFileMagic) == 0;
}

// Appends one element by the file's rules: a move replaces a move that ends the list; any
// other element needs a list that starts with a move and does not end with a close.
void AddElement(CPLPointList& list, int nOp, const CFPoint& pt, const CFPoint* pControls)
{
    if (nOp == kImportOpMove) {
        if (!list.IsEmpty() && list.GetTail().type == PL_MOVETO)
            list.RemoveTail();
        list.AddTail(CPLPoint(pt, PL_MOVETO));
        return;
    }
    if (list.IsEmpty() || list.GetHead().type != PL_MOVETO || list.GetTail().type == PL_CLOSEFIGURE)
        return;
    if (nOp == kImportOpLine) {
        list.AddTail(CPLPoint(pt, PL_LINETO));
    } else if (nOp == kImportOpClose) {
        list.AddTail(CPLPoint(pt, PL_CLOSEFIGURE));
    } else if (nOp == kImportOpCurve) {
        list.AddTail(CPLPoint(pControls[0], PL_BEZIERTO));
        list.AddTail(CPLPoint(pControls[1], PL_BEZIERTO));
        list.AddTail(CPLPoint(pt, PL_BEZIERTO));
    }
}

CFPoint ReadFilePoint(CArchive& ar)
{
    int x = ReadInt(ar);
    int y = ReadInt(ar);
    return CFPoint(x / kImportUnitsPerPoint, y / kImportUnitsPerPoint);
}

// A point list into pList, or read past when pList is null. The count comes from the file, so
// nothing is reserved by it: a count beyond the data ends in the archive's end-of-file error.
void ReadPointList(CArchive& ar, CPLPointList* pList)
{
    if (ReadInt(ar) == 0)
        return;
    ReadInt(ar); // not used
    const int n = ReadInt(ar);
    for (int i = 0; i < n; ++i) {
        const int nOp = ReadInt(ar);
        ReadInt(ar); // not used
        CFPoint pt = ReadFilePoint(ar);
        CFPoint controls[2];
        if (nOp == kImportOpCurve) {
            controls[0] = ReadFilePoint(ar);
            controls[1] = ReadFilePoint(ar);
        }
        if (pList)
            AddElement(*pList, nOp, pt, controls);
    }
}

void ReadStrokeAttributes(CArchive& ar, CPolyLine& line)
{
    ImportedColour colour = ReadImportedColour(ar);
    CLineCharacter& lc = line.m_LineCharacter;
    SetImportedColour(lc.m_Color, colour);
    lc.m_dWidth = 2.0 * ReadFloat(ar);
    const int nCap = ReadInt(ar);
    const int nJoin = ReadInt(ar);
    lc.m_nCap = nCap < 0 || nCap > kMaxCapOrJoin ? 0 : nCap;
    lc.m_nJoin = nJoin < 0 || nJoin > kMaxCapOrJoin ? 0 : nJoin;
    lc.m_dMiterLimit = ReadFloat(ar);
}

void ReadFillAttributes(CArchive& ar, CPolyLine& line)
{
    const int nRule = ReadInt(ar);
    line.m_FillStruct.m_nKind = nRule == kImportRuleWinding ? FILL_WINDING : nRule == kImportRuleEvenOdd ? FILL_EVENODD : FILL_NONE;
    SetImportedColour(line.m_FillStruct.m_Color, ReadImportedColour(ar));
}

// A stroked or filled path; the body is read even when no object can be had, so that the
// records after it still read. The path is owned here until the group takes it: a record cut
// short anywhere (its attributes too) throws past it.
void ReadPathRecord(CArchive& ar, int nKind, CGroupItem& group)
{
    std::unique_ptr<CPolyLine> pLine(new (std::nothrow) CPolyLine);
    CPolyLine discard;
    if (!pLine)
        GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
    CPolyLine& target = pLine ? *pLine : discard;
    if (nKind == kImportRecordStroke)
        ReadStrokeAttributes(ar, target);
    else
        ReadFillAttributes(ar, target);
    ReadPointList(ar, &target.m_PointList);
    ReadPointList(ar, nullptr);
    if (!pLine || pLine->m_PointList.GetCount() < 2)
        return;
    group.AddItem(CGExtItem(pLine.release()));
}

std::string ReadBytes(CArchive& ar)
{
    const int n = ReadInt(ar);
    std::string bytes;
    for (int done = 0; done < n;) {
        const int chunk = std::min(kTextChunk, n - done);
        bytes.resize(done + chunk);
        ar.EnsureRead(bytes.data() + done, chunk);
        done += chunk;
    }
    return bytes;
}

CFMatrix ReadFloatMatrix(CArchive& ar)
{
    float v[6];
    for (float& f : v)
        f = ReadFloat(ar);
    return CFMatrix(v[0], v[1], v[2], v[3], v[4], v[5]);
}

void ReadTextRecord(CArchive& ar, CGroupItem& group, const CString& strFallbackFont)
{
    ImportedText text;
    text.colour = ReadImportedColour(ar);
    text.fontMatrix = ReadFloatMatrix(ar);
    text.strFontName = ReadBytes(ar);
    text.textMatrix = ReadFloatMatrix(ar);
    text.strText = ReadBytes(ar);
    text.nX = ReadInt(ar);
    text.nY = ReadInt(ar);
    if (CTextItem* pItem = BuildImportedText(text, strFallbackFont))
        group.AddItem(CGExtItem(pItem));
}

void ReadPictureRecord(CArchive& ar, CGroupItem& group)
{
    BYTE record[kImportPictureSize];
    ar.EnsureRead(record, sizeof record);
    if (CGItem* pItem = BuildImportedPicture(record))
        group.AddItem(CGExtItem(pItem));
}

void ReadRecord(CArchive& ar, int nKind, CGroupItem& group, const CString& strFallbackFont)
{
    switch (nKind) {
    case kImportRecordStroke:
    case kImportRecordFill:
        ReadPathRecord(ar, nKind, group);
        break;
    case kImportRecordText:
        ReadTextRecord(ar, group, strFallbackFont);
        break;
    case kImportRecordPicture:
        ReadPictureRecord(ar, group);
        break;
    default:
        break; // a kind without a body: the next kind follows at once
    }
}

} // namespace

CGItem* ReadImportedPostScript(CArchive& ar, const CString& strFallbackFont)
{
    ASSERT(ar.IsLoading());
    if (!IsHeader(ar))
        return nullptr;
    int nKind = ReadInt(ar);
    CGroupItem* pGroup = new (std::nothrow) CGroupItem;
    if (!pGroup) {
        GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
        return nullptr;
    }
    try {
        while (nKind != kImportRecordEnd) {
            ReadRecord(ar, nKind, *pGroup, strFallbackFont);
            nKind = ReadInt(ar);
        }
    } catch (...) {
        delete pGroup;
        throw;
    }
    CGItem* pResult = nullptr;
    pGroup->Simplify(&pResult, 0);
    if (pResult)
        pResult->InvalidateBounds();
    return pResult;
}

/*
 * Turns a DOS EPS file into a picture by lifting its TIFF section into memory and handing header,
 * pixel and channel reading to an inner TIFF reader. The clipping paths take a second route: the
 * TIFF's image resources are copied, walked block by block, and each subpath becomes one
 * self-contained binary record. OpenFile comes first, then ReadHeader, whose width and height
 * scale the path points. ReadClipInfo must run before ReadClipPaths, which works on the copy it
 * leaves.
 */
#include "outside/picfile/epspreview.h"

#include "outside/picfile/tiffio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kPSOffsetAt = 4;
constexpr uint32_t kTiffOffsetAt = 20;
// Image resources: "8BIM", a 16-bit id, a padded Pascal name, a 32-bit size, padded data.
constexpr BYTE kResourceSignature[4] = {'8', 'B', 'I', 'M'};
constexpr int kFirstPathResource = 2000;
constexpr int kLastPathResource = 2997;
// Path data: records of 26 bytes, a 16-bit selector first.
constexpr size_t kPathRecordSize = 26;
constexpr int kClosedLength = 0;
constexpr int kClosedKnotLinked = 1;
constexpr int kClosedKnotUnlinked = 2;
constexpr int kOpenLength = 3;
constexpr int kOpenKnotLinked = 4;
constexpr int kOpenKnotUnlinked = 5;
// Path coordinates are signed 8.24 fractions of the picture's height and width.
constexpr double kPathFixedOne = 16777216.0;

uint32_t LE32(const BYTE* p)
{
    // Each byte is widened before its shift: a byte of 128 or more shifted by 24 as an int would
    // run into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t BE32(const BYTE* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Gives 0 to 65535, never a negative number, so ids and selectors compare directly with the
// constants above. Image resources are big-endian, unlike the little-endian DOS header.
int BE16(const BYTE* p)
{
    return p[0] << 8 | p[1];
}

bool SectionWithin(uint32_t nOffset, uint32_t nLength, uint64_t nFileSize)
{
    // Added in 64 bits: in 32 bits offset 0xFFFFFFFF with length 2 would wrap to 1 and pass. An
    // absent section, offset 0 and length 0, passes too.
    return uint64_t(nOffset) + uint64_t(nLength) <= nFileSize;
}

struct PathPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PathPoint&) const = default;
};

struct Knot {
    PathPoint preceding;
    PathPoint anchor;
    PathPoint leaving;
};

PathPoint ReadPathPoint(const BYTE* p, int nWidth, int nHeight)
{
    // The vertical coordinate is stored first. The cast to a signed number keeps points outside
    // the picture: 0x00800000 gives 0.5, which is 100 on a width of 200, and 0xFF800000 gives
    // -0.5.
    const double fy = int32_t(BE32(p)) / kPathFixedOne, fx = int32_t(BE32(p + 4)) / kPathFixedOne;
    return PathPoint{fx * nWidth, fy * nHeight};
}

void PutEntry(std::vector<BYTE>& record, const PathPoint& c1, const PathPoint& c2, const PathPoint& a, int16_t nKind)
{
    // Six doubles fill bytes 0 to 47 and the kind bytes 48 and 49; the zeroed array leaves the
    // last six bytes defined.
    BYTE entry[kClipEntrySize] = {};
    const double v[6] = {c1.x, c1.y, c2.x, c2.y, a.x, a.y};
    std::memcpy(entry, v, sizeof v);
    std::memcpy(entry + kClipEntryKindOffset, &nKind, sizeof nKind);
    record.insert(record.end(), entry, entry + kClipEntrySize);
}

// One subpath as a clip record: a start at the first anchor, then a segment to each later
// anchor and one back to the first. A clip is filled, so an open subpath closes as a fill
// closes it.
std::vector<BYTE> MakeClipRecord(const std::vector<Knot>& knots)
{
    // Room for the count, filled in once the entries are there. The entries therefore begin at
    // byte 4, where doubles may be misaligned, so they are copied with memcpy. The caller must
    // pass at least one knot.
    std::vector<BYTE> record(sizeof(int32_t));
    PutEntry(record, knots[0].anchor, knots[0].anchor, knots[0].anchor, kClipKindLine);
    // Runs one past the last knot, where the remainder brings the index back to 0 for the closing
    // segment. Four knots give a start and four segments: 5 entries, 4 + 5 * 56 = 284 bytes.
    for (size_t i = 1; i <= knots.size(); ++i) {
        const Knot& from = knots[i - 1];
        const Knot& to = knots[i % knots.size()];
        // A segment is straight when both its control points sit on their anchors. Exact
        // comparison works here because equal file bytes give equal doubles.
        const bool bLine = from.leaving == from.anchor && to.preceding == to.anchor;
        PutEntry(record, from.leaving, to.preceding, to.anchor, bLine ? kClipKindLine : kClipKindCurve);
    }
    const int32_t nEntries = int32_t((record.size() - sizeof(int32_t)) / kClipEntrySize);
    std::memcpy(record.data(), &nEntries, sizeof nEntries);
    return record;
}

// The subpaths of one path resource.
void ReadPathResource(const BYTE* p, size_t nSize, int nWidth, int nHeight, std::vector<std::vector<BYTE>>& out)
{
    // Knots gather here until the next length record or the end of the data turns them into a
    // record. A tail shorter than 26 bytes is ignored.
    std::vector<Knot> knots;
    size_t nKnotsLeft = 0;
    for (size_t at = 0; at + kPathRecordSize <= nSize; at += kPathRecordSize) {
        const BYTE* r = p + at;
        const int nSelector = BE16(r);
        if (nSelector == kClosedLength || nSelector == kOpenLength) {
            if (!knots.empty())
                out.push_back(MakeClipRecord(knots));
            knots.clear();
            // The count is the file's: it is bounded by the records that are left.
            nKnotsLeft = std::min<size_t>(size_t(BE16(r + 2)), (nSize - at) / kPathRecordSize);
            continue;
        }
        const bool bKnot = nSelector == kClosedKnotLinked || nSelector == kClosedKnotUnlinked ||
                           nSelector == kOpenKnotLinked || nSelector == kOpenKnotUnlinked;
        // Passes over other record types, knots before any length record and knots beyond the
        // announced count.
        if (!bKnot || nKnotsLeft == 0)
            continue;
        --nKnotsLeft;
        knots.push_back(Knot{ReadPathPoint(r + 2, nWidth, nHeight), ReadPathPoint(r + 10, nWidth, nHeight),
                             ReadPathPoint(r + 18, nWidth, nHeight)});
    }
    // No length record follows the last subpath, so it is stored here.
    if (!knots.empty())
        out.push_back(MakeClipRecord(knots));
}

} // namespace

BOOL ParseDosEpsHeader(const BYTE* pHead, size_t nHead, uint64_t nFileSize, DosEpsHeader& header)
{
    if (pHead == nullptr || nHead < size_t(kDosEpsHeaderSize) || LE32(pHead) != kDosEpsMagic)
        return FALSE;
    // The table holds offset and length pairs from byte 4 to byte 27. The fields are filled before
    // the sections are checked, so a caller must go by the result and not by the contents of
    // header.
    header.nPSOffset = LE32(pHead + kPSOffsetAt);
    header.nPSLength = LE32(pHead + kPSOffsetAt + 4);
    header.nMetaOffset = LE32(pHead + 12);
    header.nMetaLength = LE32(pHead + 16);
    header.nTiffOffset = LE32(pHead + kTiffOffsetAt);
    header.nTiffLength = LE32(pHead + kTiffOffsetAt + 4);
    return SectionWithin(header.nPSOffset, header.nPSLength, nFileSize) &&
           SectionWithin(header.nMetaOffset, header.nMetaLength, nFileSize) &&
           SectionWithin(header.nTiffOffset, header.nTiffLength, nFileSize);
}

// Defined here so that the header needs no TIFF declarations; the destructor must stay in this
// file, where the type is complete.
class CEpsPreviewReader::CImpl {
public:
    CTiffIO tiff;
};

CEpsPreviewReader::CEpsPreviewReader() : m_pImpl(new CImpl) {}

CEpsPreviewReader::~CEpsPreviewReader()
{
    delete m_pImpl;
}

BOOL CEpsPreviewReader::OpenFile(LPCTSTR lpszPath)
{
    CloseFile();
    FILE* pFile = lpszPath != nullptr ? std::fopen(lpszPath, "rb") : nullptr;
    if (pFile == nullptr)
        return FALSE;
    BYTE head[kDosEpsHeaderSize];
    std::fseek(pFile, 0, SEEK_END);
    const long nSize = std::ftell(pFile);
    std::rewind(pFile);
    // The tests run in order and stop at the first failure, so the header is parsed only from a
    // full 30 bytes. A TIFF length of 0 means there is no preview.
    bool bOk = nSize > 0 && std::fread(head, 1, sizeof head, pFile) == sizeof head &&
               ParseDosEpsHeader(head, sizeof head, uint64_t(nSize), m_Header) && m_Header.nTiffLength > 0;
    std::vector<BYTE> tiff;
    if (bOk) {
        tiff.resize(m_Header.nTiffLength);
        bOk = std::fseek(pFile, long(m_Header.nTiffOffset), SEEK_SET) == 0 &&
              std::fread(tiff.data(), 1, tiff.size(), pFile) == tiff.size();
    }
    std::fclose(pFile);
    // The inner reader works from the bytes in memory, which is why the EPS file can already be
    // closed.
    return bOk && m_pImpl->tiff.OpenMemory(std::move(tiff));
}

BOOL CEpsPreviewReader::ReadHeader()
{
    CTiffIO& tiff = m_pImpl->tiff;
    if (!tiff.ReadHeader())
        return FALSE;
    // The facts are copied because callers, and ReadClipPaths for its scaling, read them from this
    // object and not from the inner reader.
    m_nWidth = tiff.m_nWidth;
    m_nHeight = tiff.m_nHeight;
    m_fXResolution = tiff.m_fXResolution;
    m_fYResolution = tiff.m_fYResolution;
    m_nResolutionUnit = tiff.m_nResolutionUnit;
    m_nColorMode = tiff.m_nColorMode;
    m_nChannels = tiff.m_nChannels;
    return TRUE;
}

void CEpsPreviewReader::CloseFile()
{
    m_pImpl->tiff.CloseFile();
}

BYTE* CEpsPreviewReader::ReadPixels(int* pnWidth, int* pnHeight)
{
    return m_pImpl->tiff.ReadPixels(pnWidth, pnHeight);
}

BOOL CEpsPreviewReader::ReadChannels()
{
    CTiffIO& tiff = m_pImpl->tiff;
    // The caller sets row length and planes on this object, so they are passed on at each call,
    // unset planes as null.
    tiff.SetRowBytes(m_nRowBytes);
    for (int c = 0; c < kMaxImageChannels; ++c)
        tiff.SetChannelTarget(c, m_pChannels[c]);
    tiff.m_bUserPlanes = m_bUserPlanes;
    return tiff.ReadChannels();
}

BOOL CEpsPreviewReader::HasClipInfo() const
{
    return !m_pImpl->tiff.GetImageResources().empty();
}

BOOL CEpsPreviewReader::ReadClipInfo()
{
    m_Resources = m_pImpl->tiff.GetImageResources();
    return !m_Resources.empty();
}

BOOL CEpsPreviewReader::ReadClipPaths()
{
    m_ClipPaths.clear();
    const BYTE* p = m_Resources.data();
    const size_t n = m_Resources.size();
    size_t at = 0;
    // Twelve bytes are the smallest block: signature, id, empty name with its padding, and size.
    // Anything else ends the walk, and paths found before it are kept.
    while (at + 4 + 2 + 2 + 4 <= n && std::memcmp(p + at, kResourceSignature, 4) == 0) {
        const int nId = BE16(p + at + 4);
        const size_t nName = p[at + 6];
        // The name with its length byte takes an even number of bytes.
        size_t nAt = at + 6 + ((nName + 2) & ~size_t(1));
        // A name can take up to 256 bytes, so the room for the size field is checked again.
        if (nAt + 4 > n)
            break;
        const size_t nSize = BE32(p + nAt);
        nAt += 4;
        // Compared with what is left instead of added to nAt, so a huge size cannot overflow.
        if (nSize > n - nAt)
            break;
        if (nId >= kFirstPathResource && nId <= kLastPathResource)
            ReadPathResource(p + nAt, nSize, m_nWidth, m_nHeight, m_ClipPaths);
        // Data of odd size has a padding byte: 27 bytes advance by 28. This may step one past the
        // end, which the loop condition catches.
        at = nAt + nSize + (nSize & 1);
    }
    return !m_ClipPaths.empty();
}

// The pointer belongs to the reader and holds until the next ReadClipPaths or the reader's
// deletion.
const BYTE* CEpsPreviewReader::GetClipPath(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetClipPathCount() ? m_ClipPaths[size_t(nIndex)].data() : nullptr;
}

size_t CEpsPreviewReader::GetClipPathSize(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetClipPathCount() ? m_ClipPaths[size_t(nIndex)].size() : 0;
}

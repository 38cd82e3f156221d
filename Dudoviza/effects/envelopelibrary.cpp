/*
 * Keeps saved frames in one file, handled as a whole: it is read into a string, decoded or changed
 * in memory and written back through ReplaceFile. PutFrame and GetFrame mirror each other field by
 * field, so a change to one needs the same change in the other. Appending leaves the stored frames
 * undecoded and only raises the leading count and adds bytes at the end, while rewriting encodes
 * the whole library again after a backup. m_Frames and m_Anchors run in parallel: index i in both
 * is one frame.
 */
#include "Dudoviza/effects/envelopelibrary.h"

#include "platform/core/folders.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

const char kEnvelopeCannotOpenText[] = "不能打开文件";
const char kEnvelopeAnchorCountText[] = "锚点数不等于4,存储失败!";
const char kEnvelopeTooManyPointsText[] = "包络框的锚点位置超过65535,存储失败!";
const char kEnvelopeDamagedText[] = "包络框文件已损坏:";

namespace {

constexpr size_t kCountBytes = 4;
// Two doubles and a 32-bit type, 8 + 8 + 4, as PutFrame writes them; GetFrame's size check relies
// on it.
constexpr size_t kPointBytes = 20;
constexpr WORD kWideCountMark = 0xFFFF;
constexpr char kTempSuffix[] = ".tmp";

// Copies the value's bytes in the machine's own order, which fits the file's layout on a
// little-endian machine. Callers name T, since it fixes how many bytes are stored.
template <class T>
void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// A reader over the file's bytes that never reads past them.
class CByteReader {
public:
    explicit CByteReader(const std::string& bytes) : m_bytes(bytes) {}

    template <class T>
    bool Get(T& value)
    {
        // m_pos never passes the size, so the subtraction cannot wrap. A failed read leaves value
        // and position alone.
        if (m_bytes.size() - m_pos < sizeof(T))
            return false;
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return true;
    }
    size_t Remaining() const { return m_bytes.size() - m_pos; }

private:
    const std::string& m_bytes;
    size_t m_pos = 0;
};

void PutPointCount(std::string& out, size_t nCount)
{
    // 0xFFFF itself is the escape mark, so a count of 65,534 takes two bytes and 65,535 takes six.
    if (nCount < kWideCountMark) {
        Put<WORD>(out, static_cast<WORD>(nCount));
        return;
    }
    Put<WORD>(out, kWideCountMark);
    Put<DWORD>(out, static_cast<DWORD>(nCount));
}

// A frame of 13 points takes 8 bytes of anchors, 2 of count and 260 of points, 270 in all.
void PutFrame(std::string& out, const CPLPointList& points, const CEnvelopeAnchorBlock& anchors)
{
    for (WORD w : anchors)
        Put<WORD>(out, w);
    PutPointCount(out, static_cast<size_t>(points.GetCount()));
    for (const CPLPoint& p : points) {
        Put<double>(out, p.x);
        Put<double>(out, p.y);
        Put<int32_t>(out, p.type);
    }
}

bool GetFrame(CByteReader& in, CEnvelopeLibrary& out)
{
    CEnvelopeAnchorBlock anchors{};
    for (WORD& w : anchors) {
        if (!in.Get(w))
            return false;
    }
    WORD nShort = 0;
    if (!in.Get(nShort))
        return false;
    uint64_t nCount = nShort;
    if (nShort == kWideCountMark) {
        DWORD nWide = 0;
        if (!in.Get(nWide))
            return false;
        nCount = nWide;
    }
    // Checked before anything is allocated for the points.
    if (nCount > in.Remaining() / kPointBytes)
        return false;
    // Any position is at or past a count of 0, so a frame without points is refused too.
    for (WORD w : anchors) {
        if (w >= nCount)
            return false;
    }
    CPLPointList points;
    for (uint64_t i = 0; i < nCount; ++i) {
        CPLPoint p;
        int32_t nType = 0;
        // The results can go unchecked: the size test above ensured that all nCount points are
        // there. After the 10 leading bytes of a 13-point frame, 260 / 20 = 13 just passes.
        in.Get(p.x);
        in.Get(p.y);
        in.Get(nType);
        p.type = nType;
        points.AddTail(p);
    }
    // Reached only by a whole frame, so a refused one adds nothing.
    out.Add(points, anchors);
    return true;
}

bool ReadAll(const CString& strPath, std::string& bytes)
{
    std::ifstream in(static_cast<LPCTSTR>(platform::NativePath(strPath)), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The bytes written beside the file and renamed over it.
bool ReplaceFile(const CString& strPath, const std::string& bytes)
{
    const std::filesystem::path target(static_cast<LPCTSTR>(platform::NativePath(strPath)));
    std::filesystem::path temp = target;
    // The suffix is joined without a separator, so the file sits in the target's folder and the
    // rename need not cross volumes.
    temp += kTempSuffix;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out so that a write error shows in the test below.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    // The stream was closed by the end of its block; Windows would not rename a file still held
    // open by it.
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

} // namespace

void CEnvelopeLibrary::Add(const CPLPointList& points, const CEnvelopeAnchorBlock& anchors)
{
    m_Frames.push_back(std::make_unique<CPLPointList>(points));
    m_Anchors.push_back(anchors);
}

void CEnvelopeLibrary::RemoveAt(INT_PTR nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // Both vectors lose the same index, or later frames would get their neighbours' anchors.
    m_Frames.erase(m_Frames.begin() + nIndex);
    m_Anchors.erase(m_Anchors.begin() + nIndex);
}

void CEnvelopeLibrary::GetMarkedFrame(INT_PTR nIndex, CPLPointList& out) const
{
    out.RemoveAll();
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const CEnvelopeAnchorBlock& anchors = m_Anchors[static_cast<size_t>(nIndex)];
    int nPos = 0;
    // Copied by value, so the marks set here do not reach the library.
    for (CPLPoint p : *m_Frames[static_cast<size_t>(nIndex)]) {
        p.mark = 0;
        for (WORD w : anchors) {
            if (w == nPos)
                p.mark = 1;
        }
        out.AddTail(p);
        ++nPos;
    }
}

CString EnvelopeLibraryPath()
{
    return platform::GetProgramFilePath(kEnvelopeLibraryName, platform::FileUse::Write);
}

std::string EncodeEnvelopeLibrary(const CEnvelopeLibrary& library)
{
    std::string out;
    Put<int32_t>(out, static_cast<int32_t>(library.GetCount()));
    for (size_t i = 0; i < library.m_Frames.size(); ++i)
        PutFrame(out, *library.m_Frames[i], library.m_Anchors[i]);
    return out;
}

EnvelopeFileResult DecodeEnvelopeLibrary(const std::string& bytes, CEnvelopeLibrary& out)
{
    out.m_Frames.clear();
    out.m_Anchors.clear();
    if (bytes.size() < kCountBytes)
        return EnvelopeFileResult::Ok;
    CByteReader in(bytes);
    int32_t nCount = 0;
    in.Get(nCount);
    if (nCount < 0)
        return EnvelopeFileResult::Damaged;
    // A count larger than the bytes can hold ends at the first frame that fails, and the frames
    // already added are dropped.
    for (int32_t i = 0; i < nCount; ++i) {
        if (!GetFrame(in, out)) {
            out.m_Frames.clear();
            out.m_Anchors.clear();
            return EnvelopeFileResult::Damaged;
        }
    }
    return EnvelopeFileResult::Ok;
}

EnvelopeFileResult EncodeEnvelopeFrame(const CPLPointList& points, std::string& out)
{
    CEnvelopeAnchorBlock anchors{};
    int nAnchors = 0;
    INT_PTR nPos = 0;
    for (const CPLPoint& p : points) {
        if (p.mark != 0) {
            // Tested before storing, so a fifth mark cannot run past the array, and a surplus
            // anchor is reported ahead of its far position.
            if (nAnchors == kEnvelopeAnchors)
                return EnvelopeFileResult::AnchorCount;
            // A position past 16 bits would be stored wrapped and mark the wrong point.
            if (nPos > kEnvelopeMaxAnchorPosition)
                return EnvelopeFileResult::TooManyPoints;
            anchors[static_cast<size_t>(nAnchors++)] = static_cast<WORD>(nPos);
        }
        ++nPos;
    }
    if (nAnchors != kEnvelopeAnchors)
        return EnvelopeFileResult::AnchorCount;
    // PutFrame appends to out, which stays untouched on the failures above.
    PutFrame(out, points, anchors);
    return EnvelopeFileResult::Ok;
}

EnvelopeFileResult ReadEnvelopeLibrary(const CString& strPath, CEnvelopeLibrary& out)
{
    std::string bytes;
    if (strPath.IsEmpty() || !ReadAll(strPath, bytes))
        return EnvelopeFileResult::CannotOpen;
    return DecodeEnvelopeLibrary(bytes, out);
}

EnvelopeFileResult AppendEnvelopeFrame(const CString& strPath, const CPLPointList& points)
{
    if (strPath.IsEmpty())
        return EnvelopeFileResult::CannotOpen;
    std::string bytes;
    std::error_code error;
    const std::filesystem::path native(static_cast<LPCTSTR>(platform::NativePath(strPath)));
    if (std::filesystem::exists(native, error) && !ReadAll(strPath, bytes))
        return EnvelopeFileResult::CannotOpen;
    // One to three bytes cannot hold the count that is read and rewritten below.
    if (!bytes.empty() && bytes.size() < kCountBytes)
        return EnvelopeFileResult::Damaged;
    std::string frame;
    const EnvelopeFileResult result = EncodeEnvelopeFrame(points, frame);
    if (result != EnvelopeFileResult::Ok) {
        // An empty library still gets its count, as the first save would have left it.
        if (bytes.empty() && !ReplaceFile(strPath, std::string(kCountBytes, '\0')))
            return EnvelopeFileResult::CannotOpen;
        return result;
    }
    if (bytes.empty())
        bytes.assign(kCountBytes, '\0');
    int32_t nCount = 0;
    std::memcpy(&nCount, bytes.data(), kCountBytes);
    if (nCount < 0)
        return EnvelopeFileResult::Damaged;
    // For a missing file the count goes from 0 to 1, and a 13-point frame makes 4 + 270 = 274
    // bytes.
    ++nCount;
    std::memcpy(bytes.data(), &nCount, kCountBytes);
    bytes += frame;
    return ReplaceFile(strPath, bytes) ? EnvelopeFileResult::Ok : EnvelopeFileResult::CannotOpen;
}

EnvelopeFileResult RewriteEnvelopeLibrary(const CString& strPath, const CEnvelopeLibrary& library)
{
    if (strPath.IsEmpty())
        return EnvelopeFileResult::CannotOpen;
    const std::filesystem::path native(static_cast<LPCTSTR>(platform::NativePath(strPath)));
    std::filesystem::path backup = native;
    backup += kEnvelopeBackupSuffix;
    std::error_code error;
    // A missing file leaves error clear, so a first write goes on without a backup; a failed copy
    // sets it and stops the rewrite.
    if (std::filesystem::exists(native, error))
        std::filesystem::copy_file(native, backup, std::filesystem::copy_options::overwrite_existing, error);
    // Without its backup the old library is not given up.
    if (error)
        return EnvelopeFileResult::CannotOpen;
    return ReplaceFile(strPath, EncodeEnvelopeLibrary(library)) ? EnvelopeFileResult::Ok
                                                                : EnvelopeFileResult::CannotOpen;
}

// CannotOpen also stands for failed writes; Ok gives an empty string.
CString EnvelopeFileMessage(EnvelopeFileResult result, const CString& strPath)
{
    switch (result) {
    case EnvelopeFileResult::CannotOpen:
        return CString(kEnvelopeCannotOpenText) + strPath;
    case EnvelopeFileResult::Damaged:
        return CString(kEnvelopeDamagedText) + strPath;
    case EnvelopeFileResult::AnchorCount:
        return kEnvelopeAnchorCountText;
    case EnvelopeFileResult::TooManyPoints:
        return kEnvelopeTooManyPointsText;
    default:
        return CString();
    }
}

// The envelope library file "Envelop.dat": frames the user saved, to put on other objects.
//
// Layout, little-endian throughout: the frame count (signed 32-bit), then each frame: its four
// anchor positions (unsigned 16-bit, 0-based in its point list, in list order), its point count
// (16-bit; 0xFFFF and then a 32-bit count from 65,535 on) and its points (x and y as doubles,
// the type as a 32-bit int; 20 bytes). Anchor marks are not stored: the positions give them
// back.
//
// The file is outside input: reading checks every count against the bytes that are there and
// every anchor position against its frame's points, and a damaged file yields no frames.
// Writing never changes the library in place: the new contents go to a file beside it, which
// then replaces it, so a failed write leaves the old library as it was.
#pragma once

#include "Dudoviza/geometry/plpointlist.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr char kEnvelopeLibraryName[] = "Envelop.dat";
constexpr char kEnvelopeBackupSuffix[] = ".bak";
constexpr int kEnvelopeAnchors = 4;
// Anchor positions are stored in 16 bits.
constexpr int kEnvelopeMaxAnchorPosition = 0xFFFF;

// The messages of the library's users.
extern const char kEnvelopeCannotOpenText[];
extern const char kEnvelopeAnchorCountText[];
extern const char kEnvelopeTooManyPointsText[];
extern const char kEnvelopeDamagedText[];

using CEnvelopeAnchorBlock = std::array<WORD, kEnvelopeAnchors>;

// The frames of a library in file order, each with its anchor positions.
class CEnvelopeLibrary {
public:
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_Frames.size()); }
    void Add(const CPLPointList& points, const CEnvelopeAnchorBlock& anchors);
    void RemoveAt(INT_PTR nIndex);
    // A copy of frame nIndex's points with the anchor marks set at its positions.
    void GetMarkedFrame(INT_PTR nIndex, CPLPointList& out) const;

    std::vector<std::unique_ptr<CPLPointList>> m_Frames;
    std::vector<CEnvelopeAnchorBlock> m_Anchors;
};

// What reading or writing the library came to.
enum class EnvelopeFileResult { Ok, CannotOpen, Damaged, AnchorCount, TooManyPoints };

// The library's path in the user's data folder (seeded from a shipped copy).
CString EnvelopeLibraryPath();

// The stored bytes of a library, and the library read back from bytes (Damaged, and no
// frames, when they do not hold whole frames with valid anchors). Fewer than four bytes hold
// no frames.
std::string EncodeEnvelopeLibrary(const CEnvelopeLibrary& library);
EnvelopeFileResult DecodeEnvelopeLibrary(const std::string& bytes, CEnvelopeLibrary& out);
// One frame's stored bytes; the anchor positions are those of its marked points. AnchorCount
// when it has other than four; TooManyPoints when an anchor lies past position 65,535.
EnvelopeFileResult EncodeEnvelopeFrame(const CPLPointList& points, std::string& out);

// Reads the library file.
EnvelopeFileResult ReadEnvelopeLibrary(const CString& strPath, CEnvelopeLibrary& out);
// Appends the frame to the library file (made when missing) and counts it.
EnvelopeFileResult AppendEnvelopeFrame(const CString& strPath, const CPLPointList& points);
// Writes the whole library over the file, after copying the file to the backup path.
EnvelopeFileResult RewriteEnvelopeLibrary(const CString& strPath, const CEnvelopeLibrary& library);
// The message for a result that is not Ok.
CString EnvelopeFileMessage(EnvelopeFileResult result, const CString& strPath);

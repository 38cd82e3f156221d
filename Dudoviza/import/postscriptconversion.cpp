/*
 * Turns a PostScript or EPS file into drawing objects by way of an external converter.
 * ConvertPostScriptFile reads the header, copies the PostScript section out of a DOS EPS, makes an
 * intermediate file, runs the converter on the two and reads the result back. A step starts only
 * when the one before it succeeded, and the first failure decides the status. The scratch files
 * belong to locals of that function, so they last until the result is read and go on every return.
 * Converter output is used twice: piece by piece for progress, and as a whole afterwards for
 * message and notes.
 */
#include "Dudoviza/import/postscriptconversion.h"

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/import/importedpostscript.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/folders.h"
#include "platform/core/processrunner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned char kDosEpsMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
// The four magic bytes, then the section's offset at 4 and its length at 8, four bytes each.
constexpr size_t kDosEpsHeaderRead = 12;
constexpr size_t kCopyBlock = 65536;
constexpr const char* kUnpackedPrefix = "cfdx";
constexpr const char* kUnpackedSuffix = ".eps";
constexpr const char* kTempPrefix = "PNX";
constexpr const char* kIntermediateSuffix = ".tmp";
// The reader's archive buffer.
constexpr int kReadBuffer = 4096;
constexpr const char* kConverterLine = "kelvask: ";
constexpr const char* kConverterNote = "kelvask: note: ";
constexpr const char* kChosenFileOption = "-sChosenFile=";
constexpr const char* kConverterProgress = "kelvask: progress: ";
// A line of the converter's longer than this is no progress line.
constexpr size_t kLongestProgressLine = 256;

std::string TempFolder()
{
    // An empty TMPDIR counts as unset; taken as it is, it would put the files in the root folder.
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// A file this conversion made, removed when the conversion ends.
class CScratchFile {
public:
    CScratchFile() = default;
    // Each path has one owner; a copy's destructor would unlink a file the other object still
    // uses.
    CScratchFile(const CScratchFile&) = delete;
    CScratchFile& operator=(const CScratchFile&) = delete;
    ~CScratchFile()
    {
        if (!m_strPath.empty())
            unlink(m_strPath.c_str());
    }
    // A new file folder/<prefix><6 random characters><suffix>; the descriptor stays open for
    // the caller (closed by Close).
    bool Make(const std::string& folder, const std::string& prefix, const char* suffix)
    {
        // mkstemps needs the six X right before the suffix and the suffix length, and writes the
        // chosen name into the buffer, hence the writable copy. "/tmp", "cfdx" and ".eps" give
        // "/tmp/cfdxXXXXXX.eps" with suffix length 4. On failure the path stays empty, so Make can
        // be tried again on the same object.
        std::string pattern = folder + "/" + prefix + "XXXXXX" + suffix;
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        m_fd = mkstemps(buf.data(), int(std::strlen(suffix)));
        if (m_fd < 0)
            return false;
        m_strPath = buf.data();
        return true;
    }
    int Descriptor() const { return m_fd; }
    // The -1 set here makes a second call harmless.
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }
    const std::string& Path() const { return m_strPath; }
    bool IsMade() const { return !m_strPath.empty(); }

private:
    std::string m_strPath;
    int m_fd = -1;
};

std::string FolderOf(const std::string& path)
{
    // "a.eps" gives ".", "/a.eps" gives "/" and "/home/a.eps" gives "/home".
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

DWORD Le32(const unsigned char* p)
{
    // Lowest byte first, whatever the machine's own order: 20 01 00 00 in hex is 0x120, or 288.
    // The casts come before the shifts so that a high top byte is not shifted into the sign of an
    // int.
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

bool WriteAll(int fd, const char* p, size_t n)
{
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. Zero
    // counts as failure, or the loop might never end.
    while (n > 0) {
        ssize_t done = write(fd, p, n);
        if (done <= 0)
            return false;
        p += done;
        n -= size_t(done);
    }
    return true;
}

// Copies the PostScript section of a DOS EPS into the unpacked file.
bool UnpackSection(const std::string& input, DWORD dwOffset, DWORD dwLength, CScratchFile& unpacked)
{
    if (!unpacked.Make(TempFolder(), kUnpackedPrefix, kUnpackedSuffix))
        return false;
    FILE* pIn = std::fopen(input.c_str(), "rb");
    if (!pIn)
        return false;
    std::vector<char> buf(kCopyBlock);
    bool bOk = std::fseek(pIn, long(dwOffset), SEEK_SET) == 0;
    for (DWORD left = dwLength; bOk && left > 0;) {
        // The last block is the remainder: 150000 bytes go as 65536, 65536 and 18928. A short read
        // fails the whole copy.
        const size_t n = std::min<size_t>(left, kCopyBlock);
        bOk = std::fread(buf.data(), 1, n, pIn) == n && WriteAll(unpacked.Descriptor(), buf.data(), n);
        left -= DWORD(n);
    }
    std::fclose(pIn);
    unpacked.Close();
    return bOk;
}

bool MakeIntermediate(const std::string& toConvert, bool bUnpacked, CScratchFile& intermediate)
{
    // An unpacked copy already lies in the temporary folder, so no probe is needed; the name
    // starts with "cfd", from the copy's own name.
    if (bUnpacked)
        return intermediate.Make(FolderOf(toConvert), NameOf(toConvert).substr(0, 3), kIntermediateSuffix);
    // The probe alone does not settle it: when making the file beside the input still fails, the
    // temporary folder is tried next.
    if (platform::ProbeWriteBeside(toConvert) &&
        intermediate.Make(FolderOf(toConvert), IntermediatePrefix(NameOf(toConvert)), kIntermediateSuffix))
        return true;
    return intermediate.Make(TempFolder(), kTempPrefix, kIntermediateSuffix);
}

// The converter's lines: notes apart from the rest.
void SortConverterOutput(const std::string& output, ConversionOutcome& outcome)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // Notes are tested first because their prefix begins with the general one; the other way
        // round they would all land in the message. Lines with neither prefix are dropped.
        if (line.rfind(kConverterNote, 0) == 0)
            outcome.strNotes += line.substr(std::strlen(kConverterNote)) + "\n";
        else if (line.rfind(kConverterLine, 0) == 0)
            outcome.strMessage += line.substr(std::strlen(kConverterLine)) + "\n";
    }
    while (!outcome.strMessage.empty() && outcome.strMessage.back() == '\n')
        outcome.strMessage.pop_back();
}

ConversionStatus RunConverter(const ConversionRequest& request, const std::string& toConvert,
                              const std::string& intermediate, ConversionOutcome& outcome)
{
    // Pictures are named after the file the user chose, and placed beside it when they can be,
    // even when what is converted is an unpacked copy in the temporary folder.
    std::vector<std::string> argv{std::string(request.strConverter), kChosenFileOption + std::string(request.strInput),
                                  "-dNOPAUSE", toConvert, "-O:", intermediate};
    platform::ProcessOptions options;
    options.strWorkingFolder = std::string(request.strProgramFolder);
    options.isCancelled = request.isCancelled;
    // The output callback holds a reference to this local, so it must outlive the RunProcess call.
    CConverterProgress progress(request.onProgress);
    if (request.onProgress)
        options.onOutput = [&progress](const std::string& text) { progress.Take(text); };
    const platform::ProcessResult result = platform::RunProcess(argv, options);
    // Sorted before the outcome is looked at, so that a failed or cancelled run also keeps its
    // message and notes.
    SortConverterOutput(result.strOutput, outcome);
    switch (result.outcome) {
    case platform::ProcessOutcome::kNotStarted:
        return ConversionStatus::kNoConverter;
    case platform::ProcessOutcome::kTimedOut:
    case platform::ProcessOutcome::kCancelled:
        return ConversionStatus::kCancelled;
    case platform::ProcessOutcome::kSignalled:
        return ConversionStatus::kFailed;
    case platform::ProcessOutcome::kExited:
        break;
    }
    return result.nExitCode == 0 ? ConversionStatus::kConverted : ConversionStatus::kFailed;
}

ConversionStatus ReadIntermediate(const std::string& path, const CString& strFallbackFont, CGItem*& pResult)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return ConversionStatus::kNoOutput;
    try {
        CArchive ar(&file, CArchive::load, kReadBuffer);
        pResult = ReadImportedPostScript(ar, strFallbackFont);
        ar.Close();
    } catch (CException* e) {
        // Close can throw after pResult was set, so the objects are deleted here and the caller
        // gets null, not a dangling pointer.
        e->Delete();
        delete pResult;
        pResult = nullptr;
        return ConversionStatus::kDamagedOutput;
    }
    return ConversionStatus::kConverted;
}

} // namespace

void CConverterProgress::Take(const std::string& text)
{
    // Output arrives in pieces that may end inside a line, so the unfinished tail waits for the
    // next call: "kelvask: progress: 2 40" followed by "96" and a newline reports 2 pages and 4096
    // bytes once.
    m_strPending += text;
    for (size_t end; (end = m_strPending.find('\n')) != std::string::npos;) {
        const std::string line = m_strPending.substr(0, end);
        m_strPending.erase(0, end + 1);
        if (line.rfind(kConverterProgress, 0) != 0)
            continue;
        int nPages = 0;
        unsigned long long nBytes = 0;
        if (std::sscanf(line.c_str() + std::strlen(kConverterProgress), "%d %llu", &nPages, &nBytes) == 2 &&
            m_onProgress)
            m_onProgress(nPages, nBytes);
    }
    // Only an unfinished tail is left here; dropping a long one keeps output without newlines from
    // piling up.
    if (m_strPending.size() > kLongestProgressLine)
        m_strPending.clear();
}

std::string IntermediatePrefix(const std::string& strFileName)
{
    // A one-character name ends at its second character, before the third is looked at.
    if (strFileName.size() < 2)
        return strFileName;
    // "logo.eps" gives "log"; "ab c.eps" has a space in third place and gives "abS"; the
    // two-character name "ab" also gives "abS".
    std::string prefix = strFileName.substr(0, 3);
    const unsigned char third = prefix.size() == 3 ? static_cast<unsigned char>(prefix[2]) : 0;
    if (third <= ' ' || third >= 0x80) {
        prefix.resize(2);
        prefix.push_back('S');
    }
    return prefix;
}

EpsLayout ReadEpsLayout(const std::string& path, DWORD& dwOffset, DWORD& dwLength)
{
    // Both values mean something only with kDosEps; a damaged header can leave its raw numbers in
    // them.
    dwOffset = dwLength = 0;
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
        return EpsLayout::kUnreadable;
    unsigned char header[kDosEpsHeaderRead] = {};
    const size_t n = std::fread(header, 1, sizeof header, pFile);
    struct stat info {};
    const bool bStat = fstat(fileno(pFile), &info) == 0;
    std::fclose(pFile);
    // A file too short for the magic is plain, not damaged; one that has the magic but ends before
    // byte 12 is damaged.
    if (n < 4 || std::memcmp(header, kDosEpsMagic, 4) != 0)
        return EpsLayout::kPlain;
    if (n < kDosEpsHeaderRead || !bStat)
        return EpsLayout::kDamaged;
    dwOffset = Le32(header + 4);
    dwLength = Le32(header + 8);
    // The section must lie inside the file.
    const unsigned long long end = (unsigned long long)dwOffset + dwLength;
    // The sum is taken in 64 bits because in 32 it could wrap: 0xFFFFFFF0 + 0x20 would become 0x10
    // and pass. A section ending exactly at the end of the file is accepted.
    if (dwLength == 0 || end > (unsigned long long)info.st_size)
        return EpsLayout::kDamaged;
    return EpsLayout::kDosEps;
}

ConversionOutcome ConvertPostScriptFile(const ConversionRequest& request)
{
    ConversionOutcome outcome;
    const std::string input(request.strInput);
    DWORD dwOffset = 0, dwLength = 0;
    const EpsLayout layout = ReadEpsLayout(input, dwOffset, dwLength);
    if (layout == EpsLayout::kUnreadable)
        return outcome; // kNoInput
    if (layout == EpsLayout::kDamaged) {
        outcome.status = ConversionStatus::kDamagedInput;
        return outcome;
    }
    CScratchFile unpacked;
    // A failed copy returns the status the outcome started with, kNoInput.
    if (layout == EpsLayout::kDosEps && !UnpackSection(input, dwOffset, dwLength, unpacked))
        return outcome;
    const std::string toConvert = unpacked.IsMade() ? unpacked.Path() : input;
    CScratchFile intermediate;
    if (!MakeIntermediate(toConvert, unpacked.IsMade(), intermediate)) {
        outcome.status = ConversionStatus::kNoTempFile;
        return outcome;
    }
    // The converter is given the path, not this descriptor; the file itself stays in place,
    // holding its name.
    intermediate.Close();
    outcome.status = RunConverter(request, toConvert, intermediate.Path(), outcome);
    if (outcome.status != ConversionStatus::kConverted)
        return outcome;
    outcome.status = ReadIntermediate(intermediate.Path(), request.strFallbackFont, outcome.pResult);
    return outcome;
}

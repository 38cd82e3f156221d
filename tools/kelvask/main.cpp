// kelvask [-dTimeLimit=<seconds>] [-dFileLimit=<bytes>] [-dPictureLimit=<bytes>]
//         [-dTotalLimit=<bytes>] [-sChosenFile=<path>] -dNOPAUSE <input> -O: <output>
//
// The program's PostScript converter: runs a PostScript or EPS file through Ghostscript (on
// the null device, -dSAFER) behind the procedure set of procset.h, and writes what it painted
// as the PostScript import file to <output>.
//
// What Ghostscript may do: read the input, the procedure set and its own resources (fonts);
// read, write and delete files only in kelvask's own private folder, which is removed on
// every way out (its temporary folder, TMPDIR, TMP and TEMP, is that folder too, so nothing of
// the system's shared temporary folder is open to it; folders that conversions killed outright
// left behind are removed first, privatefolder.h); write no file larger than the file
// limit (-dFileLimit, kDefaultFileBytes), past which the system ends it; carry pictures of at
// most the picture limit in all (-dPictureLimit, kDefaultPictureBytes; pictures past it are
// left out with a note). The whole conversion takes at most the total limit of disk at once
// (-dTotalLimit, which can only lower kDefaultTotalBytes; conversionbudget.h): what lies in
// its folder, the pictures placed beside the input and the output together. Ghostscript is
// stopped when its folder passes it (measured every kMeasureMilliseconds however much it
// prints, held still while measured, so it may pass by what it writes between two looks);
// pictures past it are left out with a note; an output that would pass it is not written.
// Ghostscript runs until it ends, unless -dTimeLimit gives it seconds (looked at as often); SIGTERM, SIGINT or SIGHUP end it early. While it runs, kelvask prints a line
// "kelvask: progress: <pages> <bytes read>" on the standard output at each page and picture.
// Text goes out as outlines. Pictures become uncompressed TIFF files that the import file
// links, named after the file the user chose (-sChosenFile, the input by default) and placed beside it or in the
// user's import folder (pictureplacement.h); they are placed only when the conversion ends
// well. Shadings are left out. What is left out gets a note on the standard error.
//
// Exit codes: kExitDone; kExitUsage (arguments); kExitInput (the input cannot be read);
// kExitPostScript (Ghostscript stopped with an error or could not be started); kExitTime (the
// time limit passed); kExitEnded (asked to end by a signal); kExitOutput (the output cannot be
// written); kExitLimit (Ghostscript wrote past the file limit, or the conversion past the
// total limit). Every failure prints one line "kelvask: ..." on the standard error.
#include "platform/core/processrunner.h"
#include "tools/kelvask/conversionbudget.h"
#include "tools/kelvask/paintrecords.h"
#include "tools/kelvask/picturemaker.h"
#include "tools/kelvask/privatefolder.h"
#include "tools/kelvask/procset.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUsage = 1;
constexpr int kExitInput = 2;
constexpr int kExitPostScript = 3;
constexpr int kExitTime = 4;
constexpr int kExitEnded = 5;
constexpr int kExitOutput = 6;
constexpr int kExitLimit = 7;

// The largest file Ghostscript may write, and the picture bytes it may carry in all, unless
// -dFileLimit and -dPictureLimit say otherwise: far beyond a large plate's, far below a full
// disk.
constexpr unsigned long long kDefaultFileBytes = 1ull << 30;
constexpr unsigned long long kDefaultPictureBytes = 1ull << 30;
// All a conversion may write, files and pictures together; -dTotalLimit only lowers it.
constexpr unsigned long long kDefaultTotalBytes = 1ull << 30;
// How often the private folder is measured and the time limit looked at while Ghostscript
// runs.
constexpr int kMeasureMilliseconds = 20;
constexpr unsigned long long kBytesPerMegabyte = 1ull << 20;
constexpr const char* kProgressLine = "kelvask: progress: ";
constexpr const char* kProcSetProgress = "kvprogress ";
// Ghostscript keeps path coordinates in 1/256 of a device pixel: at 16 x 72 dpi that is
// exactly the import file's 1/4096 point. The null device allocates no page for it.
constexpr const char* kResolution = "-r1152";
// Notes printed after a failure, at most.
constexpr int kMaxNotes = 20;
// Address space Ghostscript may take.
constexpr unsigned long long kGhostscriptMemory = 4ull << 30;
constexpr const char* kChosenOption = "-sChosenFile=";

// Set by the signal handler; the wait for Ghostscript looks at it between two polls.
volatile std::sig_atomic_t s_bEndRequested = 0;

void OnEndSignal(int)
{
    s_bEndRequested = 1;
}

struct Arguments {
    std::string strInput;
    std::string strOutput;
    std::string strChosen; // the file as the user chose it; pictures are named after it
    DWORD dwSeconds = 0;   // 0: no time limit
    unsigned long long nFileBytes = kDefaultFileBytes;
    unsigned long long nPictureBytes = kDefaultPictureBytes;
    unsigned long long nTotalBytes = kDefaultTotalBytes;
};

// A positive count after the option's name; false for anything else.
bool ParseCount(const std::string& arg, const char* pszOption, unsigned long long& nValue)
{
    const char* p = arg.c_str() + std::strlen(pszOption);
    char* pEnd = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(p, &pEnd, 10);
    if (*p < '0' || *p > '9' || *pEnd != '\0' || errno != 0 || n == 0)
        return false;
    nValue = n;
    return true;
}

bool ParseArguments(int argc, char** argv, Arguments& args)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-O:") {
            if (i + 1 >= argc)
                return false;
            args.strOutput = argv[++i];
        } else if (arg == "-dNOPAUSE") {
            continue;
        } else if (arg.rfind(kChosenOption, 0) == 0) {
            args.strChosen = arg.substr(std::strlen(kChosenOption));
        } else if (arg.rfind("-dTimeLimit=", 0) == 0) {
            unsigned long long n = 0;
            if (!ParseCount(arg, "-dTimeLimit=", n) || n > 0xFFFFFFFFull / 1000)
                return false;
            args.dwSeconds = static_cast<DWORD>(n);
        } else if (arg.rfind("-dFileLimit=", 0) == 0) {
            if (!ParseCount(arg, "-dFileLimit=", args.nFileBytes))
                return false;
        } else if (arg.rfind("-dPictureLimit=", 0) == 0) {
            if (!ParseCount(arg, "-dPictureLimit=", args.nPictureBytes))
                return false;
        } else if (arg.rfind("-dTotalLimit=", 0) == 0) {
            if (!ParseCount(arg, "-dTotalLimit=", args.nTotalBytes))
                return false;
            args.nTotalBytes = std::min(args.nTotalBytes, kDefaultTotalBytes);
        } else if (args.strInput.empty()) {
            args.strInput = arg;
        } else {
            return false;
        }
    }
    if (args.strChosen.empty())
        args.strChosen = args.strInput;
    // No one file may take more than the whole conversion.
    args.nFileBytes = std::min(args.nFileBytes, args.nTotalBytes);
    return !args.strInput.empty() && !args.strOutput.empty();
}

// Passes the procedure set's progress lines ("kvprogress <pages> <bytes>") on at once, as
// kelvask's own, and drops the rest of what Ghostscript prints while it runs.
class ProgressRelay {
public:
    void Take(const std::string& text)
    {
        m_strPending += text;
        // Lines are taken from the front and the rest kept at once at the end: erasing each
        // line as it is read would cost the whole buffer a line, however short the line.
        size_t start = 0;
        for (size_t end; (end = m_strPending.find('\n', start)) != std::string::npos; start = end + 1) {
            if (m_strPending.compare(start, std::strlen(kProcSetProgress), kProcSetProgress) == 0) {
                const size_t at = start + std::strlen(kProcSetProgress);
                std::printf("%s%.*s\n", kProgressLine, static_cast<int>(end - at), m_strPending.c_str() + at);
                std::fflush(stdout);
            }
        }
        m_strPending.erase(0, start);
        // A line without end is kept only as long as a progress line can be.
        if (m_strPending.size() > kLongestLine)
            m_strPending.clear();
    }

private:
    static constexpr size_t kLongestLine = 256;
    std::string m_strPending;
};

// A size for a message: in MB from one MB on, else in bytes.
std::string SizeText(unsigned long long nBytes)
{
    if (nBytes >= kBytesPerMegabyte)
        return std::to_string(nBytes / kBytesPerMegabyte) + " MB";
    return std::to_string(nBytes) + " bytes";
}

int Fail(int nCode, const std::string& text)
{
    std::fprintf(stderr, "kelvask: %s\n", text.c_str());
    return nCode;
}

// The line in which Ghostscript named its error, for the message.
std::string GhostscriptError(const std::string& output)
{
    size_t at = output.find("Error: ");
    if (at == std::string::npos)
        return "Ghostscript stopped with an error";
    size_t end = output.find('\n', at);
    return "the PostScript stopped with an error: " + output.substr(at + 7, end == std::string::npos ? end : end - at - 7);
}

std::string TotalLimitText(const Arguments& args)
{
    return "the " + SizeText(args.nTotalBytes) + " a conversion may take in all";
}

int RunGhostscript(const Arguments& args, const PrivateFolder& folder, CConversionBudget& budget)
{
    std::string procset = folder.File("procset.ps");
    {
        std::ofstream out(procset, std::ios::binary);
        out << KelvaskProcSet();
        if (!out)
            return Fail(kExitOutput, "cannot write into the temporary folder " + folder.Path());
    }
    std::vector<std::string> argv{"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", kResolution,
                                  "--permit-file-write=" + folder.Path() + "/",
                                  "-sKVRecords=" + folder.File("records.txt"), "-sKVFolder=" + folder.Path() + "/",
                                  "-dKVPictureLimit=" + std::to_string(args.nPictureBytes),
                                  "-sKVPictureLimitText=" + SizeText(args.nPictureBytes),
                                  procset, "--", args.strInput};
    platform::ProcessOptions options;
    if (args.dwSeconds != 0)
        options.dwTimeLimit = args.dwSeconds * 1000;
    options.nMemoryLimit = kGhostscriptMemory;
    options.nFileSizeLimit = args.nFileBytes;
    // Ghostscript's own temporary files go into the private folder, never the shared one.
    options.environment = {{"TMPDIR", folder.Path()}, {"TMP", folder.Path()}, {"TEMP", folder.Path()}};
    options.bOwnProcessGroup = FALSE;
    // The folder is measured at every look at Ghostscript, every kMeasureMilliseconds whatever
    // it prints, with Ghostscript held meanwhile so that it writes nothing while the files are
    // counted; it is ended when the folder passes the total.
    bool bPassed = false;
    options.nPollInterval = kMeasureMilliseconds;
    options.bHoldWhileAsking = TRUE;
    options.isCancelled = [&] {
        bPassed = bPassed || !budget.MeasureFolder(folder.Path());
        return s_bEndRequested != 0 || bPassed;
    };
    ProgressRelay progress;
    options.onOutput = [&progress](const std::string& text) { progress.Take(text); };
    platform::ProcessResult result = platform::RunProcess(argv, options);
    if (s_bEndRequested)
        return Fail(kExitEnded, "ended on request");
    if (bPassed || !budget.MeasureFolder(folder.Path()))
        return Fail(kExitLimit, "the PostScript wrote more than " + TotalLimitText(args) + ", and was stopped");
    switch (result.outcome) {
    case platform::ProcessOutcome::kNotStarted:
        return Fail(kExitPostScript, std::string("cannot start Ghostscript (gs): ") + std::strerror(result.nErrno));
    case platform::ProcessOutcome::kTimedOut:
        return Fail(kExitTime, "the PostScript did not finish within " + std::to_string(args.dwSeconds) + " seconds");
    case platform::ProcessOutcome::kCancelled:
        return Fail(kExitEnded, "ended on request");
    case platform::ProcessOutcome::kSignalled:
        if (result.nSignal == SIGXFSZ)
            return Fail(kExitLimit, "the PostScript wrote more than the " + SizeText(args.nFileBytes) +
                                        " a converted file may write, and was stopped");
        return Fail(kExitPostScript, "Ghostscript ended with signal " + std::to_string(result.nSignal));
    case platform::ProcessOutcome::kExited:
        break;
    }
    if (result.nExitCode != 0)
        return Fail(kExitPostScript, GhostscriptError(result.strOutput));
    return kExitDone;
}

// The notes the procedure set left before Ghostscript stopped: they may say why it did.
void PrintNotes(const PrivateFolder& folder)
{
    std::ifstream records(folder.File("records.txt"), std::ios::binary);
    std::string line;
    for (int n = 0; n < kMaxNotes && std::getline(records, line);)
        if (line.rfind("N ", 0) == 0) {
            std::fprintf(stderr, "kelvask: note: %s\n", line.c_str() + 2);
            ++n;
        }
}

int WriteOutput(const Arguments& args, const PrivateFolder& folder, CConversionBudget& budget)
{
    std::ifstream records(folder.File("records.txt"), std::ios::binary);
    std::filebuf file;
    if (!file.open(args.strOutput, std::ios::out | std::ios::binary | std::ios::trunc))
        return Fail(kExitOutput, "cannot write " + args.strOutput);
    CBudgetStreamBuf counted(file, budget);
    std::ostream out(&counted);
    PaintRecordSummary summary;
    CPictureMaker pictures(folder.Path(), args.strChosen, budget, TotalLimitText(args));
    ConvertPaintRecords(records, out, summary, &pictures);
    out.flush();
    const bool bClosed = file.close() != nullptr;
    if (!out || !bClosed || s_bEndRequested) {
        pictures.RemovePlaced();
        std::remove(args.strOutput.c_str());
        if (s_bEndRequested)
            return Fail(kExitEnded, "ended on request");
        if (counted.Passed())
            return Fail(kExitLimit, "the converted file would pass " + TotalLimitText(args) + " and was not written");
        return Fail(kExitOutput, "cannot write " + args.strOutput);
    }
    for (const std::string& note : summary.notes)
        std::fprintf(stderr, "kelvask: note: %s\n", note.c_str());
    return kExitDone;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    if (!ParseArguments(argc, argv, args))
        return Fail(kExitUsage, "usage: kelvask [-dTimeLimit=<seconds>] [-dFileLimit=<bytes>] [-dPictureLimit=<bytes>] "
                                "[-dTotalLimit=<bytes>] [-sChosenFile=<path>] -dNOPAUSE <input> -O: <output>");
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    if (access(args.strInput.c_str(), R_OK) != 0)
        return Fail(kExitInput, "cannot read " + args.strInput);
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    RemoveStaleFolders(base);
    PrivateFolder folder;
    if (!folder.Create(base))
        return Fail(kExitOutput, "cannot make a temporary folder");
    CConversionBudget budget(args.nTotalBytes);
    int nCode = RunGhostscript(args, folder, budget);
    if (nCode == kExitPostScript)
        PrintNotes(folder);
    if (nCode != kExitDone)
        return nCode;
    return WriteOutput(args, folder, budget);
}

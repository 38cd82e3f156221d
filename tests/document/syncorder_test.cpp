// A crash or power cut after an export or a save must leave the old file or the new one whole:
// the new file's data is on the disk before its name replaces the old one, and a saved
// drawing's new name is on the disk too (its folder synced after the rename). The order of
// the system calls is what decides it, so strace watches a run of the writers from outside.
#include "Dudoviza/export/bitmapexport.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/output/psexport.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/output/testdrawing.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The folder the writers write into when this executable runs again under strace.
constexpr const char* kWitnessFolderVariable = "VELLUMET_SYNC_WITNESS_FOLDER";

// One traced call: its name, its arguments as strace printed them and its result.
struct TracedCall {
    std::string name;
    std::string args;
    long result = -1;
};

// strace's log as calls in their order. A call another thread interrupted is printed as
// "<unfinished ...>" and later "<... name resumed>": the two halves are joined.
std::vector<TracedCall> ReadTrace(const std::string& log)
{
    static const std::regex call(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+).*$)");
    static const std::regex unfinished(R"(^(\d+)\s+(.*) <unfinished \.\.\.>$)");
    static const std::regex resumed(R"(^(\d+)\s+<\.\.\. \w+ resumed>(.*)$)");
    std::map<std::string, std::string> pending;
    std::vector<TracedCall> calls;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, unfinished)) {
            pending[m[1]] = m[2];
            continue;
        }
        if (std::regex_match(line, m, resumed))
            line = m[1].str() + " " + pending[m[1]] + m[2].str();
        if (std::regex_match(line, m, call))
            calls.push_back({m[1], m[2], std::stol(m[3])});
    }
    return calls;
}

// The first quoted path among a call's arguments, and the second.
std::string QuotedArg(const std::string& args, int nIndex)
{
    size_t at = 0;
    for (int i = 0; i <= nIndex; ++i) {
        const size_t open = args.find('"', at);
        const size_t close = open == std::string::npos ? open : args.find('"', open + 1);
        if (close == std::string::npos)
            return {};
        if (i == nIndex)
            return args.substr(open + 1, close - open - 1);
        at = close + 1;
    }
    return {};
}

bool IsRename(const TracedCall& c) { return c.name == "rename" || c.name == "renameat" || c.name == "renameat2"; }
bool IsSync(const TracedCall& c) { return c.name == "fsync" || c.name == "fdatasync"; }
// rename names its paths first and second; renameat and renameat2 put a folder before each.
std::string RenameFrom(const TracedCall& c) { return QuotedArg(c.args, 0); }
std::string RenameTo(const TracedCall& c) { return QuotedArg(c.args, 1); }

// What the trace shows of one file's replacement.
struct Replacement {
    bool bRenamed = false;
    bool bDataSyncedBefore = false;
    bool bFolderSyncedAfter = false;
};

Replacement Witness(const std::vector<TracedCall>& calls, const std::string& target, const std::string& folder)
{
    Replacement r;
    size_t nRename = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
        if (IsRename(calls[i]) && calls[i].result == 0 && RenameTo(calls[i]) == target)
            nRename = i;
    if (nRename == calls.size())
        return r;
    r.bRenamed = true;
    const std::string temp = RenameFrom(calls[nRename]);
    // The temporary file's last opening before the rename, and a sync of that descriptor
    // while it is still open.
    for (size_t i = nRename; i-- > 0;) {
        if (calls[i].name != "openat" || QuotedArg(calls[i].args, 0) != temp || calls[i].result < 0)
            continue;
        const std::string fd = std::to_string(calls[i].result);
        for (size_t j = i + 1; j < nRename; ++j) {
            if (calls[j].args == fd && calls[j].name == "close")
                break;
            if (calls[j].args == fd && IsSync(calls[j]) && calls[j].result == 0) {
                r.bDataSyncedBefore = true;
                break;
            }
        }
        break;
    }
    // The folder opened and synced after the rename, before the next file replaces another.
    size_t nEnd = nRename + 1;
    while (nEnd < calls.size() && !IsRename(calls[nEnd]))
        ++nEnd;
    for (size_t i = nRename + 1; i < nEnd; ++i) {
        std::string path = calls[i].name == "openat" ? QuotedArg(calls[i].args, 0) : std::string();
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        if (path != folder || calls[i].result < 0)
            continue;
        const std::string fd = std::to_string(calls[i].result);
        for (size_t j = i + 1; j < nEnd && !r.bFolderSyncedAfter; ++j)
            r.bFolderSyncedAfter = calls[j].args == fd && IsSync(calls[j]) && calls[j].result == 0;
    }
    return r;
}

} // namespace

// Run by SyncOrder.FilesAreOnTheDiskBeforeTheyReplaceTheOldOnes under strace: a drawing saved,
// exported as PostScript, EPS and BMP into the folder it is given.
TEST(SyncOrder, DISABLED_WritersForTheWitness)
{
    const char* pszFolder = std::getenv(kWitnessFolderVariable);
    ASSERT_NE(pszFolder, nullptr);
    const std::string folder = pszFolder;
    const platform::ScreenMetrics screen{1280, 1024, 96, 96, 32};
    platform::PinScreenMetrics(&screen);
    platform::ui::CTestDriver driver;
    COrvantaDoc doc;
    CLayer* pLayer = outputtest::NewDrawing(doc);
    auto* pRect = new CRectangle(CFPoint(72, 72), CFPoint(144, 108), 0.0);
    pLayer->m_Graphes.AddItem(pRect);
    pRect->GetSelectFlag() = 1;

    EXPECT_TRUE(doc.OnSaveDocument((folder + "/card.vlm").c_str()));
    for (int nFormat : {1, 2}) {
        const std::string name = nFormat == 1 ? "card.ps" : "card.eps";
        PSExportRequest request;
        request.strPathName = (folder + "/" + name).c_str();
        request.strFileTitle = name.c_str();
        request.nFormat = nFormat;
        CPSExport exporter(request.strPathName);
        EXPECT_TRUE(exporter.ExportPostScript(&doc, request));
    }
    EXPECT_TRUE(ExportBitmapFile((folder + "/card.bmp").c_str(), 72, CFRect(72, 72, 144, 108), doc.m_pAllLayer,
                                 RGB(255, 255, 255)));
    EXPECT_EQ(driver.Unanswered(), 0);
    platform::PinScreenMetrics(nullptr);
}

TEST(SyncOrder, FilesAreOnTheDiskBeforeTheyReplaceTheOldOnes)
{
    int nExit = -1;
    testsupport::RunCommand("strace -V >/dev/null 2>&1", &nExit);
    if (nExit != 0)
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it)";
    testsupport::TempDir dir;
    const std::string folder = dir.file("out");
    std::filesystem::create_directory(folder);
    const std::string log = dir.file("trace.txt");
    // Each file exists already: the new one replaces it.
    for (const char* name : {"card.vlm", "card.ps", "card.eps", "card.bmp"})
        testsupport::WriteFileBytes(folder + "/" + name, "the earlier file");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The leak checker cannot run under a tracer; the test's own run checks leaks.
    const std::string run = std::string("env ASAN_OPTIONS=detect_leaks=0 ") + kWitnessFolderVariable + "='" + folder + "' strace -f -qq -s 4096 -o '" + log +
                            "' -e trace=openat,close,fsync,fdatasync,rename,renameat,renameat2 '" + self +
                            "' --gtest_also_run_disabled_tests --gtest_filter=SyncOrder.DISABLED_WritersForTheWitness 2>&1";
    const std::string out = testsupport::RunCommand(run, &nExit);
    ASSERT_EQ(nExit, 0) << out;
    const std::vector<TracedCall> calls = ReadTrace(testsupport::ReadFileBytes(log));
    ASSERT_FALSE(calls.empty()) << "strace logged nothing: " << out;

    const struct {
        const char* name;
        bool bFolderSynced;
    } files[] = {{"card.vlm", true}, {"card.ps", false}, {"card.eps", false}, {"card.bmp", false}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const Replacement r = Witness(calls, folder + "/" + f.name, folder);
        EXPECT_TRUE(r.bRenamed);
        EXPECT_TRUE(r.bDataSyncedBefore) << "the new data must be on the disk before the rename";
        if (f.bFolderSynced)
            EXPECT_TRUE(r.bFolderSyncedAfter) << "the rename must be on the disk before the save reports success";
    }
}

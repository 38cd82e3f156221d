// Peak memory of the PostScript export of a drawing with a large linked picture against the
// same export without it: an uncompressed CMYK TIFF of about 300 MB (copied from its file)
// and an uncompressed RGB TIFF of 300 MB (decoded and turned into CMYK), each linked at its
// natural size, go from their files into the PostScript in bands, so that the export's peak
// resident memory stays within a few MB of the export of the drawing's other items alone.
//
// Each export runs in a child process of its own, after the drawing is built and the picture
// linked; the child's peak resident size is reset just before the export (clear_refs 5) and
// read from VmHWM after it. Prints both peaks and their difference, and exits 1 when the
// difference passes kMostExtraBytes.
#include "bench/output/benchdrawing.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/output/psexport.h"
#include "outside/general/imagefile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A picture of the benchmark: its side in pixels, its samples a pixel and its photometric
// interpretation.
struct BenchPicture {
    const char* pszName;
    uint32_t nSide;
    uint32_t nChannels;
    uint16_t nPhotometric;
};
// 8,660 x 8,660 CMYK pixels: 299,982,400 bytes of samples; 10,000 x 10,000 RGB pixels:
// 300,000,000 bytes.
constexpr BenchPicture kPictures[] = {{"CMYK", 8660, 4, 5}, {"RGB", 10000, 3, 2}};
constexpr uint16_t kPhotometricSeparated = 5;
constexpr int kPathItems = 1000;
constexpr long long kMostExtraBytes = 16ll << 20;
constexpr long long kBytesPerKilobyte = 1024;

std::string Folder()
{
    static const std::string folder = [] {
        std::string path = std::filesystem::temp_directory_path().string() + "/vellumet-linked-memory-" +
                           std::to_string(::getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Put16(std::vector<char>& out, uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

// An uncompressed, chunky TIFF of one strip, written row by row.
bool WriteTiff(const std::string& path, const BenchPicture& picture)
{
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;
    const uint32_t nSide = picture.nSide, nChannels = picture.nChannels;
    std::vector<Entry> entries = {
        {256, kLong, 1, nSide},          {257, kLong, 1, nSide},        {258, kShort, nChannels, 0},
        {259, kShort, 1, 1},             {262, kShort, 1, picture.nPhotometric}, {273, kLong, 1, 0},
        {277, kShort, 1, nChannels},     {278, kLong, 1, nSide},        {279, kLong, 1, nSide * nSide * nChannels},
        {282, kRational, 1, 0},          {283, kRational, 1, 0},        {284, kShort, 1, 1},
        {296, kShort, 1, 2},
    };
    // The ink set (CMYK) of separated samples.
    if (picture.nPhotometric == kPhotometricSeparated)
        entries.push_back({332, kShort, 1, 1});
    const uint32_t nEntries = uint32_t(entries.size());
    const uint32_t nIfd = 8, nExtra = nIfd + 2 + nEntries * 12 + 4;
    const uint32_t nBits = nExtra, nResolution = nBits + 8, nData = nResolution + 8;
    for (Entry& e : entries) {
        if (e.tag == 258)
            e.value = nBits;
        else if (e.tag == 273)
            e.value = nData;
        else if (e.type == kRational)
            e.value = nResolution;
    }
    std::vector<char> head{'I', 'I', 42, 0};
    Put32(head, nIfd);
    Put16(head, uint16_t(nEntries));
    for (const Entry& e : entries) {
        Put16(head, e.tag);
        Put16(head, e.type);
        Put32(head, e.count);
        if (e.type == kShort && e.count == 1) {
            Put16(head, uint16_t(e.value));
            Put16(head, 0);
        } else {
            Put32(head, e.value);
        }
    }
    Put32(head, 0);
    for (uint32_t i = 0; i < 4; ++i)
        Put16(head, i < nChannels ? 8 : 0);
    Put32(head, 300);
    Put32(head, 1);
    std::ofstream out(path, std::ios::binary);
    out.write(head.data(), std::streamsize(head.size()));
    std::vector<char> row(size_t(nSide) * nChannels);
    for (uint32_t y = 0; y < nSide; ++y) {
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = char((x * 7 + y * 3) & 0xFF);
        out.write(row.data(), std::streamsize(row.size()));
    }
    return bool(out);
}

long long PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * kBytesPerKilobyte;
    return -1;
}

// Builds the drawing (with the picture when given), then exports it with the peak reset
// before; the peak is written into the pipe.
[[noreturn]] void ExportInChild(const std::string& picture, int fd)
{
    COrvantaDoc doc;
    CAllLayer* pAll = outputbench::FillDrawing(doc, kPathItems, FALSE);
    if (!picture.empty()) {
        auto* pImage = new CGImageItem;
        pImage->SetFileName(picture.c_str());
        pImage->SetFileFormat(IMAGE_FORMAT_TIFF);
        if (!pImage->LoadPixels(kImagePlace, kImageDisplaySize))
            _exit(2);
        pAll->AddItem(pImage);
    }
    const std::string out = Folder() + "/export-" + std::to_string(::getpid()) + ".ps";
    PSExportRequest request;
    request.strPathName = out.c_str();
    request.strFileTitle = "bench.ps";
    request.nFormat = 1;
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    CPSExport exporter(out.c_str());
    const BOOL bDone = exporter.ExportPostScript(&doc, request);
    long long peak = bDone ? PeakResidentBytes() : -1;
    const long long nWritten = bDone ? (long long)std::filesystem::file_size(out) : 0;
    std::filesystem::remove(out);
    long long report[2] = {peak, nWritten};
    (void)!write(fd, report, sizeof report);
    _exit(bDone ? 0 : 3);
}

bool MeasureExport(const std::string& picture, long long& peak, long long& written)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ExportInChild(picture, fds[1]);
    }
    close(fds[1]);
    long long report[2] = {-1, 0};
    const bool bRead = read(fds[0], report, sizeof report) == ssize_t(sizeof report);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    peak = report[0];
    written = report[1];
    return bRead && WIFEXITED(status) && WEXITSTATUS(status) == 0 && peak > 0;
}

} // namespace

int main()
{
    long long nWithout = 0, nWrittenWithout = 0;
    if (!MeasureExport(std::string(), nWithout, nWrittenWithout)) {
        std::fprintf(stderr, "the export without a picture failed\n");
        return 2;
    }
    const double kMB = 1024.0 * 1024.0;
    std::printf("export without a picture: peak %.1f MB resident, %.1f MB written\n", nWithout / kMB,
                nWrittenWithout / kMB);
    bool bWithin = true;
    for (const BenchPicture& picture : kPictures) {
        const std::string path = Folder() + "/linked.tif";
        if (!WriteTiff(path, picture)) {
            std::fprintf(stderr, "the %s picture could not be written\n", picture.pszName);
            std::filesystem::remove_all(Folder());
            return 2;
        }
        long long nWith = 0, nWrittenWith = 0;
        const bool bWith = MeasureExport(path, nWith, nWrittenWith);
        std::filesystem::remove(path);
        if (!bWith) {
            std::fprintf(stderr, "the export with the %s picture failed\n", picture.pszName);
            std::filesystem::remove_all(Folder());
            return 2;
        }
        const double nSamples = double(picture.nSide) * picture.nSide * picture.nChannels;
        std::printf("export with %.1f MB of %s samples: peak %.1f MB resident, %.1f MB written; difference %.1f MB "
                    "(at most %.1f MB)\n",
                    nSamples / kMB, picture.pszName, nWith / kMB, nWrittenWith / kMB, (nWith - nWithout) / kMB,
                    kMostExtraBytes / kMB);
        bWithin = bWithin && nWith - nWithout <= kMostExtraBytes;
    }
    std::filesystem::remove_all(Folder());
    return bWithin ? 0 : 1;
}

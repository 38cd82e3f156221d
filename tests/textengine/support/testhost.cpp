#include "tests/textengine/support/testhost.h"

#include "platform/core/globalmem.h"

#include <algorithm>
#include <cstring>

namespace {

// The source: cells and the index of the next unread one.
struct HostSource {
    Cells cells;
    size_t position = 0;
    bool refuseUnget = false;
    int getCalls = 0;
    int ungetCalls = 0;
    // False while no host exists; GetChar then reports the end of the text and UngetChars fails.
    bool live = false;
};
HostSource g_source;

constexpr WORD kDroppedCodes[] = {TC_VOID, TC_YPOS, 0x8010, TC_CHARANGLE, 0x8A3E};

bool IsDropped(WORD code)
{
    return std::find(std::begin(kDroppedCodes), std::end(kDroppedCodes), code) != std::end(kDroppedCodes);
}

// Moves past the cells that the program drops before the next one it hands out.
void SkipDropped()
{
    Cells& cells = g_source.cells;
    size_t& i = g_source.position;
    while (i < cells.size()) {
        if (cells[i].code == TC_BRACKET) {
            // Skips to the first closing cell, so brackets don't nest; an unclosed one swallows
            // the rest of the text.
            while (i < cells.size() && cells[i].code != TC_BRACKET_END)
                ++i;
            if (i < cells.size())
                ++i;
        } else if (IsDropped(cells[i].code)) {
            ++i;
        } else {
            return;
        }
    }
}

} // namespace

TestHost::TestHost(const Cells& source)
{
    // A fresh source also clears the call counts and the refusal left by an earlier host.
    g_source = HostSource{};
    g_source.cells = source;
    g_source.live = true;
}

TestHost::~TestHost() { g_source = HostSource{}; }

int TestHost::UngetChars(TEXT* pCells, int nCount)
{
    ++g_source.ungetCalls;
    if (!g_source.live || g_source.refuseUnget || nCount < 0)
        return 0;
    const auto n = size_t(nCount);
    // Overwrites cells already passed, so what comes back may differ from what was read. After
    // reading A, a dropped cell and B, the position is 3; returning A and B moves it to 1 and
    // writes them over the dropped cell and B.
    if (g_source.position >= n) {
        g_source.position -= n;
        std::copy(pCells, pCells + n, g_source.cells.begin() + std::ptrdiff_t(g_source.position));
    } else {
        // More cells than were passed: the unread rest is rebuilt behind them.
        Cells rest(pCells, pCells + n);
        rest.insert(rest.end(), g_source.cells.begin() + std::ptrdiff_t(g_source.position), g_source.cells.end());
        g_source.cells = std::move(rest);
        g_source.position = 0;
    }
    return 1;
}

int TestHost::GetChar(TEXT* pCell)
{
    ++g_source.getCalls;
    SkipDropped();
    if (!g_source.live || g_source.position >= g_source.cells.size()) {
        // Only the code is set at the end; the cell's value stays as it was.
        pCell->code = TC_TEXTEND;
        return 0;
    }
    *pCell = g_source.cells[g_source.position++];
    return 1;
}

int TestHost::ReadBlock(void* pDest, int* pBytes, int bAdvance)
{
    const size_t unread = g_source.cells.size() - g_source.position;
    // Whole cells only, and a negative size counts as 0. Unlike GetChar, this also hands out the
    // cells that are normally dropped.
    const size_t count = std::min(unread, size_t(std::max(*pBytes, 0)) / sizeof(TEXT));
    if (count)
        std::memcpy(pDest, g_source.cells.data() + g_source.position, count * sizeof(TEXT));
    *pBytes = int(count * sizeof(TEXT));
    if (bAdvance)
        g_source.position += count;
    return 1;
}

int TestHost::Remaining(int)
{
    return int(g_source.cells.size() - g_source.position);
}

Cells TestHost::Unread() const
{
    return Cells(g_source.cells.begin() + std::ptrdiff_t(g_source.position), g_source.cells.end());
}

void TestHost::RefuseUnget(bool bRefuse) { g_source.refuseUnget = bRefuse; }
int TestHost::GetCharCalls() const { return g_source.getCalls; }
int TestHost::UngetCalls() const { return g_source.ungetCalls; }

LINEENV TestHost::ProgramLineEnv()
{
    constexpr int kProgramLatinLibrary = 3;
    LINEENV env;
    SIMPLEFONT& sf = env.m_SimpleFont;
    sf.SetFontLib(kProgramLatinLibrary);
    for (int lib : {0, 1, kProgramLatinLibrary})
        sf.SetLibFont(lib, 0);
    sf.SetXSize(42);
    sf.SetYSize(42);
    env.m_nLineGap = 0;
    return env;
}

TYPESETRUN TestHost::Typeset(const Cells& source, RECT rc, const LINEENV& env, const BLKATTR& attr)
{
    // Must exist before the formatter runs, since the callbacks read the source it sets up.
    TestHost host(source);
    TYPESETRUN run;
    // The formatter works on this copy, so any changes it makes are returned in the run.
    run.env = env;
    // The program asks for both marks with bit 0 of each record.
    constexpr DWORD kAskForMark = 0x01;
    run.marks.Start.dwFlags = kAskForMark;
    run.marks.End.dwFlags = kAskForMark;
    PROCS procs{&UngetChars, &GetChar, &ReadBlock, &Remaining};
    PLACERECT place{int(rc.left), int(rc.top), int(rc.right), int(rc.bottom), 0, 1};
    BLKATTR blk = attr;
    {
        PUBLICRECTFORMAT format(&procs, &place, &blk, &run.marks, &run.env, 42);
        format.SetPlaceRect(place);
        FORMATPARAM param;
        run.result = format.DoFormat(&param);
        format.EndFormat();
        run.place = format.GetPlaceRect();
        if (HGLOBAL h = format.GetDestHandle()) {
            const auto* p = static_cast<const TEXT*>(GlobalLock(h));
            // The length is in cells, not bytes. The block is copied, then freed here.
            run.out.assign(p, p + format.GetDestLength());
            GlobalUnlock(h);
            GlobalFree(h);
        }
    }
    // Taken while the host lives; its destructor empties the source.
    run.overflow = host.Unread();
    return run;
}

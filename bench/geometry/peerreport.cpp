// The benchmark program's own main: the usual console report, then a table of every work
// measured beside its peers: CPU times (of repeated runs the median; run with
// --benchmark_repetitions=11 --benchmark_enable_random_interleaving=true so that the rounds of
// ours and of the peers alternate and share the machine's load alike), the ratios of ours to
// each peer, and how time grows between the smallest and the
// largest size (the exponent k of time ~ size^k), and for works that count their crossings the
// growth of the crossings and of the time per crossing.
#include "platform/core/processheap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class CPeerReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The rounds are kept and their median taken at the end; the aggregates are left to
            // the console.
            if (run.run_type == Run::RT_Aggregate)
                continue;
            // Names are BM_<work>_<peer>/<size>.
            const std::string name = run.benchmark_name();
            const size_t slash = name.find('/'), under = name.rfind('_', slash);
            if (slash == std::string::npos || under == std::string::npos || name.rfind("BM_", 0) != 0)
                continue;
            const std::string work = name.substr(3, under - 3), peer = name.substr(under + 1, slash - under - 1);
            const int size = std::stoi(name.substr(slash + 1));
            const double ms = run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_Rounds[work][size][peer].push_back(ms);
            const auto counter = run.counters.find("crossings");
            if (counter != run.counters.end())
                m_Crossings[work][size][peer] = counter->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (auto& [work, sizes] : m_Rounds)
            for (auto& [size, peers] : sizes)
                for (auto& [peer, rounds] : peers)
                    m_Times[work][size][peer] = Median(rounds);
        std::printf("\n%-14s %7s %11s %11s %11s %9s %9s\n", "work", "size", "ours ms", "Qt ms", "lib2geom ms", "ours/Qt", "ours/2geom");
        for (const auto& [work, sizes] : m_Times) {
            for (const auto& [size, peers] : sizes) {
                std::printf("%-14s %7d %11s %11s %11s %9s %9s\n", work.c_str(), size, Cell(peers, "Ours").c_str(), Cell(peers, "Qt").c_str(),
                            Cell(peers, "Lib2geom").c_str(), Ratio(peers, "Qt").c_str(), Ratio(peers, "Lib2geom").c_str());
            }
            if (sizes.size() < 2)
                continue;
            const auto& first = *sizes.begin();
            const auto& last = *sizes.rbegin();
            std::printf("%-14s growth %d -> %d:", work.c_str(), first.first, last.first);
            for (const char* peer : {"Ours", "Qt", "Lib2geom"}) {
                if (first.second.count(peer) && last.second.count(peer))
                    std::printf("  %s %.2f", peer,
                                std::log(last.second.at(peer) / first.second.at(peer)) / std::log(double(last.first) / first.first));
            }
            std::printf("\n");
            PrintPerCrossing(work, first, last);
        }
    }

private:
    using Peers = std::map<std::string, double>;

    // Where the work's output itself grows faster than its size (the crossings of two dense
    // flowers), how the crossings grow and how the time per crossing grows, by the same
    // exponent of size.
    void PrintPerCrossing(const std::string& work, const std::pair<const int, Peers>& first, const std::pair<const int, Peers>& last) const
    {
        const auto counts = m_Crossings.find(work);
        if (counts == m_Crossings.end() || !counts->second.count(first.first) || !counts->second.count(last.first))
            return;
        const Peers& firstCount = counts->second.at(first.first);
        const Peers& lastCount = counts->second.at(last.first);
        const double sizeLog = std::log(double(last.first) / first.first);
        std::printf("%-14s per crossing %d -> %d:", work.c_str(), first.first, last.first);
        for (const char* peer : {"Ours", "Qt", "Lib2geom"}) {
            if (!first.second.count(peer) || !last.second.count(peer) || !firstCount.count(peer) || !lastCount.count(peer))
                continue;
            const double c0 = firstCount.at(peer), c1 = lastCount.at(peer);
            if (!(c0 > 0.0 && c1 > 0.0))
                continue;
            std::printf("  %s crossings %.2f time %.2f", peer, std::log(c1 / c0) / sizeLog,
                        std::log((last.second.at(peer) / c1) / (first.second.at(peer) / c0)) / sizeLog);
        }
        std::printf("\n");
    }

    static double Median(std::vector<double>& rounds)
    {
        std::sort(rounds.begin(), rounds.end());
        const size_t n = rounds.size();
        return n % 2 ? rounds[n / 2] : 0.5 * (rounds[n / 2 - 1] + rounds[n / 2]);
    }

    static std::string Cell(const Peers& peers, const char* peer)
    {
        const auto it = peers.find(peer);
        return it == peers.end() ? "-" : Format("%.2f", it->second);
    }
    static std::string Ratio(const Peers& peers, const char* peer)
    {
        const auto ours = peers.find("Ours"), other = peers.find(peer);
        return ours == peers.end() || other == peers.end() ? "-" : Format("%.2f", ours->second / other->second);
    }
    static std::string Format(const char* format, double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, format, v);
        return text;
    }

    std::map<std::string, std::map<int, std::map<std::string, std::vector<double>>>> m_Rounds;
    // The median of each work's rounds, by size and peer.
    std::map<std::string, std::map<int, Peers>> m_Times;
    // The "crossings" counter of the works that report one.
    std::map<std::string, std::map<int, Peers>> m_Crossings;
};

} // namespace

int main(int argc, char** argv)
{
    // Ours and the peers alike run under the heap settings the program starts with.
    platform::SetUpProcessHeap();
    benchmark::Initialize(&argc, argv);
    CPeerReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

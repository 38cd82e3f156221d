// The crossing search, splitting, cutting, union and outline give byte for byte the point lists they
// gave before their searches went through box trees and indexes: the digests below were
// taken from the all-pairs searches on the same table. The outside of a cut that falls into
// several regions is one closed figure for each region; its digests were taken since, and so
// were those of the densest figures, from the searches before the ray counts were summed.
#include "tests/geometry/resultdigests.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace geomtest;

// Each figure case is matched by name against the recorded digests, and the match has to hold in
// both directions. A case without a row is passed over, so a newly added case checks nothing until
// its digest is entered here. A row without a case makes the final count fall short.
TEST(ResultDigestTest, SameResultsAsTheAllPairsSearch)
{
    // The keys must equal the case names character for character, since they are the only link
    // between the two tables. Keys must also be distinct: a map built from a list keeps one entry
    // per key and drops a repeated row without a message, which would also lower the size used in
    // the final count.
    const std::map<std::string, uint64_t> expected = {
        {"union squares", 0x351a07dca518498dull},
        {"union flower circle", 0x49d2395689f4b49full},
        {"union flowers", 0xd20d8bbee42dad4dull},
        {"union bench 64", 0x7bacbe715238cea9ull},
        {"union bench 100", 0x406a6577fa73592full},
        {"union bench 400", 0x63a6f01979d696dbull},
        {"union bench 1000", 0xb4a7a5597a235e9full},
        {"union bench 5000", 0x98fd2be38301cd61ull},
        {"cut inside joined 512", 0x8380e5a9e8c431bdull},
        {"cut outside joined 512", 0x20e8648913cf881full},
        {"cut inside 512", 0xcc9b912bb094eddcull},
        {"union bars and circle", 0x76dbbfd7173cd75full},
        {"union blobs 0", 0x633623265dd51489ull},
        {"cut blobs 0", 0x3f5f8a0e40f62fb6ull},
        {"union blobs 1", 0x5f7d5a76b5e93777ull},
        {"cut blobs 1", 0xaca114f8c5035c6cull},
        {"union blobs 2", 0x79dfc21c6f3259d5ull},
        {"cut blobs 2", 0xf36c9e753e90872full},
        {"union blobs 3", 0x1b356fc0349c0b23ull},
        {"cut blobs 3", 0x14650fb0739d0383ull},
        {"union blobs 4", 0x1ff5392eae068d1bull},
        {"cut blobs 4", 0x3b38533c1f1b338dull},
        {"union blobs 5", 0x7fd3705a15d59081ull},
        {"cut blobs 5", 0xd4a974e99a65fef5ull},
        {"union blobs 6", 0x54a6d7c0d87386b9ull},
        {"cut blobs 6", 0xbc008a0e877410c2ull},
        {"union blobs 7", 0xb06baac50091fb1full},
        {"cut blobs 7", 0xcd2695c280bae21eull},
        {"union blobs 8", 0x6eeb995d047f70dbull},
        {"cut blobs 8", 0x27d9988911202b06ull},
        {"union blobs 9", 0xc04b5403e7f5e52full},
        {"cut blobs 9", 0x55cd0a713f4f2e12ull},
        {"union blobs 10", 0xd87e235427744e47ull},
        {"cut blobs 10", 0x21cf22ea723890adull},
        {"union blobs 11", 0x693f13092516ee71ull},
        {"cut blobs 11", 0xaa5b83db9cc657a2ull},
        {"cut inside joined 8", 0xf05ba797696d0e90ull},
        {"cut outside joined 8", 0xe6ae5b89bd2f1813ull},
        {"cut inside 8", 0xa6090d23d726d78cull},
        {"cut open 8", 0x68a4d7b0b1251a9dull},
        {"cut open joined 8", 0x1064122f8abee8c7ull},
        {"split 8", 0x8ad0ed8956505241ull},
        {"cut inside joined 32", 0xc9dd24743ddcf8f7ull},
        {"cut outside joined 32", 0x68a5dba5dfff7f3dull},
        {"cut inside 32", 0x0fcbeac404c95eb8ull},
        {"cut open 32", 0x73418d29d0423dc0ull},
        {"cut open joined 32", 0xad1d765e37a5fc1cull},
        {"split 32", 0x896c795792c1cbf6ull},
        {"cut inside joined 128", 0x035c3bb14f9919ccull},
        {"cut outside joined 128", 0x62b8c0243a7d64e3ull},
        {"cut inside 128", 0x04757fe28c196163ull},
        {"cut open 128", 0x10ad63b14138a6eeull},
        {"cut open joined 128", 0x4f478c70965a15faull},
        {"split 128", 0x307bcb3734d546f3ull},
        {"outline flower circle 8", 0x4ffc6afb35cdce61ull},
        {"outline flower circle 40", 0x8da7cf08d324e979ull},
        {"outline flower circle 200", 0x6b900ee6ec54acc1ull},
        {"outline squares", 0x522f8fdefd18c18dull},
        {"outline blobs 0", 0xe8300bcd0ced3a89ull},
        {"outline blobs 1", 0xebb26581e8d3c8fbull},
        {"outline blobs 2", 0x78e978f26c686967ull},
        {"outline blobs 3", 0xa18d83d1938fbc69ull},
        {"outline blobs 4", 0xcde3d9ae267f0dc9ull},
        {"outline blobs 5", 0xdc48269fb76e8943ull},
        {"outline blobs 6", 0x736052238b62e05bull},
        {"outline blobs 7", 0xd25fb01da212cf4full},
        {"cut square by bars", 0xfcd80e467e5621afull},
        {"split square by square", 0x0ed9e59c8bc39a72ull},
    };
    // Counts comparisons made, not comparisons passed, so a wrong digest does not also upset the
    // total.
    int nChecked = 0;
    for (const DigestCase& c : DigestCases()) {
        const auto it = expected.find(c.name);
        // The case is skipped before its run, so figures without a digest cost no geometry work
        // here.
        if (it == expected.end())
            continue;
        // A mismatch prints just two 64-bit numbers; the trace adds the case name, without which
        // the failing figure could not be told.
        SCOPED_TRACE(c.name);
        // Expecting instead of asserting lets the loop go on after a mismatch, so one run lists
        // the affected cases together.
        EXPECT_EQ(c.run(), it->second);
        ++nChecked;
    }
    // Without this check a renamed or removed case would leave its row unused and the test would
    // still pass. An empty case list would pass as well. Case names need to be unique, because two
    // cases with one name count twice against a single row.
    EXPECT_EQ(nChecked, static_cast<int>(expected.size()));
}

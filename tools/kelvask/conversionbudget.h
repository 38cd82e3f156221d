// The disk one conversion may take at once: what lies in the private folder (the records, the
// side files of pictures, anything the PostScript writes there), the finished pictures and the
// import file. Ghostscript's folder is measured while it runs (FolderBytes: the blocks the disk
// gives each file, each at least a block, so that many small files count too); a picture or
// the import file takes its bytes before it is written (Take), and what does not fit is not
// written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <streambuf>
#include <string>

class CConversionBudget {
public:
    explicit CConversionBudget(uint64_t nLimit) : m_nLimit(nLimit) {}

    uint64_t Left() const { return m_nLimit - std::min(m_nLimit, InUse()); }
    // Counts nBytes as written outside the folder; false, counting nothing, when they do not
    // fit.
    bool Take(uint64_t nBytes);
    // Measures the folder anew; false when the conversion takes more than its limit.
    bool MeasureFolder(const std::string& strFolder);

private:
    uint64_t InUse() const { return m_nFolder + m_nTaken; }

    uint64_t m_nLimit;
    uint64_t m_nFolder = 0; // what the private folder held when last measured
    uint64_t m_nTaken = 0;  // pictures placed and the import file
};

// The disk strFolder takes: the blocks of the folder and of everything under it (not
// following links), each entry at least one block of kBlockBytes.
uint64_t FolderBytes(const std::string& strFolder);

// A stream buffer that writes through to another and takes each byte from the budget first:
// past the limit it writes nothing more and its stream fails, with Passed true.
class CBudgetStreamBuf : public std::streambuf {
public:
    CBudgetStreamBuf(std::streambuf& target, CConversionBudget& budget) : m_target(target), m_budget(budget) {}
    bool Passed() const { return m_bPassed; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* p, std::streamsize n) override;
    int sync() override { return m_target.pubsync(); }

private:
    std::streambuf& m_target;
    CConversionBudget& m_budget;
    bool m_bPassed = false;
};

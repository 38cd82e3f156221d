// Widths of single-byte characters kept by line environment: a barcode's texts ask the width of
// each character they place, barcode after barcode in the same font and size, and the size
// calculator finds the character's class and looks it up in the width tables every time. A
// width is kept by every byte of the environment and the count of font enumerations (the width
// tables come from those), as the kept typesets are; characters of two bytes are not kept.
#pragma once

#include "outside/quillanrecords/lineenv.h"
#include "platform/core/types.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <mutex>
#include <vector>

class CFONTSIZE;

class CKeptCharWidths {
public:
    // The one the process's barcodes share.
    static CKeptCharWidths& Shared();

    static constexpr size_t kCodes = 256;
    // The widths of the single-byte characters known so far in one environment.
    struct KnownWidths {
        std::bitset<kCodes> known;
        std::array<WORD, kCodes> widths{};
    };

    // The width in engine units fontSize.GetCharW gives wChar (its class found) in env,
    // horizontally and not as a symbol.
    WORD Width(CFONTSIZE& fontSize, const LINEENV& env, WORD wChar);
    // A copy of the widths known in env: a text that measures many characters finds its
    // environment once, and asks Width only for those not known yet.
    KnownWidths Known(const LINEENV& env);

    // Forgets every kept width.
    void Clear();
    size_t GetCount() const { return m_tables.size(); }

    static constexpr size_t kMaxTables = 16;

private:
    struct Table {
        unsigned nGeneration = 0;
        LINEENV env;
        KnownWidths kept;
    };
    Table& TableFor(const LINEENV& env);

    std::mutex m_mutex;
    std::vector<Table> m_tables;
    size_t m_nNext = 0;   // the table the next new environment replaces when all are used
    size_t m_nLast = 0;   // the table found last, tried first
};

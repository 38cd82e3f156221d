// The text the text-engine benchmarks share: 1 MB of mixed Chinese and Latin text (GBK bytes)
// in blocks of about 4,000 cells, the font folder with Liberation Sans' widths, and the
// drawing program's way of typesetting a block through the host interface.
#pragma once

#include "tests/textengine/textcells.h"

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace benchtext {

constexpr int kEm = 108;                 // 42 quarter points in engine units

// One block: the cells the engine is given and the same text as paragraphs for Qt.
struct Block {
    Cells cells;
    std::vector<QString> paragraphs;
    size_t bytes = 0;
};

const std::vector<Block>& Text();

// A font folder with the width file of Liberation Sans as font 0, made from the font's own
// advances at a 96-pixel em, and the engine profile that names it.
class EngineFonts {
public:
    EngineFonts();
    ~EngineFonts();

private:
    std::filesystem::path m_dir;
};

// One interface object per block, the rest of a full rectangle typeset again as the next
// block; the number of lines.
int TypesetBlock(const Cells& cells, int width);

} // namespace benchtext

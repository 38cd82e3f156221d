// Cell streams for the text library tests: literals, and global memory blocks of exactly the
// cells given, so that the sanitizer catches any read past them.
#pragma once

#include "platform/core/globalmem.h"
#include "textengine/include/commands.h"
#include "textengine/include/textcell.h"

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

using Cells = std::vector<TEXT>;

// A character cell of host text.
inline TEXT Ch(WORD value) { return TEXT{0, value}; }
// A character cell of formatted output at x.
inline TEXT ChAt(WORD x, WORD value) { return TEXT{x, value}; }
inline TEXT Cmd(WORD code, WORD value = 0) { return TEXT{code, value}; }

// The characters of text with a kern of the given size between each two, ended by a line end.
inline Cells Spaced(const std::string& text, SHORT kern)
{
    Cells cells;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
            cells.push_back(Cmd(TC_KERN, WORD(kern)));
        cells.push_back(Ch(BYTE(text[i])));
    }
    cells.push_back(Cmd(TC_LINEEND));
    return cells;
}

// The characters of text, nothing between them.
inline Cells Plain(const std::string& text)
{
    Cells cells;
    for (char c : text)
        cells.push_back(Ch(BYTE(c)));
    return cells;
}

inline Cells Joined(std::initializer_list<Cells> parts)
{
    Cells cells;
    for (const Cells& part : parts)
        cells.insert(cells.end(), part.begin(), part.end());
    return cells;
}

// A math box: its open cell, its parameter cells, each argument ended by its end cell, and its
// close.
inline Cells BoxCells(WORD open, WORD value, std::initializer_list<Cells> args, const Cells& params = {})
{
    Cells c = {Cmd(open, value)};
    c.insert(c.end(), params.begin(), params.end());
    for (const Cells& a : args) {
        c.insert(c.end(), a.begin(), a.end());
        c.push_back(Cmd(TC_ARGEND));
    }
    c.push_back(Cmd(BoxCloseCode(open)));
    return c;
}

// An n by n matrix of one entry.
inline Cells MatrixCells(int n, const Cells& entry)
{
    Cells c = {Cmd(TC_MATRIXBOX, WORD(n << 10 | n << 4)), Cmd(TC_BOXPARAM, 20)};
    for (int e = 0; e < n * n; ++e) {
        c.insert(c.end(), entry.begin(), entry.end());
        c.push_back(Cmd(TC_ARGEND));
    }
    c.push_back(Cmd(BoxCloseCode(TC_MATRIXBOX)));
    return c;
}

inline bool operator==(const TEXT& a, const TEXT& b) { return a.code == b.code && a.value == b.value; }
inline void PrintTo(const TEXT& t, std::ostream* os)
{
    *os << std::hex << "{0x" << t.code << ", 0x" << t.value << "}" << std::dec;
}

class CellBlock {
public:
    explicit CellBlock(const Cells& cells)
        : m_h(GlobalAlloc(GMEM_MOVEABLE, cells.size() * sizeof(TEXT))), m_n(int(cells.size()))
    {
        auto* p = static_cast<TEXT*>(GlobalLock(m_h));
        if (!cells.empty())
            std::memcpy(p, cells.data(), cells.size() * sizeof(TEXT));
        GlobalUnlock(m_h);
    }
    ~CellBlock() { GlobalFree(m_h); }
    CellBlock(const CellBlock&) = delete;
    CellBlock& operator=(const CellBlock&) = delete;

    HGLOBAL Handle() const { return m_h; }
    int Length() const { return m_n; }
    Cells Read() const
    {
        Cells out(static_cast<size_t>(m_n));
        const auto* p = static_cast<const TEXT*>(GlobalLock(m_h));
        if (m_n)
            std::memcpy(out.data(), p, size_t(m_n) * sizeof(TEXT));
        GlobalUnlock(m_h);
        return out;
    }

private:
    HGLOBAL m_h;
    int m_n;
};

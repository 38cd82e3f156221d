// hyphtrie <hyphen.tex> <out.cpp>: writes the pattern trie and the value words that
// libquillan3 reads in place of its two pattern resources.
#include "patterntrie.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

void WriteBytes(std::ostream& out, const char* name, const std::vector<uint8_t>& bytes)
{
    out << "extern const unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 16 ? " " : "\n    ") << unsigned(bytes[i]) << ",";
    out << "\n};\nextern const std::size_t " << name << "Size = " << bytes.size() << ";\n\n";
}

std::vector<uint8_t> LittleEndian(const std::vector<uint16_t>& words)
{
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(uint8_t(w & 0xFF));
        bytes.push_back(uint8_t(w >> 8));
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: hyphtrie <hyphen.tex> <out.cpp>\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        const auto patterns = hyphtrie::ParsePatterns(text.str());
        const hyphtrie::Tables t = hyphtrie::BuildTables(patterns);
        std::ostringstream out;
        out << "// Made by tools/hyphtrie from textengine/data/hyphen.tex (" << patterns.size()
            << " patterns): the English hyphenation trie and its value words. Do not edit.\n"
            << "#include <cstddef>\n\n";
        WriteBytes(out, "HyphenPatternTrie", t.trie);
        WriteBytes(out, "HyphenPatternValues", LittleEndian(t.values));
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        std::printf("hyphtrie: %zu patterns, trie %zu bytes, values %zu bytes\n", patterns.size(), t.trie.size(),
                    t.values.size() * 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hyphtrie: %s\n", e.what());
        return 1;
    }
    return 0;
}

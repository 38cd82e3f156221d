/*
 * Turns the \patterns block of a TeX hyphenation file into a packed byte trie and a table of
 * 16-bit value words. ParsePatterns splits each pattern into letters and the values between them;
 * BuildTables grows a tree of Nodes from these, gives each node with children a base, and writes
 * one four-byte record per child at base + slot. Records of different nodes interleave, and the
 * letter in a record shows whose it is. The order of steps matters: moving values down adds
 * children, so it must end before packing, and records hold the children's bases, so packing must
 * end before writing.
 */
#include "patterntrie.h"

#include <algorithm>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <stdexcept>

namespace hyphtrie {

namespace {

// The backquote comes just before 'a' in ASCII, so it takes slot 0 and the letters take 1 to 26.
// It replaces the '.' of the patterns.
constexpr char kMarker = '`';
constexpr int kSlots = 27;
constexpr int kValuesPerWord = 5;
constexpr int kValueBits = 3;
constexpr int kMaxValue = 7;
constexpr int kMaxLeafValues = 10;
// Five values of three bits fill bits 0 to 14, which leaves bit 15 for this flag.
constexpr uint16_t kMoreValues = 0x8000;
constexpr int kMaxIndex = 0xFFFF;
constexpr uint8_t kTagInner = 'A';
constexpr uint8_t kTagEnd = 'B';
constexpr uint8_t kTagEndGoesOn = 'C';

int SlotOf(char c) { return c - kMarker; }
char LetterOf(int slot) { return char(kMarker + slot); }

struct Node {
    std::unique_ptr<Node> child[kSlots];
    std::vector<int> values;  // empty: no pattern ends here
    int depth = 0;
    int base = -1;

    bool HasChildren() const
    {
        return std::any_of(std::begin(child), std::end(child), [](const auto& c) { return c != nullptr; });
    }
};

void MergeValues(std::vector<int>& into, const std::vector<int>& from)
{
    // The larger value wins at each place and a missing one counts as 0: {0, 1} and {0, 0, 2} give
    // {0, 1, 2}.
    if (into.size() < from.size())
        into.resize(from.size(), 0);
    for (size_t k = 0; k < from.size(); ++k)
        into[k] = std::max(into[k], from[k]);
}

bool AllZero(const std::vector<int>& v)
{
    return std::all_of(v.begin(), v.end(), [](int x) { return x == 0; });
}

// A pattern end with children keeps only five values; the rest go to every slot below.
void PushDownLateValues(Node& node)
{
    if (node.values.size() <= size_t(kValuesPerWord) || !node.HasChildren())
        return;
    // A child is one letter deeper, hence one value more. With {0, 0, 0, 0, 0, 3}, late becomes
    // {0, 0, 0, 0, 0, 3, 0}, the node's own values are cleared, and all 27 slots receive late,
    // empty ones as new nodes.
    std::vector<int> late(node.values.size() + 1, 0);
    for (size_t k = kValuesPerWord; k < node.values.size(); ++k)
        late[k] = node.values[k];
    node.values.resize(kValuesPerWord);
    if (AllZero(node.values))
        node.values.clear();
    if (AllZero(late))
        return;
    for (auto& c : node.child) {
        if (!c) {
            c = std::make_unique<Node>();
            c->depth = node.depth + 1;
        }
        MergeValues(c->values, late);
    }
}

std::vector<Node*> BreadthFirst(Node& root)
{
    std::vector<Node*> order{&root};
    // The list grows while it is walked, so it is indexed and not iterated. Parents come before
    // children, so values pushed into a child are pushed on when its turn comes.
    for (size_t i = 0; i < order.size(); ++i) {
        PushDownLateValues(*order[i]);
        for (auto& c : order[i]->child)
            if (c)
                order.push_back(c.get());
    }
    return order;
}

// First fit: the lowest base not taken by another node whose used slots are all free.
void PackBases(const std::vector<Node*>& order, std::vector<bool>& used)
{
    std::set<int> bases;
    for (Node* node : order) {
        std::vector<int> slots;
        for (int s = 0; s < kSlots; ++s)
            if (node->child[s])
                slots.push_back(s);
        if (slots.empty())
            continue;
        for (int b = 0;; ++b) {
            // Two nodes with one base would both accept a record whose letter fits. With distinct
            // bases, base 0 slot 5 and base 4 slot 1 meet at record 5, but the letter tells them
            // apart. The root comes first and so gets base 0.
            if (bases.count(b))
                continue;
            // Records past the end count as free, so the search always ends.
            const bool fits = std::all_of(slots.begin(), slots.end(),
                                          [&](int s) { return size_t(b + s) >= used.size() || !used[size_t(b + s)]; });
            if (!fits)
                continue;
            for (int s : slots) {
                if (size_t(b + s) >= used.size())
                    used.resize(size_t(b + s) + 1, false);
                used[size_t(b + s)] = true;
            }
            node->base = b;
            bases.insert(b);
            break;
        }
        if (node->base > kMaxIndex)
            throw std::runtime_error("pattern trie outgrows its 16-bit links");
    }
}

uint16_t PackWord(const std::vector<int>& values, size_t from)
{
    uint16_t w = 0;
    // Value k goes to bits 3k to 3k + 2: {0, 1, 2} packs to 8 + 128 = 136.
    for (size_t k = 0; k < size_t(kValuesPerWord) && from + k < values.size(); ++k)
        w = uint16_t(w | (values[from + k] << (kValueBits * k)));
    return w;
}

class ValueTable {
public:
    std::vector<uint16_t> words;

    int AddEnd(const std::vector<int>& values)
    {
        if (values.size() > size_t(kMaxLeafValues))
            throw std::runtime_error("a pattern carries more than ten values");
        std::vector<uint16_t> group{PackWord(values, 0)};
        if (values.size() > size_t(kValuesPerWord) && !AllZero({values.begin() + kValuesPerWord, values.end()})) {
            group[0] = uint16_t(group[0] | kMoreValues);
            group.push_back(PackWord(values, kValuesPerWord));
        }
        // Ends with equal words share one entry, so a returned index may belong to several
        // patterns and its words must not be changed later.
        auto found = m_Shared.find(group);
        if (found != m_Shared.end())
            return found->second;
        const int at = Append(group);
        m_Shared.emplace(group, at);
        return at;
    }
    // The second word is the link to the children. Since no two nodes have the same base, looking
    // for an equal pair to share would find none.
    int AddEndGoingOn(const std::vector<int>& values, int base) { return Append({PackWord(values, 0), uint16_t(base)}); }

private:
    int Append(const std::vector<uint16_t>& group)
    {
        const int at = int(words.size());
        if (at + int(group.size()) - 1 > kMaxIndex)
            throw std::runtime_error("pattern values outgrow their 16-bit index");
        words.insert(words.end(), group.begin(), group.end());
        return at;
    }
    std::map<std::vector<uint16_t>, int> m_Shared;
};

} // namespace

std::vector<Pattern> ParsePatterns(const std::string& texText)
{
    const std::string open = "\\patterns{";
    const size_t start = texText.find(open);
    if (start == std::string::npos)
        throw std::runtime_error("no \\patterns block");
    std::vector<Pattern> patterns;
    Pattern cur;
    bool inToken = false;
    auto finish = [&] {
        if (inToken) {
            // values[k] stands before letter k and the last one after the final letter, so a
            // missing digit is filled in as 0: "a1b" gives the letters "ab" and the values {0, 1,
            // 0}.
            if (cur.values.size() == cur.letters.size())
                cur.values.push_back(0);
            patterns.push_back(cur);
        }
        cur = Pattern{};
        inToken = false;
    };
    for (size_t i = start + open.size(); i < texText.size(); ++i) {
        const char c = texText[i];
        if (c == '%') {
            finish();
            i = texText.find('\n', i);
            // This must be tested before the loop's ++i, which would wrap npos round to 0 and read
            // the text again from its start.
            if (i == std::string::npos)
                break;
            continue;
        }
        if (c == '}') {
            finish();
            return patterns;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            finish();
            continue;
        }
        inToken = true;
        if (c >= '0' && c <= '9') {
            if (c - '0' > kMaxValue)
                throw std::runtime_error("a pattern value above 7");
            cur.values.push_back(c - '0');
            continue;
        }
        if (c != '.' && (c < 'a' || c > 'z'))
            throw std::runtime_error(std::string("a pattern character that is no letter: ") + c);
        if (cur.values.size() == cur.letters.size())
            cur.values.push_back(0);
        cur.letters.push_back(c == '.' ? kMarker : c);
    }
    throw std::runtime_error("the \\patterns block does not end");
}

Tables BuildTables(const std::vector<Pattern>& patterns)
{
    Node root;
    for (const Pattern& p : patterns) {
        Node* node = &root;
        for (char c : p.letters) {
            auto& next = node->child[SlotOf(c)];
            if (!next) {
                next = std::make_unique<Node>();
                next->depth = node->depth + 1;
            }
            node = next.get();
        }
        MergeValues(node->values, p.values);
    }
    const std::vector<Node*> order = BreadthFirst(root);
    std::vector<bool> used;
    PackBases(order, used);

    Tables t;
    // Records that no child uses stay zero, and 0 is none of the three tags.
    t.trie.assign(used.size() * 4, 0);
    ValueTable values;
    for (Node* node : order) {
        for (int s = 0; s < kSlots; ++s) {
            const Node* c = node->child[s].get();
            if (!c)
                continue;
            uint8_t tag = kTagInner;
            // A childless node still has base -1 here, but it always carries values, so the field
            // is replaced by their index below.
            int field = c->base;
            if (!c->values.empty()) {
                // Counted after the push down, so nodes made by it are included.
                ++t.patternEnds;
                tag = c->HasChildren() ? kTagEndGoesOn : kTagEnd;
                field = c->HasChildren() ? values.AddEndGoingOn(c->values, c->base) : values.AddEnd(c->values);
            }
            // The 16-bit field is stored low byte first: 300 becomes 0x2C, 0x01.
            uint8_t* r = &t.trie[size_t(node->base + s) * 4];
            r[0] = tag;
            r[1] = uint8_t(LetterOf(s));
            r[2] = uint8_t(field & 0xFF);
            r[3] = uint8_t(field >> 8);
        }
    }
    t.values = std::move(values.words);
    return t;
}

} // namespace hyphtrie

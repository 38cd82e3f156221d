// Short texts typeset once and kept: the character a barcode prints outside its symbol, or its
// mark, comes again barcode after barcode in the same font and size, and typesetting it costs
// more than the rest of its text item. A text is kept by every byte of what typesetting reads
// from the item (its cells and its line environment's fields), the rectangle, and the count of font
// enumerations (the widths and metrics the engine reads come from those); a kept result is
// the item's text as typesetting left it: the cells (in a block of the same size), the
// selection and the caret.
#pragma once

#include "platform/core/types.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

class CTextItem;

class CShortTextTypesets {
public:
    // The one the process's barcodes share.
    static CShortTextTypesets& Shared();

    // As item.Typeset(rect) leaves the item, from the kept result where there is one. Texts
    // longer than kMaxCells cells, or with overflow, are typeset as they are.
    void Typeset(CTextItem& item, const RECT& rect);

    size_t GetCount() const { return m_kept.size(); }
    // Forgets every kept text, so that the next one is typeset anew.
    void Clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_kept.clear();
    }

    static constexpr int kMaxCells = 4;
    static constexpr size_t kMaxKept = 256;

private:
    struct Kept {
        std::string cells;  // the typeset cells' bytes
        size_t nBlockBytes = 0;
        int nTextLen = 0;
        int nSelStart = 0;
        int nSelEnd = 0;
        int nCaret = 0;
    };
    // Hashes a key by its ends: the font count and rectangle before the line environment, the
    // selection and cells after it. The environment (most of the key's bytes) is the same for
    // nearly every text kept, so hashing it only costs time; keys are still compared whole.
    struct KeyHash {
        size_t operator()(const std::string& key) const;
    };
    static bool Key(const CTextItem& item, const RECT& rect, std::string& key);
    static bool Keep(const CTextItem& item, Kept& kept);
    static bool Give(const Kept& kept, CTextItem& item);

    std::mutex m_mutex;
    std::unordered_map<std::string, Kept, KeyHash> m_kept;
};

/*
 * Answers character widths from a small set of tables, one per line environment and font
 * generation, and measures with the size calculator only on a miss. Width and Known take the mutex
 * and then call TableFor, which finds or claims a table and relies on that lock being held. Once
 * all tables are in use, they are replaced in turn.
 */
#include "Dudoviza/text/keptcharwidths.h"

#include "Dudoviza/text/textdefstyle.h"
#include "outside/quillanrecords/fontsize.h"

#include <cstring>

namespace {

// Padding bytes count too, so environments with equal fields may not match; that costs another
// table, not a wrong width.
bool SameEnv(const LINEENV& a, const LINEENV& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(LINEENV)) == 0;
}

// GetCharW as the barcode texts ask it: horizontal, class found, not a symbol.
WORD MeasureCharWidth(CFONTSIZE& fontSize, const LINEENV& env, WORD wChar)
{
    WORD wWidth = 0;
    int nFlag = 0;
    fontSize.GetCharW(&wWidth, wChar, CHARTYPE_FIND, &env, FALSE, &nFlag, FALSE);
    return wWidth;
}

} // namespace

CKeptCharWidths& CKeptCharWidths::Shared()
{
    static CKeptCharWidths widths;
    return widths;
}

void CKeptCharWidths::Clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_tables.clear();
    m_nNext = 0;
    m_nLast = 0;
}

CKeptCharWidths::Table& CKeptCharWidths::TableFor(const LINEENV& env)
{
    const unsigned nGeneration = CTextDefStyle::GetFontGeneration();
    const auto holds = [&](const Table& t) { return t.nGeneration == nGeneration && SameEnv(t.env, env); };
    if (m_nLast < m_tables.size() && holds(m_tables[m_nLast]))
        return m_tables[m_nLast];
    for (size_t i = 0; i < m_tables.size(); ++i) {
        if (holds(m_tables[i])) {
            m_nLast = i;
            return m_tables[i];
        }
    }
    if (m_tables.size() < kMaxTables) {
        m_nLast = m_tables.size();
        m_tables.emplace_back();
    } else {
        m_nLast = m_nNext;
        m_nNext = (m_nNext + 1) % kMaxTables;
    }
    Table& table = m_tables[m_nLast];
    table.nGeneration = nGeneration;
    // Copied as raw bytes, padding included, so that SameEnv matches the same record next time.
    std::memcpy(static_cast<void*>(&table.env), static_cast<const void*>(&env), sizeof(LINEENV));
    // Clearing the bits is enough to retire a replaced table's widths, since Width reads an entry
    // only when its bit is set.
    table.kept.known.reset();
    return table;
}

WORD CKeptCharWidths::Width(CFONTSIZE& fontSize, const LINEENV& env, WORD wChar)
{
    if (wChar >= kCodes)
        return MeasureCharWidth(fontSize, env, wChar);
    const std::lock_guard<std::mutex> lock(m_mutex);
    KnownWidths& kept = TableFor(env).kept;
    if (!kept.known.test(wChar)) {
        kept.widths[wChar] = MeasureCharWidth(fontSize, env, wChar);
        kept.known.set(wChar);
    }
    return kept.widths[wChar];
}

CKeptCharWidths::KnownWidths CKeptCharWidths::Known(const LINEENV& env)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return TableFor(env).kept;
}

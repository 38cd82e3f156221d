/*
 * Fills a text item's global memory block with cells, one after another. The constructor swaps the
 * old block for a new locked one, the adding methods all end in one bounds-checked write, and the
 * destructor unlocks. The running count is kept in the item itself, so the item must outlive the
 * writer and nothing else may replace its block meanwhile.
 */
#include "Dudoviza/text/barcodetextcells.h"

#include "platform/core/globalmem.h"
#include "Dudoviza/text/textitem.h"
#include "textengine/include/commands.h"

#include <string>

namespace barcode {

namespace {

constexpr double kPerCent = 100.0;
constexpr double kRoundUp = 0.5;
// A character cell has no command code.
constexpr WORD kCharCode = 0;

// The first byte of a double-byte character of the code page.
constexpr BYTE kFirstLeadByte = 0x81;
constexpr int kBitsPerByte = 8;

} // namespace

CBarcodeTextCells::CBarcodeTextCells(CTextItem& item, int nCapacity) : m_item(item), m_nCapacity(nCapacity)
{
    if (m_item.m_hText != nullptr)
        GlobalFree(m_item.m_hText);
    // A capacity of 0 or less still gets a one-cell block, though Add then writes nothing into it.
    m_item.m_hText = GlobalAlloc(GHND, sizeof(TEXT) * static_cast<size_t>(nCapacity > 0 ? nCapacity : 1));
    m_item.m_nTextLen = 0;
    if (m_item.m_hText != nullptr)
        m_pCells = static_cast<TEXT*>(GlobalLock(m_item.m_hText));
}

CBarcodeTextCells::~CBarcodeTextCells()
{
    if (m_pCells != nullptr)
        GlobalUnlock(m_item.m_hText);
}

void CBarcodeTextCells::Add(WORD wCode, WORD wValue)
{
    // After a failed allocation or lock every cell is dropped here and the item's count stays 0.
    if (m_item.m_nTextLen >= m_nCapacity || m_pCells == nullptr)
        return;
    m_pCells[m_item.m_nTextLen] = TEXT{wCode, wValue};
    ++m_item.m_nTextLen;
}

void CBarcodeTextCells::AddChar(WORD wChar)
{
    Add(kCharCode, wChar);
}

void CBarcodeTextCells::AddMove(int nDistance)
{
    // A negative move keeps its low 16 bits: -5 is stored as 0xFFFB.
    Add(TC_KERN, static_cast<WORD>(nDistance));
}

void CBarcodeTextCells::AddBytes(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<BYTE>(bytes[i]);
        // The bytes B0 A1 become the one cell 0xB0A1; a high byte that ends the text has no
        // partner and gets a cell of its own.
        if (lead >= kFirstLeadByte && i + 1 < bytes.size()) {
            AddChar(static_cast<WORD>((lead << kBitsPerByte) | static_cast<BYTE>(bytes[++i])));
            continue;
        }
        AddChar(lead);
    }
}

void CBarcodeTextCells::AddEnd()
{
    Add(TC_LINEEND, 0);
}

int CBarcodeTextCells::GetCount() const
{
    return m_item.m_nTextLen;
}

void SetTitleCells(CTextItem& item, double dScale, double dWidthReduce)
{
    const int nScale = static_cast<int>(dScale * kPerCent + kRoundUp);
    const int nReduce = static_cast<int>(dWidthReduce + kRoundUp);
    CBarcodeTextCells cells(item, TITLE_CELL_COUNT);
    // The end cell always fits: the digits give way first.
    const std::string text = "M " + std::to_string(nScale) + "  B " + std::to_string(nReduce);
    // A scale of 1.0 and a reduction of 20 give "M 100  B 20", 11 characters and so 12 cells with
    // the end.
    cells.AddBytes(text.substr(0, TITLE_CELL_COUNT - 1));
    cells.AddEnd();
}

} // namespace barcode

#include "outside/quillan2/correctcolor.h"

#include "outside/quillan2/tarvooutput.h"
#include "platform/core/globalmem.h"

#include <algorithm>

namespace {
constexpr int kLevels = 256;
} // namespace

CORRECT_COLOR::~CORRECT_COLOR()
{
    Release();
}

void CORRECT_COLOR::Release()
{
    if (m_hTable != nullptr)
        GlobalFree(m_hTable);
    m_hTable = nullptr;
    m_bReady = 0;
}

void CORRECT_COLOR::MakeTable()
{
    m_hTable = GlobalAlloc(GMEM_MOVEABLE, kLevels);
    BYTE* pTable = m_hTable != nullptr ? static_cast<BYTE*>(GlobalLock(m_hTable)) : nullptr;
    if (pTable == nullptr)
        return;
    // The screen shows ink levels as the printed sheet does: the level subtracted from white,
    // the same rule as the display's own conversion, so previews and text agree.
    for (int i = 0; i < kLevels; ++i)
        pTable[i] = BYTE(kLevels - 1 - i);
    GlobalUnlock(m_hTable);
    m_bReady = 1;
}

COLORREF CORRECT_COLOR::CMYKtoRGB(COLOR_ITEM color)
{
    if (!m_bReady)
        MakeTable();
    const BYTE* pTable = m_bReady ? static_cast<const BYTE*>(GlobalLock(m_hTable)) : nullptr;
    if (pTable == nullptr)
        return ::CMYKtoRGB(color);
    // Each channel is white less its ink less the black, never below 0.
    auto level = [&](BYTE ink) { return BYTE(std::max(0, int(pTable[ink]) - color.K)); };
    const COLORREF cr = RGB(level(color.C), level(color.M), level(color.Y));
    GlobalUnlock(m_hTable);
    return cr;
}

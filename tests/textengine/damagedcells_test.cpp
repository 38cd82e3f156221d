// Stored cells come from drawing files, so every walk must end and stay inside the cells it
// is given whatever they hold. Random streams rich in multi-cell and bracket codes with wild
// counts go through every walk, in blocks of exactly their size (the sanitizer reports any
// read or write past them).
#include "textengine/include/caretpos.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/navigation.h"

#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each cell draws its code and its value independently, so an opening code rarely gets a matching
// close and a count rarely fits the cells that follow it.
Cells RandomCells(std::mt19937& rng, int n)
{
    static const WORD codes[] = {TC_VOID, TC_YPOS, TC_LINERECORD, TC_LINERECORD_END, TC_DRAWELEMENT, TC_DRAWELEMENT5,
                                 TC_DISPELEMENT3, TC_DISPELEMENT4, TC_BRACKET_END, TC_BRACKET, TC_PAIROBJECT, TC_OVERPRINT,
                                 TC_COMPOSITE, TC_SYMBOLOVERPRINT, TC_SMALLCOMPOSITE, TC_ALIGNPAIR, TC_ALIGNEND,
                                 TC_DATAOBJECT, TC_DATAOBJECT_END, TC_MATHBOX, TC_STACKBOX, TC_SEALEDBOX,
                                 TC_MATHBOX_END, TC_STACKBOX_END, TC_SEALEDBOX_END, TC_ARGEND, TC_STACKROWS,
                                 TC_BOXXSTART, TC_BOXXEND, TC_TAB, TC_ATTRBLOCK, TC_ATTRBLOCK_END, TC_FONT,
                                 TC_XSIZE, TC_YOFFSET, TC_LINEEND, TC_TEXTEND, TC_LINEBREAK, 0x8A3F};
    static const WORD values[] = {0, 1, 2, 3, 0x0801, 0x0E03, 0x0A04, 0x0702, 0x7FFF, 0x8000, 0xFFFF, 0xFF00};
    Cells cells(static_cast<size_t>(n));
    for (TEXT& c : cells) {
        // About a third of the codes are arbitrary values below 0x8000; the rest come from the
        // table, so structural codes stay frequent. Half the values come from their table, which
        // includes both sides of the signed 16-bit limit, 0x7FFF and 0x8000.
        c.code = rng() % 3 == 0 ? WORD(rng() % 0x8000) : codes[rng() % std::size(codes)];
        c.value = rng() % 2 ? values[rng() % std::size(values)] : WORD(rng());
    }
    return cells;
}

} // namespace

// Only Addp1 and CheckLineEnv have their results asserted. The other calls pass by returning
// without touching memory outside the block.
TEST(DamagedCellsTest, EveryWalkEndsInsideTheCells)
{
    // The fixed seed makes a failure repeatable. Arguments further down draw from the same
    // generator, so adding or removing a draw changes all later streams.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + int(rng() % 40);
        const Cells cells = RandomCells(rng, n);
        CellBlock block(cells);
        auto* t = static_cast<TEXT*>(GlobalLock(block.Handle()));

        for (int i = 0; i < n; ++i) {
            int j = i;
            // At least one cell of progress and no step past n: together these guarantee that a
            // loop advancing by Addp1 ends.
            Addp1(t + j, &j, n);
            ASSERT_GT(j, i);
            ASSERT_LE(j, n);
            FindBoxClose(t, i, n);
            FindBoxOpen(t, i);
            GetNextXPosition(t, i, n, int(rng() & 1));
            GetPrevXPosition(t, i);
            int k = i;
            LINEENV env;
            // The bound is stricter than for Addp1: k must stay on an existing cell, so n itself
            // fails.
            CheckLineEnv(t, &k, &env, n);
            ASSERT_GE(k, i);
            ASSERT_LT(k, n);
        }
        LINEENV env;
        int yOffset = 0;
        ScanLineEnv(t, 0, n, &env, &yOffset);
        const WORD removeCodes[] = {TC_ATTRBLOCK, TC_DATAOBJECT};
        RemoveSpeCmt(t, 0, n, removeCodes, 2, nullptr);
        const DWORD from[] = {TC_XSIZE};
        const DWORD old[] = {0};
        ChangeSpeCmtValue(t, 0, n, from, 1, old, old);
        // The calls below take the handle, and t is not used after this unlock.
        GlobalUnlock(block.Handle());

        // Starts one before the first cell and runs to one past the end index: for n = 1, the
        // positions -1, 0, 1 and 2.
        for (int i = -1; i <= n + 1; ++i) {
            int index = i;
            BackChar(block.Handle(), &index, n, int(rng() & 1), int(rng() & 1));
            NextChar(block.Handle(), i, n, int(rng() & 1), int(rng() & 1));
            int start = i;
            WORD value = 0;
            FindNextCmt(block.Handle(), n, &start, TC_FONT, &value, 0);
            // The search above received the address of start, so it is set again.
            start = i;
            FindPreCmt(block.Handle(), n, &start, TC_FONT, &value);
            FindLineBgn(block.Handle(), i, n);
            RemoveSpeCmt(block.Handle(), n, TC_XSIZE, i, 0, 0);

            RECTTXTBLOCK txt;
            txt.m_hText = block.Handle();
            txt.m_nTextLen = n;
            OP_POS pos;
            pos.m_pBlock = &txt;
            pos.m_nTextPos = i;
            // The mask leaves four flag combinations: 0, 4, 0x40 and 0x44.
            pos.m_dwFlags = rng() & 0x44;
            pos.GetCoorPos();
        }
        // The same walks with a length that promises more cells than the block holds.
        int index = n + 5;
        BackChar(block.Handle(), &index, n + 5, 1, 0);
        NextChar(block.Handle(), n, n + 5, 0, 1);
        int start = 0;
        FindNextCmt(block.Handle(), n + 5, &start, TC_YSIZE, nullptr, 0);
        FindLineBgn(block.Handle(), n + 3, n + 5);
    }
}

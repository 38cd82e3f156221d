// A host of the formatter for the tests: the cell source of the drawing program's text
// objects, with its rules. The source is process-wide, as the program's is, so one TestHost
// lives at a time; its four procedures are the ones a host hands the formatter.
//
// Rules kept from the program: reading a cell skips the cells an earlier layout left
// (void cells, vertical offsets, 0x8010, turns, 0x8A3E and each display bracket through its
// close); at the end it stores the end-of-text code and returns 0; cells put back come first
// again; a block read copies cells as they stand and moves on only when asked.
#pragma once

#include "tests/textengine/textcells.h"
#include "textengine/include/publicrectformat.h"

// What one typesetting of a block gives the host.
struct TYPESETRUN {
    Cells out;       // the formatted cells
    Cells overflow;  // what stayed unread in the source
    OPBLOCK marks;
    PLACERECT place; // as the engine left it
    LINEENV env;     // the working environment where formatting stopped
    UINT result = 0;
};

class TestHost {
public:
    // The drawing program's start environment of a new text object: the built-in Latin
    // library current, font 0 everywhere, 10.5 points, no line gap.
    static LINEENV ProgramLineEnv();
    // Typesets the cells as the program's text objects do: the selection marks asked for,
    // the default block attributes, base size 42, everything pulled through the procedures.
    static TYPESETRUN Typeset(const Cells& source, RECT rc, const LINEENV& env = ProgramLineEnv(),
                              const BLKATTR& attr = BLKATTR());

    explicit TestHost(const Cells& source);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // The four procedures.
    static int UngetChars(TEXT* pCells, int nCount);
    static int GetChar(TEXT* pCell);
    static int ReadBlock(void* pDest, int* pBytes, int bAdvance);
    static int Remaining(int nMode);

    // The cells not read yet, as they stand.
    Cells Unread() const;
    // Refuses every UngetChars from now on, as a host without room does.
    void RefuseUnget(bool bRefuse);
    // How often each procedure was called.
    int GetCharCalls() const;
    int UngetCalls() const;
};

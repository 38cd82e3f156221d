// CCommandStack: the view's pending commands (the basic shapes, the rubber-band selection, a
// guideline drag) with one store of values that all of them share. A command pushes the
// points it has collected as doubles, x before y, and reads them back by their distance from
// the top: value 0 is the last pushed.
#pragma once

#include "platform/core/types.h"

class CCommandStack {
public:
    // At most this many commands wait at once, sharing this many values (20 points).
    static constexpr int kMaxCommands = 4;
    static constexpr int kMaxValues = 40;
    // GetCommand and Pop with nothing pending.
    static constexpr int kNoCommand = 0xFFFF;

    CCommandStack() = default;

    // FALSE, with nothing changed, when kMaxCommands are pending.
    BOOL Push(int nCommand);
    // The top command, its values taken with it; kNoCommand when none is pending.
    int Pop();
    BOOL IsEmpty() const { return m_nTop == 0; }
    int GetCommand() const { return m_nTop > 0 ? m_nCommand[m_nTop - 1] : kNoCommand; }
    // The number of values the top command has pushed; 0 with no command.
    int GetValueCount() const { return m_nTop > 0 ? m_nValueCount[m_nTop - 1] : 0; }

    // Refused (nothing changes) with no command or a full store.
    void PushValue(double dValue);
    // 0.0 when the top command has no value.
    double PopValue();
    // The value i places below the top; 0.0 unless i is below the top command's count.
    double GetValue(int i) const;
    // The top command keeps going with no value.
    void ClearValues();
    void Clear();

    int m_nTop = 0;
    int m_nCommand[kMaxCommands] = {};
    int m_nValueCount[kMaxCommands] = {};
    int m_nValues = 0;
    double m_dValues[kMaxValues] = {};
};

// The fixture of a walk through the program: started as a user starts it, on a fresh X server
// of the walk's own, skipped where the tools are missing; a failure shows what it printed.
#pragma once

#include "tests/realinput/programsession.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace realinput {

class ProgramWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CXSession::ToolsPresent(WithWindowManager()))
            GTEST_SKIP() << "Xvfb, xdotool, xclip or openbox is not installed";
        ASSERT_TRUE(m_session.Start(WithWindowManager(), CommandLine())) << m_session.Error();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "The program printed:\n" << m_session.ProgramOutput() << '\n';
        m_session.Stop();
    }
    // Where the window manager decides (the panels' places, activation), a walk runs with
    // openbox, or with and without it.
    virtual bool WithWindowManager() const { return false; }
    // The program's arguments: none, as a user starts it from a menu.
    virtual std::vector<std::string> CommandLine() { return {}; }

    CProgramSession m_session;
};

} // namespace realinput

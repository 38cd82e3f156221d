// Test entry point: every test executable runs with its own home, configuration and data
// folders, so that no test reads or writes the user's settings.
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    testsupport::TempDir home;
    const std::string config = home.file("config");
    const std::string data = home.file("data");
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(data);
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

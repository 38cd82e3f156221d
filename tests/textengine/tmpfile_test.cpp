// The temporary file of the text-support library: made unique in its folder, removed by its
// destructor, which the text library exports.
#include "outside/quillanrecords/tmpfile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

TEST(TmpFile, MadeUniqueAndRemovedByItsDestructor)
{
    testsupport::TempDir dir;
    std::string first;
    {
        TMPFILE a;
        TMPFILE b;
        ASSERT_TRUE(a.CreateTmpFile(dir.path().c_str()));
        ASSERT_TRUE(b.CreateTmpFile(dir.path().c_str()));
        first = a.GetTmpFileName().c_str();
        EXPECT_NE(first, std::string(b.GetTmpFileName().c_str()));
        EXPECT_TRUE(std::filesystem::exists(first));

        // Made again, the object removes its earlier file.
        ASSERT_TRUE(b.CreateTmpFile(dir.path().c_str()));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << first;

    // A folder that does not exist makes none, and an object naming none destroys quietly.
    auto none = std::make_unique<TMPFILE>();
    EXPECT_FALSE(none->CreateTmpFile((dir.path() + "/missing").c_str()));
    EXPECT_TRUE(none->GetTmpFileName().IsEmpty());
    none.reset();
}

TEST(TmpFile, TheTextLibraryExportsTheDestructor)
{
    void* pDestructor = dlsym(RTLD_DEFAULT, "_ZN7TMPFILED1Ev");
    ASSERT_NE(pDestructor, nullptr);
    Dl_info info{};
    ASSERT_NE(dladdr(pDestructor, &info), 0);
    EXPECT_NE(std::string(info.dli_fname).find("libquillan3"), std::string::npos) << info.dli_fname;
}

} // namespace

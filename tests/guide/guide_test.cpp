// The user's guide and its pictures: the screenshots tool, run into an empty folder, writes
// every picture docs/guide.md names, each a real picture of the program and not one flat
// colour; the repository holds every picture the guide names, and the page the build makes
// for the Help menu finds each of its pictures beside it.
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What follows each opener up to the closer, in order: the pictures a text links to.
std::vector<std::string> Links(const std::string& text, const std::string& opener, char closer)
{
    std::vector<std::string> names;
    for (size_t at = text.find(opener); at != std::string::npos; at = text.find(opener, at)) {
        at += opener.size();
        const size_t end = text.find(closer, at);
        if (end == std::string::npos)
            break;
        names.push_back(text.substr(at, end - at));
    }
    return names;
}

// Markdown's ![...](guide/name.png).
std::vector<std::string> GuidePictures()
{
    return Links(testsupport::ReadFileBytes(VELLUMET_GUIDE_SOURCE), "](guide/", ')');
}

// A picture of the running program has bars, text and drawing: many colours, and much of it
// away from its most common colour. A blank or failed grab is one colour, or nearly.
void ExpectAPicture(const std::string& path)
{
    SCOPED_TRACE(path);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << "not a readable picture";
    EXPECT_GE(image.width(), 100);
    EXPECT_GE(image.height(), 80);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    int nMost = 0;
    for (const auto& [colour, n] : counts)
        nMost = std::max(nMost, n);
    const int nPixels = image.width() * image.height();
    EXPECT_GE(counts.size(), 8u) << "too few colours for a picture of the program";
    EXPECT_GE(nPixels - nMost, nPixels / 50) << "almost all one colour";
}

TEST(Guide, NamesItsPicturesOnceEachAndTheRepositoryHoldsThem)
{
    const std::vector<std::string> names = GuidePictures();
    ASSERT_GE(names.size(), 10u) << "a guide with pictures of each step";
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names)
        ExpectAPicture(std::string(VELLUMET_GUIDE_PICTURES) + "/" + name);
}

TEST(Guide, ScreenshotsWritesEveryPictureTheGuideNames)
{
    testsupport::TempDir dir;
    const std::string folder = dir.file("pictures");
    int nExit = -1;
    const std::string listed =
        testsupport::RunCommand(std::string("'") + VELLUMET_SCREENSHOTS + "' '" + folder + "' 2>&1", &nExit);
    EXPECT_EQ(nExit, 0) << listed;
    for (const std::string& name : GuidePictures()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(folder + "/" + name)) << listed;
        ExpectAPicture(folder + "/" + name);
    }
}

TEST(Guide, ThePageForTheHelpMenuFindsItsPicturesBesideIt)
{
    const std::string page = testsupport::ReadFileBytes(VELLUMET_GUIDE_PAGE);
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    const std::vector<std::string> shown = Links(page, "src=\"", '"');
    EXPECT_EQ(shown, GuidePictures()) << "every picture of the guide, linked from the page's own folder";
    const std::string folder = std::filesystem::path(VELLUMET_GUIDE_PAGE).parent_path().string();
    for (const std::string& name : shown)
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

} // namespace

// Picture format codes (by signature first, then by extension) and the rows' padded size.
#include "outside/general/imagefile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

TEST(ImageFile, FormatBySignatureThenByExtension)
{
    testsupport::TempDir dir;
    const struct {
        const char* pszName;
        std::string bytes;
        int nFormat;
    } cases[] = {
        {"a.tif", std::string("II*\0", 4), IMAGE_FORMAT_TIFF},
        {"b.TIFF", std::string("MM\0*", 4), IMAGE_FORMAT_TIFF},
        // A signature wins over a wrong extension.
        {"c.jpg", "BM....", IMAGE_FORMAT_BMP},
        {"d.bmp", std::string("\xFF\xD8\xFF\xE0", 4), IMAGE_FORMAT_JPEG},
        {"e.tga", std::string(18, '\0'), IMAGE_FORMAT_TARGA},
        {"f.awd", "????", IMAGE_FORMAT_AWD},
        {"g.RLE", "????", IMAGE_FORMAT_BMP},
        {"h.txt", "text", IMAGE_FORMAT_NONE},
        {"noextension", "text", IMAGE_FORMAT_NONE},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.pszName);
        testsupport::WriteFileBytes(path, c.bytes);
        EXPECT_EQ(IGetFileFormat(path.c_str()), c.nFormat) << c.pszName;
    }
    // A file not made yet is known by its extension.
    EXPECT_EQ(IGetFileFormat(dir.file("new.jpe").c_str()), IMAGE_FORMAT_JPEG);
}

TEST(ImageFile, RowsArePaddedToFourBytes)
{
    EXPECT_EQ(AlignRowBytes(0), 0u);
    EXPECT_EQ(AlignRowBytes(1), 4u);
    EXPECT_EQ(AlignRowBytes(100 * 8), 100u);
    EXPECT_EQ(AlignRowBytes(101 * 8), 104u);
    EXPECT_EQ(AlignRowBytes(600 * 24), 1800u);
}

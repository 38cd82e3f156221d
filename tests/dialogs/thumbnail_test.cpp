// The image list's thumbnails and kind texts.
#include "Dudoviza/dialogs/imageinfodlg.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ImageInfoDialog, ThumbnailSamplesInSinglePrecision)
{
    // 479 / 31 in single precision lies just below the exact ratio: row 31 is 478.
    EXPECT_EQ(ThumbnailSourceIndex(1, 640), 20);
    EXPECT_EQ(ThumbnailSourceIndex(31, 640), 639);
    EXPECT_EQ(ThumbnailSourceIndex(31, 480), 478);
    EXPECT_EQ(ThumbnailSourceIndex(31, 1), 0);

    const BYTE one[4] = {10, 20, 30, 0};
    const std::vector<BYTE> thumbnail = MakeThumbnail(one, 1, 1);
    ASSERT_EQ(thumbnail.size(), 32u * 32u * 3u);
    for (size_t i = 0; i < thumbnail.size(); i += 3)
        ASSERT_TRUE(thumbnail[i] == 10 && thumbnail[i + 1] == 20 && thumbnail[i + 2] == 30) << i;
    // No pixels: a blank thumbnail.
    EXPECT_EQ(MakeThumbnail(nullptr, 0, 0), std::vector<BYTE>(32u * 32u * 3u, 0xFF));
}

TEST(ImageInfoDialog, KindTexts)
{
    EXPECT_EQ(LinkedFileKindText(2, FALSE), "BW");
    EXPECT_EQ(LinkedFileKindText(3, FALSE), "GRAY");
    EXPECT_EQ(LinkedFileKindText(4, FALSE), "RGB");
    EXPECT_EQ(LinkedFileKindText(5, FALSE), "CMYK");
    EXPECT_EQ(LinkedFileKindText(7, FALSE), "7");
    EXPECT_EQ(LinkedFileKindText(0, TRUE), "EPS");
}

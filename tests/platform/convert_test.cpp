/*
 * Checks the opening of numbered conversion tables and the conversion of rows held as one byte
 * array per channel between RGB and CMYK. The row calls take the bytes per row, both pixel counts
 * and the step between pixels. Forward results are fed to the reverse call, which must return the
 * starting colours exactly.
 */
#include "outside/convert/convert.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ConvertTest, TablesOpenWithoutFiles)
{
    char path[] = "/nowhere";
    CONVERTPARAM param {};
    param.lpszPath = path;
    WORD status = 99;
    // The preset 99 shows that the call itself writes the status.
    EXPECT_TRUE(OpenConvertTable1(1, &param, &status));
    EXPECT_EQ(status, CONVERT_STATUS_OK);
    status = 99;
    EXPECT_TRUE(OpenConvertTable2(1, &param, &status));
    EXPECT_EQ(status, CONVERT_STATUS_OK);
    EXPECT_TRUE(SetConvertTablePath(path));
    EXPECT_FALSE(OpenConvertTable1(2, &param, &status));
    EXPECT_EQ(status, CONVERT_STATUS_BADKIND);
}

TEST(ConvertTest, RowsToFourChannelsAndBack)
{
    // Five pixels: red, white, black, grey, an arbitrary colour.
    BYTE r[] = {255, 255, 0, 128, 12};
    BYTE g[] = {0, 255, 0, 128, 200};
    BYTE b[] = {0, 255, 0, 128, 77};
    BYTE c[5], m[5], y[5], k[5];
    const BYTE* rgb[] = {r, g, b};
    BYTE* cmyk[] = {c, m, y, k};
    ASSERT_TRUE(ConvertRowsRGBToCMYK(rgb, cmyk, 5, 5, 5, 1));
    // Black is 255 minus the largest channel, and each ink is that largest channel minus its own:
    // (12, 200, 77) gives k = 55, c = 200 - 12 = 188, m = 0, y = 123.
    EXPECT_EQ((std::vector<BYTE>(c, c + 5)), (std::vector<BYTE> {0, 0, 0, 0, 188}));
    EXPECT_EQ((std::vector<BYTE>(m, m + 5)), (std::vector<BYTE> {255, 0, 0, 0, 0}));
    EXPECT_EQ((std::vector<BYTE>(y, y + 5)), (std::vector<BYTE> {255, 0, 0, 0, 123}));
    EXPECT_EQ((std::vector<BYTE>(k, k + 5)), (std::vector<BYTE> {0, 0, 255, 127, 55}));

    BYTE r2[5], g2[5], b2[5];
    const BYTE* four[] = {c, m, y, k};
    BYTE* three[] = {r2, g2, b2};
    ASSERT_TRUE(ConvertRowsCMYKToRGB(four, three, 5, 5, 5, 1, 0));
    // Each channel returns as 255 - ink - k, such as 255 - 188 - 55 = 12.
    EXPECT_EQ((std::vector<BYTE>(r2, r2 + 5)), (std::vector<BYTE>(r, r + 5)));
    EXPECT_EQ((std::vector<BYTE>(g2, g2 + 5)), (std::vector<BYTE>(g, g + 5)));
    EXPECT_EQ((std::vector<BYTE>(b2, b2 + 5)), (std::vector<BYTE>(b, b + 5)));

    // Ink beyond full strength stays black.
    BYTE full[] = {200};
    const BYTE* heavy[] = {full, full, full, full};
    BYTE o1, o2, o3;
    BYTE* out[] = {&o1, &o2, &o3};
    // 255 - 200 - 200 is negative and must be held at 0.
    ASSERT_TRUE(ConvertRowsCMYKToRGB(heavy, out, 1, 1, 1, 1, 0));
    EXPECT_EQ(o1, 0);
}

TEST(ConvertTest, RefusesRowsThatDoNotHoldThePixels)
{
    BYTE src[6] = {10, 20, 30, 40, 50, 60};
    BYTE dst[4][6] = {};
    const BYTE* three[] = {src, src, src};
    BYTE* four[] = {dst[0], dst[1], dst[2], dst[3]};
    EXPECT_FALSE(ConvertRowsRGBToCMYK(three, four, 6, 7, 7, 1));  // wider than the rows
    EXPECT_FALSE(ConvertRowsRGBToCMYK(three, four, 6, 4, 4, 2));  // every other byte: 7 needed
    EXPECT_FALSE(ConvertRowsRGBToCMYK(three, four, 6, 3, 4, 1));  // unequal widths
    EXPECT_FALSE(ConvertRowsRGBToCMYK(three, four, 6, 3, 3, 0));
    const BYTE* missing[] = {src, nullptr, src};
    EXPECT_FALSE(ConvertRowsRGBToCMYK(missing, four, 6, 3, 3, 1));
    EXPECT_FALSE(ConvertRowsRGBToCMYK(nullptr, four, 6, 3, 3, 1));
    // Must run before the successful call below, which writes to dst.
    for (const auto& row : dst)
        for (BYTE v : row)
            EXPECT_EQ(v, 0);
    // Pixels spaced apart (interleaved rows) are converted in place of their own bytes only.
    EXPECT_TRUE(ConvertRowsRGBToCMYK(three, four, 6, 3, 3, 2));
    // The pixels are bytes 0, 2 and 4 (10, 30, 50), so black is 245, 225 and 205; byte 1 lies
    // between pixels and keeps its 0.
    EXPECT_EQ(dst[3][0], 245);
    EXPECT_EQ(dst[3][1], 0);
    EXPECT_EQ(dst[3][4], 205);
    EXPECT_TRUE(ConvertRowsRGBToCMYK(three, four, 0, 0, 0, 1));
}

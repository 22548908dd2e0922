/*
 * Checks the PNG writer and the picker of screenshot names against real files in gtest's temporary
 * folder. Pixels go in as four-byte RGBA, bottom row first, and ReadPng hands them back as
 * three-byte RGB, top row first, so the row flip shows directly in the byte offsets.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/sdl/Screenshot.h"

#include "tests/platform/sdl/PngRead.h"

namespace {

TEST(Screenshot, PngRowsComeOutTopFirstAndOpaque) {
    // 2 x 3 picture, rows bottom to top as GL reads them: red, green, blue (half transparent)
    const int w = 2, h = 3;
    std::vector<uint8_t> px;
    const uint8_t rows[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.insert(px.end(), rows[y], rows[y] + 4);
    std::string path = testing::TempDir() + "/shot-test.png";
    std::string err;
    ASSERT_TRUE(eng::WritePng(path, w, h, px, &err)) << err;
    int rw = 0, rh = 0;
    std::vector<unsigned char> data = bbtest::ReadPng(path, rw, rh);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    // top row of the file is the last row GL gave: blue (a half-transparent blue made opaque)
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[2], 255);
    // Three bytes a pixel on the way back, not four: (3 - 1) * 2 * 3 = 12 is where the last row
    // starts.
    const unsigned char* bottom = data.data() + (h - 1) * w * 3;
    EXPECT_EQ(bottom[0], 255);
    EXPECT_EQ(bottom[1], 0);
    std::remove(path.c_str());
}

TEST(Screenshot, UnwritablePlacesSayWhy) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    std::string err;
    EXPECT_FALSE(eng::WritePng("/nonexistent-folder/x.png", 4, 4, px, &err));
    EXPECT_NE(err.find("/nonexistent-folder/x.png"), std::string::npos) << err;
    err.clear();
    // This folder is writable, so the failure must come from the pixels: none are given where 4 x
    // 4 RGBA needs 64 bytes.
    EXPECT_FALSE(eng::WritePng(testing::TempDir() + "/empty.png", 4, 4, {}, &err));
    EXPECT_FALSE(err.empty());
}

TEST(Screenshot, NamesDoNotOverwriteEarlierShots) {
    std::string dir = testing::TempDir();
    std::string first = eng::NextScreenshotPath(dir);
    EXPECT_NE(first.find("screenshot-"), std::string::npos);
    std::vector<uint8_t> px(4, 255);
    // The first shot has to exist on disk before the second name is asked for.
    ASSERT_TRUE(eng::WritePng(first, 1, 1, px));
    std::string second = eng::NextScreenshotPath(dir);
    EXPECT_NE(first, second);
    std::remove(first.c_str());
}

}  // namespace

/*
 * Writes small pictures as PNG files and loads them back, checking that size and pixel bytes
 * survive and that damaged, foreign or absent files are refused with a logged error. A failed load
 * returns an empty image, a failed save returns false. The fixture supplies a folder that is
 * removed after the test.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the path, so the tests of this fixture don't meet each
        // other's files.
        dir_ = ::testing::TempDir() + "image_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

// A PNG keeps every texel as it was given: straight alpha, no gamma, rows top first.
TEST_F(ImageFileTest, APngReadsBackTheTexelsItWasWrittenWith) {
    Image picture(3, 2);
    const Color32 texels[] = {{255, 0, 0, 255}, {10, 200, 30, 128}, {255, 255, 255, 1},
                              {0, 0, 0, 0},     {77, 66, 55, 254},  {1, 2, 3, 4}};
    for (int i = 0; i < 6; ++i) picture.SetPixel(i % 3, i / 3, texels[i]);
    ASSERT_TRUE(picture.SavePng(dir_ + "/shots/picture.png")) << "with the folder made on the way";
    Image back = Image::LoadFile(dir_ + "/shots/picture.png");
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    EXPECT_EQ(back.pixels(), picture.pixels());
}

TEST_F(ImageFileTest, WhatIsNotAWholePngIsRefusedNamingTheFile) {
    Image picture(16, 16);
    picture.Fill({9, 9, 9, 255});
    ASSERT_TRUE(picture.SavePng(dir_ + "/whole.png"));
    std::filesystem::copy_file(dir_ + "/whole.png", dir_ + "/cut.png");
    // Half the length keeps the PNG's opening bytes, so cut.png starts as a real picture and ends
    // too early.
    std::filesystem::resize_file(dir_ + "/cut.png", std::filesystem::file_size(dir_ + "/whole.png") / 2);
    std::ofstream(dir_ + "/text.png") << "not a picture";
    for (const char* name : {"cut.png", "text.png", "missing.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_TRUE(Image::LoadFile(dir_ + "/" + name).isEmpty());
        EXPECT_TRUE(log.Contains("Couldn't read the image '" + dir_ + "/" + name + "'", LogLevel::Error));
    }
    LogCapture log;
    // text.png is an ordinary file by now, so no folder can exist under that name and the save
    // must fail.
    EXPECT_FALSE(picture.SavePng(dir_ + "/text.png/inside.png"));
    EXPECT_TRUE(log.Contains("Couldn't save '" + dir_ + "/text.png/inside.png'", LogLevel::Error));
}

}  // namespace
}  // namespace engine

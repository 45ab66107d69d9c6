/*
 * Loads atlas indexes with SpriteAtlas::Load, then looks sprites up by name and follows their
 * texture handles to the texels. The first two tests read the game's own index and hold its art to
 * rules the code counts on. The others write small indexes beside a white page of their own, to
 * see how bad input is refused and when a decoded .rgba copy stands in for the PNG. Sprites are
 * found through static calls, so each lookup depends on the Load before it.
 */
#include "engine/render/atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

TEST(SpriteAtlasTest, TheGameAtlasHoldsTheStarterSpritesWithTheirMetadata) {
    // Load gives the number of sprites, or 0 when it fails; the lookups below mean nothing without
    // it, hence ASSERT.
    ASSERT_GE(SpriteAtlas::Load(std::string(HALCYON_ASSETS_DIR) + "/sprites/sprites.json"), 15);
    for (const char* name : {"hero", "enemy_bat", "enemy_slime", "gem_blue", "gem_green", "gem_red", "gem_purple",
                             "coin", "projectile_bolt", "white_square", "white_circle", "panel", "button"})
        EXPECT_TRUE(Sprite::Find(name)) << name;
    Sprite bat = Sprite::Find("enemy_bat");
    EXPECT_EQ(bat.rect().width, 84);
    // Size is in world units: 84 pixels at 128 to the unit is 0.65625.
    EXPECT_NEAR(bat.size().x, 84.0f / 128, 1e-6f);
    EXPECT_EQ(Sprite::Find("hero").pivot(), (Vector2{0.5f, 0.1f}));
    EXPECT_EQ(Sprite::Find("panel").border(), (SpriteBorder{36, 36, 36, 36}));
    // The white square is white and opaque where its rectangle says it is.
    Sprite square = Sprite::Find("white_square");
    const TextureImage* page = Textures::Get(square.texture());
    ASSERT_NE(page, nullptr);
    Rect r = square.rect();
    // Four pixels in from the rectangle's corner, clear of its edge. Texels are 4 bytes, row by
    // row: on a page 256 wide, a rectangle at (10, 20) gives (24 * 256 + 14) * 4 = 24632. Byte 0
    // is red and byte 3 alpha.
    const uint8_t* px = &page->pixels[(size_t(r.y + 4) * size_t(page->width) + size_t(r.x + 4)) * 4];
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 255);
}

// Every enemy's walk is drawn on its still pose's canvas about the same pivot, so swapping
// frames never shifts or resizes the enemy; frames are numbered from 0 without gaps.
TEST(SpriteAtlasTest, EveryEnemyWalksOnFramesOfItsOwnCanvasAndPivot) {
    ASSERT_GT(SpriteAtlas::Load(std::string(HALCYON_ASSETS_DIR) + "/sprites/sprites.json"), 0);
    std::ifstream in(std::string(HALCYON_ASSETS_DIR) + "/sprites/sprites.json");
    std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int kinds = 0;
    // The index is searched as plain text, so an enemy added to it is checked without being listed
    // here. The opening quote in the pattern keeps it to strings that begin with enemy_.
    for (size_t at = index.find("\"enemy_"); at != std::string::npos; at = index.find("\"enemy_", at + 1)) {
        // From after the opening quote up to the closing one: for "enemy_bat" the quotes are 10
        // apart, which leaves 9 characters.
        std::string name = index.substr(at + 1, index.find('"', at + 1) - at - 1);
        if (name.find("_walk_") != std::string::npos) {
            // A frame such as enemy_bat_walk_0 must have its enemy_bat. The loop below starts from
            // still poses and would not meet a frame without one.
            std::string still = name.substr(0, name.find("_walk_"));
            EXPECT_TRUE(Sprite::Find(still)) << name << " walks for a sprite that is not there";
            continue;
        }
        ++kinds;
        Sprite pose = Sprite::Find(name);
        int frames = 0;
        // The sprite found is the condition itself: counting ends at the first number that has
        // none, so frames 0, 1 and 2 give 3.
        while (Sprite frame = Sprite::Find(name + "_walk_" + std::to_string(frames))) {
            EXPECT_EQ(frame.rect().width, pose.rect().width) << frame.name();
            EXPECT_EQ(frame.rect().height, pose.rect().height) << frame.name();
            EXPECT_EQ(frame.pivot(), pose.pivot()) << frame.name();
            ++frames;
        }
        EXPECT_GE(frames, 2) << name << " has no walk";
        EXPECT_LE(frames, 4) << name;
    }
    // Still poses alone are counted, as walk frames have left the loop body by then.
    EXPECT_GE(kinds, 38);
}

// Gives each test a folder holding page.png, 8 by 8 and opaque white. Write puts an index beside
// it, replacing the one before, and returns its path for Load.
class BadAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs them side by side.
        dir_ = ::testing::TempDir() + "bad_atlas_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir_);
        Image page(8, 8);
        page.Fill({255, 255, 255, 255});
        // If this fails, gtest skips the test's body but still runs TearDown, so the folder goes
        // either way.
        ASSERT_TRUE(page.SavePng(dir_ + "/page.png"));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& text) {
        // The stream is a temporary: it is closed, and the text flushed, before the path is
        // returned to be read.
        std::ofstream(dir_ + "/index.json") << text;
        return dir_ + "/index.json";
    }
    std::string dir_;
};

TEST_F(BadAtlasTest, ErrorsNameTheFileAndThePathAndRegisterNothing) {
    // The fields two of the cases share, each adding its own rect. On the 8 by 8 page a width of 9
    // is one pixel too many, and page 1 is past the end of a list of one.
    const std::string sprite = R"("name": "bad_one", "page": 0, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0])";
    struct Case {
        std::string text, error;
    } cases[] = {
        {"{", "parse"},
        {R"({"pages": [], "sprites": []})", "$.pixelsPerUnit: missing"},
        {R"({"pixelsPerUnit": 128, "pages": ["missing.png"], "sprites": []})", "$.pages[0]"},
        {R"({"pixelsPerUnit": 128, "pages": ["page.png", "page.png", "missing.png"], "sprites": []})",
         "$.pages[2]: the page image cannot be read"},
        {R"({"pixelsPerUnit": 128, "pages": ["page.png", 7], "sprites": []})", "$.pages[1]: expected a file name"},
        {R"({"pixelsPerUnit": 128, "pages": ["page.png"], "sprites": [{)" + sprite + R"(, "rect": [0, 0, 9, 8]}]})",
         "$.sprites[0].rect: outside its page"},
        {R"({"pixelsPerUnit": 128, "pages": ["page.png"], "sprites": [{)" + sprite + R"(, "rect": [0, 0, "8", 8]}]})",
         "$.sprites[0].rect[2]: expected a number"},
        {R"({"pixelsPerUnit": 128, "pages": ["page.png"], "sprites": [{"name": "bad_one", "page": 1, "rect": [0, 0, 8, 8], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}]})",
         "$.sprites[0].page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so an earlier case's message cannot satisfy this one.
        LogCapture log;
        std::string path = Write(c.text);
        EXPECT_EQ(SpriteAtlas::Load(path), 0);
        EXPECT_TRUE(log.Contains(path, LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << log.entries().back().message;
        EXPECT_FALSE(Sprite::Find("bad_one"));
    }
    LogCapture log;
    EXPECT_EQ(SpriteAtlas::Load(dir_ + "/nothing.json"), 0);
    EXPECT_TRUE(log.Contains("nothing.json' cannot be read", LogLevel::Error));
}

// The decoded copy beside a page is read in its place, unless it is older than the PNG or damaged.
TEST_F(BadAtlasTest, APageIsReadFromItsDecodedCopyUnlessThatIsStaleOrDamaged) {
    const std::string index = Write(R"({"pixelsPerUnit": 128, "pages": ["page.png"], "sprites": [{"name": "copy_probe",
        "page": 0, "rect": [0, 0, 8, 8], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}]})");
    const std::string raw = dir_ + "/page.rgba";
    // Loads the index anew and returns the green of the first texel, which tells the sources
    // apart: 255 from the PNG, 0 from the copy.
    auto loadedGreen = [&] {  // the PNG is white, the copy red
        EXPECT_EQ(SpriteAtlas::Load(index), 1);
        return Textures::Get(Sprite::Find("copy_probe").texture())->pixels.at(1);
    };
    Image red(8, 8);
    red.Fill({255, 0, 0, 255});
    ASSERT_TRUE(red.SaveRaw(raw));
    EXPECT_EQ(Image::LoadRaw(raw).pixels(), red.pixels());
    EXPECT_EQ(loadedGreen(), 0) << "the copy, newer than the PNG, is read";

    Image halfClear(8, 8);
    halfClear.Fill({200, 0, 0, 128});
    // Red 200 at alpha 128 would come out near 100 if multiplied again (200 * 128 / 255), so 200
    // shows the bytes were taken as they are.
    ASSERT_TRUE(halfClear.SaveRaw(raw));
    EXPECT_EQ(SpriteAtlas::Load(index), 1);
    EXPECT_EQ(Textures::Get(Sprite::Find("copy_probe").texture())->pixels.at(0), 200)
        << "the copy holds premultiplied texels already: they are not premultiplied twice";

    ASSERT_TRUE(red.SaveRaw(raw));
    // Set back a full hour, so that the result does not hang on how finely the file system keeps
    // time.
    std::filesystem::last_write_time(raw, std::filesystem::last_write_time(dir_ + "/page.png") - std::chrono::hours(1));
    EXPECT_EQ(loadedGreen(), 255) << "a copy older than its PNG is not used";

    // Written again to be newer than the PNG, so that only the missing last byte can rule it out.
    ASSERT_TRUE(red.SaveRaw(raw));
    std::filesystem::resize_file(raw, std::filesystem::file_size(raw) - 1);
    LogCapture log;
    EXPECT_EQ(loadedGreen(), 255) << "a cut copy is not used";
    EXPECT_TRUE(log.Contains("page.rgba' is damaged; it is not used", LogLevel::Warning));
}

// The decoded copy is the page's texels in place, not a copy of them: rewriting the copy (as the
// atlas tool does on a rebuild while a game runs) leaves the loaded page as it was, and a page
// updated later takes texels of its own.
TEST_F(BadAtlasTest, ALoadedPageKeepsItsTexelsWhenItsDecodedCopyIsRewritten) {
    const std::string index = Write(R"({"pixelsPerUnit": 128, "pages": ["page.png"], "sprites": [{"name": "map_probe",
        "page": 0, "rect": [0, 0, 8, 8], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}]})");
    Image red(8, 8), blue(8, 8);
    red.Fill({255, 0, 0, 255});
    blue.Fill({0, 0, 255, 255});
    ASSERT_TRUE(red.SaveRaw(dir_ + "/page.rgba"));
    ASSERT_EQ(SpriteAtlas::Load(index), 1);
    // The handle is kept and the index is not loaded again, so the checks below look at the page
    // of this first load.
    TextureHandle page = Sprite::Find("map_probe").texture();
    ASSERT_EQ(Textures::Get(page)->pixels, red.pixels());

    ASSERT_TRUE(blue.SaveRaw(dir_ + "/page.rgba"));
    EXPECT_EQ(Textures::Get(page)->pixels, red.pixels()) << "the loaded page changed under the game";
    // Shows that the file did change; otherwise a save that wrote nothing would pass the check
    // above.
    EXPECT_EQ(Image::LoadRaw(dir_ + "/page.rgba").pixels(), blue.pixels());

    ASSERT_TRUE(Textures::Update(page, 8, 8, blue.pixels().data()));
    EXPECT_EQ(Textures::Get(page)->pixels, blue.pixels());
}

}  // namespace
}  // namespace engine

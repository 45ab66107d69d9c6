/*
 * Checks that pressing a button starts the click sound exactly once, by counting the live audio
 * sources that hold the catalogue's "Button Click" clip. The menu is opened during set-up, so the
 * canvas and the lobby's buttons exist before a test looks them up. The counts are running totals,
 * so each expectation includes the presses before it.
 */
#include "game/ui/ui_kit.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/audio/audio_manager.h"
#include "tests/game/ui/main_menu_fixture.h"

namespace Halcyon::UI {
namespace {

class UiKitTest : public testing::MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        OpenMainMenu();
    }
    // "Button Click" sounds started so far (the click has no cooldown; its sources outlive a frame).
    static int ClicksHeard() {
        int clicks = 0;
        // Clips are matched by pointer. The null test on the playing clip keeps an empty source
        // from counting as a click if the catalogue has no such sound and ClickClip returns null.
        for (const Audio::AudioData& playing : Audio::AudioManager::instance->aliveSources())
            if (playing.source && playing.source->clip() && playing.source->clip() == ClickClip()) ++clicks;
        return clicks;
    }
    static std::shared_ptr<const engine::AudioClip> ClickClip() {
        for (const Audio::SoundContainer& s : Catalogues::Get().audio.Sounds())
            if (s.Name() == "Button Click") return s.audioClip.AudioClip();
        return nullptr;
    }
    static engine::ui::RectTransform& Canvas() {
        return *engine::GameObject::Find("Main Menu Canvas")->GetComponent<engine::ui::RectTransform>();
    }
};

// Windows subscribe their buttons themselves; the click must not depend on how.
TEST_F(UiKitTest, AButtonClicksOnceWhetherItsActionIsGivenOrSubscribedLater) {
    int given = 0, subscribed = 0;
    TextButton("givenButton", Canvas(), "A", {-200, 0}, {160, 160}, [&] { ++given; });
    engine::ui::Button& later = TextButton("laterButton", Canvas(), "B", {200, 0}, {160, 160});
    engine::Subscription keep = later.onClick.Subscribe([&] { ++subscribed; });

    ASSERT_TRUE(events_.Click("givenButton"));
    EXPECT_EQ(given, 1);
    EXPECT_EQ(ClicksHeard(), 1);
    ASSERT_TRUE(events_.Click("laterButton"));
    EXPECT_EQ(subscribed, 1);
    // The total goes from 1 to 2, so a handler attached after creation neither loses the sound nor
    // doubles it.
    EXPECT_EQ(ClicksHeard(), 2);
}

TEST_F(UiKitTest, EachLobbyButtonClicksExactlyOnce) {
    int heard = 0;
    for (const char* button : {"rightButton", "leftButton", "playButton"}) {
        ASSERT_TRUE(events_.Click(button)) << button;
        // The expected totals are 1, 2 and 3, so a silent or doubled click fails at the button
        // that caused it.
        EXPECT_EQ(ClicksHeard(), ++heard) << button;
    }
}

}  // namespace
}  // namespace Halcyon::UI

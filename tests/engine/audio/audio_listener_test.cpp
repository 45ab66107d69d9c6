/*
 * Follows the count of enabled listeners as they are added, deactivated, destroyed and
 * reactivated, and the warning given when a second one joins.
 */
#include "engine/audio/audio_listener.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

TEST(AudioListenerTest, CountsEnabledListenersAndReportsASecondOne) {
    Runtime runtime;
    LogCapture log;
    GameObject& first = GameObject::Create("Camera");
    first.AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::enabledCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    GameObject& second = GameObject::Create("Extra Ears");
    second.AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::enabledCount(), 2);
    EXPECT_TRUE(log.Contains("There are 2 audio listeners enabled (\"Extra Ears\" is the latest)", LogLevel::Warning));
    second.SetActive(false);
    // Destruction waits for the end of the frame, so the step is needed before the count can fall:
    // 2, less the inactive one, less the destroyed one, is 0.
    Object::Destroy(&first);
    runtime.Step(0.01);
    EXPECT_EQ(AudioListener::enabledCount(), 0);
    second.SetActive(true);
    EXPECT_EQ(AudioListener::enabledCount(), 1);
}

}  // namespace
}  // namespace engine

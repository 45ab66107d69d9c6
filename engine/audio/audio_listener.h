#pragma once
// AudioListener: the ears of the scene. Sound is heard only while one is enabled; a second one
// changes nothing but is reported, since a scene should have exactly one. Sounds are not
// positioned, so where the listener stands does not matter.

#include "engine/core/component.h"

namespace engine {

class AudioListener final : public Component {
public:
    // Listeners enabled on active objects, over every loaded scene.
    static int enabledCount();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

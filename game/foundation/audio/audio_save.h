#pragma once
// AudioSave: the two master volumes (save key "Audio"), each 0..1, both 1 in a new record.

#include "game/foundation/save/i_save.h"

namespace Halcyon::Audio {

class AudioSave : public Save::ISave {
public:
    float SoundVolume() const { return soundVolume; }
    float MusicVolume() const { return musicVolume; }
    void Fields(engine::FieldVisitor& f) override {
        f.Field("soundVolume", soundVolume);
        f.Field("musicVolume", musicVolume);
    }

    float soundVolume = 1;
    float musicVolume = 1;
};

}  // namespace Halcyon::Audio

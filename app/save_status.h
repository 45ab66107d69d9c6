#pragma once
// What the executable says about saving: on stderr, once, that progress will not be kept this
// session and why (the main menu shows the same in its window), and at the end how many saves
// failed, which the summary line reports and which fails a headless run.

namespace app {

class SaveStatus {
public:
    // After each frame: the save system comes up with the first scene.
    void AfterFrame();
    // Saves that did not reach the disk; 0 when the game's save system never came up.
    static int FailedSaves();

private:
    bool warned_ = false;
};

}  // namespace app

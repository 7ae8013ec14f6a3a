#pragma once
// The app's play-test runs. --record plays a new game with a recorder ("Recording", kept across loads) and
// writes the recording when the app ends. --replay FILE plays a new game with a replayer ("Replay", with a
// pointer marker) fed from the file, runs until the test ends, prints where the report is and gives the exit
// code: 0 when the replay passed, 1 with the report's notes otherwise. A replay that waits for longer than
// the recording could explain is ended as if the app were quit. In a window the verdict stays on screen for
// a few seconds before the app ends.
#include <string>

namespace host {
class Object;
class World;
}  // namespace host

namespace OrbelSystem {
class OrbelTestRunner;
}

struct PlayTestOptions {
    bool record = false;
    std::string replay;  // recording file
    bool screenshots = true;
};

class PlayTestMode {
public:
    explicit PlayTestMode(PlayTestOptions options) : options_(std::move(options)) {}

    bool Active() const { return options_.record || !options_.replay.empty(); }
    bool Replaying() const { return !options_.replay.empty(); }
    // Before the game scene opens. A headless replay takes the recording's screen size.
    void Begin(host::World& world, bool headless);
    // The scene to open: the given one, else for a replay the one its recording began in, else the game
    // scene; a recording keeps it.
    std::string StartScene(const std::string& given) const;
    // After each frame: whether the run is over.
    bool Done(host::World& world);
    // Ends the recording or the replay and prints the outcome; the exit code of the run.
    int End(host::World& world);

private:
    PlayTestOptions options_;
    host::Object* object_ = nullptr;  // kept across loads; lives until End
    OrbelSystem::OrbelTestRunner* runner_ = nullptr;
    double giveUpAt_ = 0;
    bool gaveUp_ = false;
    bool windowed_ = false;
    long verdictFrames_ = -1;  // frames the verdict is still shown; -1 before it is
};

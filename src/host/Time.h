#pragma once
// Frame time of the current world. Scaled time stops at a time scale of 0; unscaled time does not.
#include <cstdint>

namespace host {

struct TimeState {
    float deltaTime = 0;          // scaled, this frame
    float unscaledDeltaTime = 0;  // this frame
    float timeScale = 1;
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // seconds since start
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();  // the fixed delta inside fixed steps
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double Now();  // scaled game time since start
    static double UnscaledNow();
    static float FixedDeltaTime();
    static std::int64_t FrameCount();
};

}  // namespace host

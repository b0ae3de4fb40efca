#pragma once
// Frame time as game code reads it. The frame loop (or the test harness) owns the values.

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float v);
    static float timeScale();
    static void set_timeScale(float v);
    static long long frameCount();
};

}  // namespace engine

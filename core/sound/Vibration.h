#pragma once
// The knife clash's device vibration, subject to the stored vibration switch.
#include <string_view>

class Vibration {
public:
    Vibration() = delete;

    // Once per process, on a mobile device: prepares the vibrator through the Android bridge.
    static void Init();
    // Nothing when the switch is off; otherwise logs and, on a mobile device, vibrates.
    static void Vibrate();

    static bool initialized();
    // The Android API level the vibrator was prepared for (0 before Init).
    static int apiLevel();
    // The number after "API-" in an operating-system description; 0 when there is none.
    static int ApiLevelFrom(std::string_view operatingSystem);
    // Forgets Init (tests start each case as a fresh process).
    static void ResetForTests();
};

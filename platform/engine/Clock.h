#pragma once
// The process-wide wall clock. Everything that reads "now" goes through here so tests can
// fix the time and move it. Local time is universal time plus an offset: the system's
// offset for that moment, unless a test set one.
#include "platform/engine/DateTime.h"

namespace engine {

class Clock {
public:
    static DateTime UtcNow();  // Utc kind
    static DateTime Now();     // Local kind
    static DateTime Today();   // local midnight, Local kind

    // Freezes the clock at utc (taken as universal whatever its kind).
    static void SetFixed(DateTime utc);
    // Moves the clock: a fixed clock moves to a new fixed point, the system clock gains a skew.
    static void Advance(TimeSpan span);
    // Back to the system clock without skew. The local offset is left as it is.
    static void UseSystem();
    static bool IsFixed();

    static void SetLocalOffset(TimeSpan offset);
    static void UseSystemLocalOffset();
    static TimeSpan LocalOffset();                 // at the current moment
    static TimeSpan LocalOffsetAt(DateTime utc);  // at a given universal moment
};

}  // namespace engine

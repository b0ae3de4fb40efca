/*
 * Appends each requested duration to calls_ as given, zero or negative included, and logs it as
 * milliseconds.
 */
#include "platform/services/android/Vibrator.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

Vibrator& Vibrator::Instance() { return Services::Get().Ensure<Vibrator>(); }

void Vibrator::Vibrate(int64_t millis) {
    calls_.push_back(millis);
    Log::Infof("[Vibrator] {} ms", millis);
}

}  // namespace engine::services

/*
 * Turns messages and exception descriptions into single-line, UTC-stamped entries. Both kinds meet
 * in one private writer, which keeps the entry in memory, echoes it to the engine log and appends
 * it to the crash file.
 */
#include "platform/services/firebase/CrashLog.h"

#include <fmt/format.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

CrashLog& CrashLog::Instance() { return Services::Get().Ensure<CrashLog>(); }

void CrashLog::Log(std::string_view message) { Write("log", message); }

void CrashLog::RecordException(std::string_view description) { Write("exception", description); }

void CrashLog::Write(std::string_view kind, std::string_view text) {
    // While collection is off an entry is dropped, not queued, so turning it on later brings
    // nothing back.
    if (!enabled_) return;
    // One entry per line, whatever the text holds.
    std::string flat(text);
    for (char& c : flat) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    const std::string line =
        fmt::format("{} {}: {}", Clock::UtcNow().ToString("yyyy-MM-ddTHH:mm:ssZ"), kind, flat);
    lines_.push_back(line);
    engine::Log::Infof("[Crashlytics] {}: {}", kind, flat);
    Files::AppendText(DataFolder::File("crash.log"), line + "\n");
}

}  // namespace engine::services

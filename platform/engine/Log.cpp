/*
 * Turns each log call into a plain-text line, keeps it in memory while capturing, and prints it to
 * stderr unless quiet. All levels share Write, which strips markup, cuts long text, appends to the
 * captured lines and then calls spdlog. The state is one object built on first use. Its mutex
 * guards the captured lines, while the two flags are atomic so that Write can test them without
 * locking.
 */
#include "platform/engine/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    // Affects the console only; capturing goes on regardless.
    std::atomic<bool> quiet{false};
    std::atomic<bool> capturing{false};
    std::mutex captureMutex;
    std::vector<LogLine> captured;

    LogState() {
        // The _mt sink does its own locking, so several threads may log at once.
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console = std::make_shared<spdlog::logger>("torvane", std::move(sink));
        console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        console->set_level(spdlog::level::info);
        // Warnings and errors are flushed as they are written; info lines may wait in the buffer.
        console->flush_on(spdlog::level::warn);
    }
};

// Never destroyed: objects torn down at exit may still log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

// Lines longer than this are cut: a console line is for a person to read.
constexpr size_t kMaxLine = 2000;

// The length of the rich-text tag at the start of text (<color=#FFEA4C>, </b>, ...), 0 when
// none starts there.
size_t TagLength(std::string_view text) {
    constexpr size_t kLongestTag = 32;
    // Only the first 32 bytes are searched for the closing bracket, so a longer tag stays in the
    // text. For "</color>" close is 7, the name becomes "color" and the result is 8.
    const size_t close = text.substr(0, kLongestTag).find('>');
    if (text.empty() || text[0] != '<' || close == std::string_view::npos) return 0;
    std::string_view name = text.substr(1, close - 1);
    if (!name.empty() && name[0] == '/') name.remove_prefix(1);
    name = name.substr(0, name.find('='));
    // Names must match exactly: "<B>" or "< b >" is kept as ordinary text.
    for (std::string_view tag : {"color", "b", "i", "size"}) {
        if (name == tag) return close + 1;
    }
    return 0;
}

// The console shows plain text: the markup some callers share with on-screen texts is removed.
std::string Plain(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), kMaxLine));
    for (size_t i = 0; i < text.size();) {
        // Tags are removed one by one, so an opening tag without its closing partner disappears
        // too.
        if (const size_t tag = TagLength(text.substr(i)); tag > 0) {
            i += tag;
            continue;
        }
        out += text[i++];
    }
    // Cut after the markup is gone, so tags do not use up the limit. The size that Excerpt adds is
    // that of the stripped text.
    if (out.size() > kMaxLine) out = Log::Excerpt(out, kMaxLine);
    return out;
}

void Write(LogLevel level, std::string_view raw) {
    const std::string text = Plain(raw);
    LogState& s = State();
    if (s.capturing.load(std::memory_order_acquire)) {
        std::lock_guard lock(s.captureMutex);
        // Tested again under the lock because StopCapture may have run since the first test.
        // Relaxed order is enough here, as the mutex already orders the accesses.
        if (s.capturing.load(std::memory_order_relaxed)) s.captured.push_back({level, std::string(text)});
    }
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    if (!s.quiet.load(std::memory_order_relaxed)) s.console->log(ToSpd(level), "{}", text);
}

}  // namespace

std::string Log::Excerpt(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    // UTF-8 continuation bytes have the form 10xxxxxx, and the loop steps back over them to the
    // lead byte. Cutting the three bytes of "aé" at 2 lands on the last byte of "é", moves back to
    // 1 and keeps "a".
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::StartCapture() {
    LogState& s = State();
    std::lock_guard lock(s.captureMutex);
    // Lines from an earlier capture are kept; ClearCaptured is what removes them.
    s.capturing.store(true, std::memory_order_release);
}

void Log::StopCapture() {
    LogState& s = State();
    std::lock_guard lock(s.captureMutex);
    s.capturing.store(false, std::memory_order_release);
}

bool Log::IsCapturing() { return State().capturing.load(std::memory_order_acquire); }

std::vector<LogLine> Log::Captured() {
    LogState& s = State();
    std::lock_guard lock(s.captureMutex);
    // Returns a copy made under the lock, so later log calls do not change what the caller holds.
    return s.captured;
}

bool Log::Contains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.captureMutex);
    for (const LogLine& line : s.captured) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::ClearCaptured() {
    LogState& s = State();
    std::lock_guard lock(s.captureMutex);
    s.captured.clear();
}

void Log::SetQuiet(bool quiet) { State().quiet.store(quiet, std::memory_order_relaxed); }

}  // namespace engine

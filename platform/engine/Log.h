#pragma once
// Logging for the whole program. Lines carry a bracketed tag written by the caller,
// e.g. Log::Info("[Update] No update required."). Tests can capture every line.
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    template <typename... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    // The start of text, at most max bytes (cut at a character boundary), with its full size
    // when it was cut: how outside values are shown in the log.
    static std::string Excerpt(std::string_view text, size_t max = 120);

    // Test support: while capturing, every line is also kept in memory.
    static void StartCapture();
    static void StopCapture();
    static bool IsCapturing();
    static std::vector<LogLine> Captured();
    static bool Contains(std::string_view fragment);
    static void ClearCaptured();
    // Quiet mode keeps lines out of the console (benchmarks, fuzzers).
    static void SetQuiet(bool quiet);
};

}  // namespace engine

#pragma once
// Opens web and mail addresses for the player. Only http, https and mailto are accepted
// (scheme in any case, no control characters); the address is handed to the desktop's
// opener as one argument of an argument vector, never through a shell. In recording mode
// (tests, headless) accepted addresses are only recorded.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine::services {

class UrlOpener {
public:
    static constexpr size_t kMaxLength = 8192;

    static UrlOpener& Instance();
    ~UrlOpener();

    // True when the address was accepted (opened, or recorded in recording mode).
    bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // The argument vector an accepted address is started with: {program, url}.
    std::vector<std::string> ArgumentsFor(std::string_view url) const;

    void SetRecording(bool recording) { recording_ = recording; }
    bool IsRecording() const { return recording_; }
    // "xdg-open" unless changed (tests point it at a small recorder program).
    void SetProgram(std::string program) { program_ = std::move(program); }

    const std::vector<std::string>& Opened() const { return opened_; }
    const std::vector<std::string>& Refused() const { return refused_; }
    void ClearRecord();

    // Waits for every started opener process to end (tests).
    void WaitForChildren();

private:
    bool Launch(const std::string& url);
    void ReapFinished();

    bool recording_ = true;
    std::string program_ = "xdg-open";
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
    std::vector<pid_t> children_;
};

}  // namespace engine::services

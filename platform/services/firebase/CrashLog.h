#pragma once
// The crash-reporting log: lines and recorded exceptions appended to <data>/crash.log and
// kept in memory for tests.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

class CrashLog {
public:
    static CrashLog& Instance();

    void Log(std::string_view message);
    void RecordException(std::string_view description);
    void RecordException(const std::exception& exception) { RecordException(std::string_view(exception.what())); }
    void SetCollectionEnabled(bool enabled) { enabled_ = enabled; }

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void Write(std::string_view kind, std::string_view text);

    bool enabled_ = true;
    std::vector<std::string> lines_;
};

}  // namespace engine::services

#pragma once
// Installed apps, from the script: "packages": {"installed": ["com.example.app", ...]}.
// This app itself always counts as installed. Launching an installed app is recorded.
#include <string>
#include <vector>

namespace engine::services {

class PackageManager {
public:
    static PackageManager& Instance();

    bool IsInstalled(const std::string& packageName) const;
    // False (and logged) when the app is not installed.
    bool LaunchApp(const std::string& packageName);
    const std::vector<std::string>& Launched() const { return launched_; }

private:
    std::vector<std::string> launched_;
};

}  // namespace engine::services

#pragma once
// The registry of service stand-ins. It owns one instance of each (created on first use and
// reached through each stand-in's static Instance()), the script they answer from, the
// network reachability setting and the start-up options. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/services/ServiceScript.h"

namespace engine::services {

struct ServiceOptions {
    std::optional<std::filesystem::path> servicesFile;      // --services FILE
    std::optional<std::filesystem::path> remoteConfigFile;  // --remote-config FILE
    bool offline = false;                                   // --offline
    std::string intent;                                     // --intent NAME or NAME=VALUE
    bool headless = false;                                  // record opened URLs instead of opening them
};

class Services {
public:
    static Services& Get();

    // Start-up: loads the script (options.servicesFile, else <data>/services.json, else
    // defaults) and applies the options. Call after the data folder is chosen.
    void Configure(const ServiceOptions& options);
    // Tests: every stand-in is dropped (answers still queued are dropped with them), the
    // script is back to the defaults, the network is reachable and URLs are recorded.
    void Reset();
    // The frame loop, once per frame: advances the full-screen ad presenter.
    void Tick(double unscaledDt);

    ServiceScript& Script() { return script_; }
    void SetScript(ServiceScript script) { script_ = std::move(script); }
    const ServiceOptions& Options() const { return options_; }

    // The stand-in of type T, created on first use.
    template <typename T>
    T& Ensure() {
        const std::type_index key(typeid(T));
        for (auto& e : entries_) {
            if (e.key == key) return *static_cast<T*>(e.object.get());
        }
        std::shared_ptr<void> object(new T());
        T& ref = *static_cast<T*>(object.get());
        entries_.push_back({key, std::move(object)});
        return ref;
    }

private:
    Services() = default;
    void DropAll();

    struct Entry {
        std::type_index key;
        std::shared_ptr<void> object;
    };
    std::vector<Entry> entries_;
    ServiceScript script_;
    ServiceOptions options_;
};

}  // namespace engine::services

/*
 * Holds the backend behind PlayerPrefs and implements the in-memory one. Typed getters and setters
 * go through Get and Put, which take the mutex themselves, so neither may be called with it
 * already held.
 */
#include "platform/engine/Settings.h"

namespace engine {
namespace {

std::shared_ptr<SettingsBackend>& Current() {
    // Until Use is called, settings go to memory, so reads work without any set-up.
    static std::shared_ptr<SettingsBackend> backend = std::make_shared<MemorySettings>();
    return backend;
}

}  // namespace

void PlayerPrefs::Use(std::shared_ptr<SettingsBackend> backend) {
    // The pointer is replaced and never left null, which Backend relies on when it dereferences
    // it. References obtained from Backend earlier may dangle after this.
    Current() = backend ? std::move(backend) : std::make_shared<MemorySettings>();
}

SettingsBackend& PlayerPrefs::Backend() { return *Current(); }

template <typename T>
T MemorySettings::Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when another type is stored: after SetInt, GetFloat on that key returns
    // the default and leaves the value alone.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void MemorySettings::Put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    // The map's transparent comparison finds a string_view directly, so a key string is built only
    // for a new entry.
    const auto it = values_.find(key);
    if (it != values_.end()) it->second = std::move(value);
    else values_.emplace(std::string(key), std::move(value));
}

int MemorySettings::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float MemorySettings::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string MemorySettings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void MemorySettings::SetInt(std::string_view key, int value) { Put(key, value); }
void MemorySettings::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemorySettings::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool MemorySettings::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemorySettings::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    // Erasing by iterator avoids building a std::string from the key.
    if (it != values_.end()) values_.erase(it);
}

void MemorySettings::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

}  // namespace engine

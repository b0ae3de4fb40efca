#pragma once
// Clips by name. Content registers the synthesized clips at start-up; game code finds them.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& Global();  // the process's library

    void Register(AudioClipPtr clip);  // replaces a clip of the same name
    AudioClipPtr Find(std::string_view name) const;  // null when unknown
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;  // sorted
    size_t size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine

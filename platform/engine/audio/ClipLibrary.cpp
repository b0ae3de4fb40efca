/*
 * Maps names to shared clips under one mutex, so registering and looking up may happen on
 * different threads.
 */
#include "platform/engine/audio/ClipLibrary.h"

namespace engine {

ClipLibrary& ClipLibrary::Global() {
    static ClipLibrary library;
    return library;
}

void ClipLibrary::Register(AudioClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    // Replacing an entry drops only the library's reference; a voice still playing the old clip
    // keeps it alive.
    clips_[clip->name()] = std::move(clip);
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // The map's transparent comparison accepts the string_view directly, without building a
    // std::string.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

size_t ClipLibrary::size() const {
    std::lock_guard lock(mutex_);
    return clips_.size();
}

void ClipLibrary::Clear() {
    std::lock_guard lock(mutex_);
    clips_.clear();
}

}  // namespace engine

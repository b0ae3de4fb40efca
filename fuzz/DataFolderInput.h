#pragma once
// For targets whose input is a file an earlier run left in the data folder: a private data
// folder for the fuzzing process, the input written as the named file, and the service
// stand-ins restarted so they read it afresh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

inline void PutIntoDataFolder(const char* name, const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "torvane-fuzz-XXXXXX").string();
        engine::DataFolder::SetPath(::mkdtemp(pattern.data()));
        return engine::DataFolder::Path();
    }();
    engine::Files::WriteAllTextAtomic(folder / name, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::services::Services::Get().Reset();
}

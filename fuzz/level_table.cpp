// The board-level table: the built-in and stored text through the table's parser, and a remote
// value through the check that decides whether it may replace the stored file. A table that
// passes the check parses with every difficulty filled.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/remote/FirebaseRemoteHelper.h"
#include "gameplay/data/CircleData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto plain = CircleData::Parse(text);
    const bool valid = CircleData::Validate(text);
    if (valid && !plain) __builtin_trap();
    if (!FirebaseRemoteHelper::CircleTableProblem(text).empty()) return 0;
    if (!valid || !plain) __builtin_trap();
    for (int d = 0; d < CircleData::kDifficultyCount; ++d) {
        if (plain->List(d).empty()) __builtin_trap();
        for (const CircleLevel& level : plain->List(d)) {
            if (level.totalKnifeCount <= 0) __builtin_trap();
        }
    }
    return 0;
}

#pragma once
// Broken contracts: states that only a programming or content error can reach (a template
// without its component, a scene without its controller, a shipped asset that does not read).
// They, and only they, are Error lines; bad outside input is a Warning with a fallback.
#include <string_view>

#include "platform/engine/Log.h"

// Reports a broken contract as an Error line.
inline void ContractBroken(std::string_view message) { engine::Log::Error(message); }

// Fails if `condition` holds: reports `message` and returns, with the value that follows
// the message in a function that returns one.
#define TV_FAIL_IF(condition, message, ...) \
    do {                                    \
        if (condition) {                    \
            ContractBroken(message);        \
            return __VA_ARGS__;             \
        }                                   \
    } while (false)

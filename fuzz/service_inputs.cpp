// Outside input the service stand-ins parse: the services script, the remote-config server
// file and value readers, launch intents, and the addresses the opener and the HTTP layer check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/services/ServiceScript.h"
#include "platform/services/android/Intents.h"
#include "platform/services/android/LaunchIntent.h"
#include "platform/services/firebase/ConfigValue.h"
#include "platform/services/firebase/RemoteConfig.h"
#include "platform/services/net/HttpClient.h"
#include "platform/services/url/UrlOpener.h"

using namespace engine::services;

// No result is compared here and nothing is caught, so an input fails by crashing or by letting an
// exception escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ParseConfigBoolean(text);
    ParseConfigLong(text);
    ParseConfigDouble(text);
    RemoteConfig::ParseServerValues(text);

    if (auto script = ServiceScript::Parse(text)) {
        // The names are fixed while the script's text varies, so the same lookups meet whatever
        // shape the input gave those entries.
        for (const char* service : {"admob", "max", "consent", "remoteConfig", "share"}) {
            script->Next(service, "load");
            script->NextFor(service, "unit", "show");
            // These reads ask for a bool, a string and a list, each with a fallback of that type,
            // so a stored value of another type is tried too.
            script->ValueForAs<bool>(service, "unit", "fill", true);
            script->ValueAs<std::string>(service, "result", "");
            script->ValueAs<std::vector<std::string>>(service, "installed", {});
        }
    }

    UrlOpener::IsAllowed(text);
    HttpClient::IsAllowedUrl(text);
    // One text fills all three fields, so awkward characters reach each of them in the same run.
    Intents::MailtoAddress({{std::string(text)}, std::string(text), std::string(text)});
    // A new intent per input keeps one run's extras out of the next.
    LaunchIntent intent;
    intent.SetFromArgument(text);
    return 0;
}

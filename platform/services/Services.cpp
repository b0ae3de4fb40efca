#include "platform/services/Services.h"

#include "platform/engine/Log.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/android/LaunchIntent.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/url/UrlOpener.h"

namespace engine::services {

Services& Services::Get() {
    static Services services;
    return services;
}

void Services::DropAll() {
    // Newest first: a stand-in may hold on to the ones it created.
    while (!entries_.empty()) {
        // The entry leaves the list before its object dies, so a destructor that calls Ensure
        // finds a valid vector, and the loop drops whatever that adds.
        auto object = std::move(entries_.back().object);
        entries_.pop_back();
        object.reset();
    }
}

void Services::Configure(const ServiceOptions& options) {
    DropAll();
    options_ = options;
    script_ = ServiceScript::Load(options.servicesFile);
    Reachability::SetReachable(!options.offline);
    UrlOpener::Instance().SetRecording(options.headless);
    if (!options.intent.empty()) LaunchIntent::Instance().SetFromArgument(options.intent);
    Log::Infof("[Services] stand-ins ready ({}{})", options.offline ? "offline" : "online",
               options.headless ? ", URLs recorded" : "");
}

void Services::Reset() {
    DropAll();
    options_ = ServiceOptions{};
    script_ = ServiceScript();
    Reachability::SetReachable(true);
}

void Services::Tick(double unscaledDt) { FullScreenAdPresenter::Instance().Tick(unscaledDt); }

}  // namespace engine::services

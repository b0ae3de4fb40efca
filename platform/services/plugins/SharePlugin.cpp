/*
 * Records share requests and answers them with a scripted result. Both public calls build a
 * ShareRequest and pass it to Share, which logs it to disk and memory first and then queues the
 * answer. The listener hears the result before the activity-result receiver does.
 */
#include "platform/services/plugins/SharePlugin.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {
namespace {

// An unrecognised name counts as Shared, so a misspelt script value reads as a success.
ShareResult ResultFromName(const std::string& name) {
    if (name == "NotShared") return ShareResult::NotShared;
    if (name == "Sharing") return ShareResult::Sharing;
    if (name == "Unknown") return ShareResult::Unknown;
    return ShareResult::Shared;
}

}  // namespace

SharePlugin& SharePlugin::Instance() { return Services::Get().Ensure<SharePlugin>(); }

void SharePlugin::ShareImageAndText(Listener listener, const std::string& imagePath, const std::string& subject,
                                    const std::string& body, const std::string& url, int requestCode) {
    Share(std::move(listener), {true, imagePath, subject, body, url, requestCode});
}

void SharePlugin::ShareText(Listener listener, const std::string& subject, const std::string& body,
                            const std::string& url, int requestCode) {
    Share(std::move(listener), {false, {}, subject, body, url, requestCode});
}

void SharePlugin::Share(Listener listener, ShareRequest request) {
    // A missing image only causes a warning; the request is still recorded with its image path and
    // answered as usual.
    if (request.withImage && !Files::Exists(request.imagePath)) {
        Log::Warning("[Share] the shared image is missing; the sheet shows the texts only");
    }
    nlohmann::ordered_json line;
    line["time"] = Clock::UtcNow().ToString("yyyy-MM-ddTHH:mm:ssZ");
    line["image"] = request.withImage ? request.imagePath : "";
    line["subject"] = request.subject;
    line["body"] = request.body;
    line["url"] = request.url;
    line["requestCode"] = request.requestCode;
    // An indent of -1 keeps the JSON on one line, as the one-record-per-line file needs. The
    // replace handler substitutes invalid UTF-8, where the default handler would throw.
    Files::AppendText(DataFolder::File("shares.jsonl"),
                      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    Log::Infof("[Share] share sheet opened ({})", request.withImage ? "image and text" : "text");
    requests_.push_back(request);

    auto& script = Services::Get().Script();
    const CallScript call = script.Next("share", "share");
    const ShareResult result =
        call.Succeeds() ? ResultFromName(script.ValueAs<std::string>("share", "result", "Shared")) : ShareResult::NotShared;
    const std::string target = script.ValueAs<std::string>("share", "target", "");
    const bool activityResult = script.ValueAs<bool>("share", "activityResult", false);
    const int requestCode = request.requestCode;
    // The result is fixed by now, but receiver_ is read when the answer runs, so a receiver set in
    // the meantime is the one called.
    delivery_.Answer(call, 0.5, [this, listener, result, target, activityResult, requestCode] {
        Log::Infof("[Share] result {}", static_cast<int>(result));
        if (listener) listener(static_cast<int>(result), target);
        if (activityResult && receiver_) {
            // Only Shared maps to the OK code: request 42 sends "42,-1" when shared and "42,0" for
            // NotShared, Sharing and Unknown alike.
            receiver_(fmt::format("{},{}", requestCode, result == ShareResult::Shared ? kResultOk : kResultCanceled));
        }
    });
}

}  // namespace engine::services

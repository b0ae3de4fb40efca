#pragma once
// The share plug-in: each request (texts and image path) is kept in memory and appended to
// <data>/shares.jsonl, and the listener is answered on a later frame with the configured
// result: script "share": {"result": "Shared"|"NotShared"|"Sharing"|"Unknown" (default
// "Shared"), "target": "<app id>", "share": {...} (a failure answers NotShared, "never" no
// answer), "activityResult": true (also send "requestCode,resultCode" to the receiver)}.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/Delivery.h"

namespace engine::services {

enum class ShareResult { Unknown = 0, Shared = 1, NotShared = 2, Sharing = 3 };

struct ShareRequest {
    bool withImage = false;
    std::string imagePath;
    std::string subject;
    std::string body;
    std::string url;
    int requestCode = 0;
};

class SharePlugin {
public:
    static constexpr int kResultOk = -1;
    static constexpr int kResultCanceled = 0;

    using Listener = std::function<void(int result, const std::string& shareTarget)>;

    static SharePlugin& Instance();

    void ShareImageAndText(Listener listener, const std::string& imagePath, const std::string& subject,
                           const std::string& body, const std::string& url, int requestCode);
    void ShareText(Listener listener, const std::string& subject, const std::string& body, const std::string& url,
                   int requestCode);
    // Where "requestCode,resultCode" messages go, when the script asks for them.
    void SetActivityResultReceiver(std::function<void(const std::string&)> receiver) { receiver_ = std::move(receiver); }

    const std::vector<ShareRequest>& Requests() const { return requests_; }

private:
    void Share(Listener listener, ShareRequest request);

    Delivery delivery_;
    std::function<void(const std::string&)> receiver_;
    std::vector<ShareRequest> requests_;
};

}  // namespace engine::services

#pragma once
// Intents the game starts. A mail intent is recorded and opened as a mailto: address
// (recipients, subject and body percent-encoded) through the checked URL opener.
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct MailIntent {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
};

class Intents {
public:
    static Intents& Instance();

    // False when no valid recipient remains or the opener refused the address.
    bool SendMail(const MailIntent& mail);
    const std::vector<MailIntent>& Sent() const { return sent_; }

    static std::string MailtoAddress(const MailIntent& mail);
    static std::string PercentEncode(std::string_view text);

private:
    std::vector<MailIntent> sent_;
};

}  // namespace engine::services

/*
 * Turns a mail intent into one mailto: address and passes it to the URL opener. SendMail records
 * the intent, requires at least one plain recipient, and leaves the text to MailtoAddress, which
 * drops bad recipients one by one and encodes the rest through PercentEncode.
 */
#include "platform/services/android/Intents.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/url/UrlOpener.h"

namespace engine::services {
namespace {

// A plain address: one '@' with text on both sides and nothing that could end the recipient list.
bool IsPlainAddress(const std::string& address) {
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    // Bytes of 0x80 and above pass, and PercentEncode escapes them later.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) {
        return c <= 0x20 || c == 0x7F || c == ',' || c == '?' || c == '&' || c == '#' || c == '%' || c == '<' || c == '>';
    });
}

}  // namespace

Intents& Intents::Instance() { return Services::Get().Ensure<Intents>(); }

std::string Intents::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Mail bodies end lines with CR LF.
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            // Skips the CR so that the pair gives one line break, the same as a lone LF. A lone CR
            // becomes %0D below.
            if (c == '\r') ++i;
            out += "%0D%0A";
        } else if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: a space, 0x20, gives %20. The unsigned type
            // keeps the index within 0 to 15.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string Intents::MailtoAddress(const MailIntent& mail) {
    std::string recipients;
    for (const auto& to : mail.to) {
        if (!IsPlainAddress(to)) continue;
        if (!recipients.empty()) recipients += ',';
        const size_t at = to.find('@');
        // The halves are encoded apart so the '@' stays literal, while a '+' in either becomes
        // %2B.
        recipients += PercentEncode(to.substr(0, at)) + "@" + PercentEncode(to.substr(at + 1));
    }
    std::string address = "mailto:" + recipients;
    char separator = '?';
    if (!mail.subject.empty()) {
        // The std::string makes this a concatenation; a char plus a literal would be pointer
        // arithmetic.
        address += separator + std::string("subject=") + PercentEncode(mail.subject);
        separator = '&';
    }
    if (!mail.body.empty()) address += separator + std::string("body=") + PercentEncode(mail.body);
    return address;
}

bool Intents::SendMail(const MailIntent& mail) {
    // Recorded before the check, so Sent() includes refused mails.
    sent_.push_back(mail);
    const bool anyRecipient = std::any_of(mail.to.begin(), mail.to.end(), IsPlainAddress);
    if (!anyRecipient) {
        Log::Warning("[Intents] mail intent without a valid recipient");
        return false;
    }
    Log::Info("[Intents] mail intent sent");
    return UrlOpener::Instance().Open(MailtoAddress(mail));
}

}  // namespace engine::services

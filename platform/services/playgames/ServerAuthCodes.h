#pragma once
// Server auth codes handed out by the games sign-in and redeemed by the cloud sign-in.
// Each code is good for one redemption; the codes themselves are never logged.
#include <map>
#include <optional>
#include <string>

namespace engine::services {

class ServerAuthCodes {
public:
    static ServerAuthCodes& Instance();

    std::string Issue(const std::string& userId);
    // The user the code was issued to; nullopt for an unknown or already used code.
    std::optional<std::string> Redeem(const std::string& code);
    size_t Outstanding() const { return codes_.size(); }

private:
    std::map<std::string, std::string> codes_;
};

}  // namespace engine::services

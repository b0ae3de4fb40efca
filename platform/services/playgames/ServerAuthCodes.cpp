/*
 * Issues random codes and keeps each with its user in a map until Redeem removes it, which is what
 * limits a code to one use.
 */
#include "platform/services/playgames/ServerAuthCodes.h"

#include <random>

#include "platform/services/Services.h"

namespace engine::services {

ServerAuthCodes& ServerAuthCodes::Instance() { return Services::Get().Ensure<ServerAuthCodes>(); }

std::string ServerAuthCodes::Issue(const std::string& userId) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device device;
    // sizeof counts the terminating null: 64 characters give 65, so the highest index is 63.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kAlphabet)) - 2);
    std::string code = "4/";
    for (int i = 0; i < 40; ++i) code += kAlphabet[pick(device)];
    codes_[code] = userId;
    return code;
}

std::optional<std::string> ServerAuthCodes::Redeem(const std::string& code) {
    auto it = codes_.find(code);
    if (it == codes_.end()) return std::nullopt;
    // Copied first, because erase invalidates the iterator.
    std::string user = it->second;
    codes_.erase(it);
    return user;
}

}  // namespace engine::services

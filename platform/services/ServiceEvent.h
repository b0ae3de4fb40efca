#pragma once
// A multicast event as the ad and cloud SDKs expose them: handlers are added and removed by
// token and raised in the order they were added. Raising works on a copy of the handler list,
// so a handler may add or remove handlers (the change applies from the next raise).
#include <functional>
#include <utility>
#include <vector>

namespace engine::services {

template <typename... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        const auto copy = handlers_;
        for (const auto& e : copy) e.handler(args...);
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastToken_ = 0;
};

}  // namespace engine::services

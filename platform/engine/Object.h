#pragma once
// Base of everything that lives in a scene. An object's life token turns dead when the
// object is really destroyed, which is what Ref<T> reads.
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return id_; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }
    std::string name_;

private:
    friend class Engine;
    std::shared_ptr<LifeToken> life_;
    int id_;
};

}  // namespace engine

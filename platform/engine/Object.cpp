/*
 * Gives each object a running id and a shared life token.
 */
#include "platform/engine/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextInstanceId++) {}

// Holders of the token keep it allocated, so they can still read it after this.
Object::~Object() { life_->alive = false; }

}  // namespace engine

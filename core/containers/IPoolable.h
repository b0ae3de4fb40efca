#pragma once
#include <functional>

// An object that a pool hands out and that knows how to give itself back.
template <typename T>
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void Initialize(std::function<void(T*)> returnAction) = 0;
};

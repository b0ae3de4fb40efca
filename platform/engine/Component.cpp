/*
 * Gives components pooled memory and forwards their lookups, enabling and coroutines to the owning
 * object or the current Engine. operator new and operator delete apply the same size test, so a
 * block returns to the place it came from. The pool is shared by all component types and guarded
 * by one mutex.
 */
#include "platform/engine/Component.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"

#if defined(__SANITIZE_ADDRESS__)
#define TV_POOL_COMPONENTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a preprocessor without __has_feature could not parse it in
// the same condition.
#define TV_POOL_COMPONENTS 0
#endif
#endif
#ifndef TV_POOL_COMPONENTS
#define TV_POOL_COMPONENTS 1
#endif

namespace engine {

namespace {

// Slabs per size class with a free list each. Freed slots are reused, slabs are kept.
// Sanitizer builds use the plain heap, so use-after-free is still caught there.
class ComponentPool {
public:
    // Slots start at multiples of 16 bytes within a slab, which keeps the alignment that ordinary
    // types need.
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kSlabBytes = 64 * 1024;

    // Size 0 has to stay out: Index would compute 0 / 16 - 1 and wrap to a huge unsigned value.
    static bool Pooled(std::size_t size) { return TV_POOL_COMPONENTS && size > 0 && size <= kLargest; }

    void* Allocate(std::size_t size) {
        std::lock_guard lock(mutex_);
        SizeClass& c = classes_[Index(size)];
        // The slot freed last is handed out first; fresh slab space is used only when the list is
        // empty.
        if (!c.free.empty()) {
            void* p = c.free.back();
            c.free.pop_back();
            return p;
        }
        const std::size_t slot = Rounded(size);
        // Slots do not span slabs, so a tail that is too short stays unused: 48-byte slots fill
        // 1365 places and leave 16 of the 65536 bytes.
        if (c.next == nullptr || c.next + slot > c.end) {
            slabs_.push_back(std::make_unique<char[]>(kSlabBytes));
            c.next = slabs_.back().get();
            c.end = c.next + kSlabBytes;
        }
        void* p = c.next;
        c.next += slot;
        return p;
    }

    // The size alone picks the list, so it must fall in the same class as at allocation. The slab
    // itself is not released.
    void Free(void* p, std::size_t size) {
        std::lock_guard lock(mutex_);
        classes_[Index(size)].free.push_back(p);
    }

private:
    struct SizeClass {
        std::vector<void*> free;
        char* next = nullptr;
        char* end = nullptr;
    };
    static std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }
    // Size 40 rounds up to 48 and gives index 2; the largest size, 1024, gives 63, the last of the
    // 64 classes.
    static std::size_t Index(std::size_t size) { return Rounded(size) / kGrain - 1; }

    std::mutex mutex_;
    std::array<SizeClass, kLargest / kGrain> classes_;
    std::vector<std::unique_ptr<char[]>> slabs_;
};

ComponentPool& Pool() {
    static auto* pool = new ComponentPool;  // never destroyed: components may outlive statics
    return *pool;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    return ComponentPool::Pooled(size) ? Pool().Allocate(size) : ::operator new(size);
}

void Component::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (ComponentPool::Pooled(size)) {
        Pool().Free(p, size);
        return;
    }
    ::operator delete(p);
}

// This and the two lookups below need an attached component: gameObject_ is used without a null
// check.
Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Behaviour::enabledFlag() const { return enabledFlag_; }

void Behaviour::set_enabled(bool value) {
    if (enabledFlag_ == value) return;
    enabledFlag_ = value;
    // The flag is stored in any case, but the engine hears of it only for a component that is
    // attached and not destroyed.
    if (gameObject() && !destroyed_) Engine::Current().OnBehaviourEnabledChanged(this);
}

// The engine keeps the routine under this behaviour as its owner, which is how StopAllCoroutines
// can name them all at once.
RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }
void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace engine

/*
 * Plays named procedural motions on numbered tracks and blends them into one pose. Motions live in
 * a process-wide registry shared by all AnimationState objects; an entry copies its duration from
 * there when it is made, so register a motion before playing it. Update moves each track's time
 * through Advance, which reports finished passes and then steps through the queue. Pose only reads
 * the resulting times and evaluates the motions.
 */
#include "platform/engine/render/AnimationState.h"

#include <cmath>
#include <set>

#include "platform/engine/Log.h"

namespace engine {

namespace {
struct MotionEntry {
    SkeletonMotions::Motion motion;
    float duration = 1;
};

// Built on first use, so registering from another static initialiser does not depend on
// initialisation order.
std::map<std::string, MotionEntry>& Motions() {
    static std::map<std::string, MotionEntry> motions;
    return motions;
}

void WarnUnknown(const std::string& name) {
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warningf("[Skeleton] No animation named \"{}\"", name);
}
}  // namespace

// ---- SkeletonMotions ----

void SkeletonMotions::Register(const std::string& name, Motion motion, float duration) {
    // A repeated name replaces the earlier motion. Durations of zero or less become 1 second.
    Motions()[name] = {std::move(motion), duration > 0 ? duration : 1.0f};
}

bool SkeletonMotions::Has(const std::string& name) { return Motions().count(name) > 0; }

float SkeletonMotions::Duration(const std::string& name) {
    auto it = Motions().find(name);
    return it == Motions().end() ? 0.0f : it->second.duration;
}

SkeletonPose SkeletonMotions::Evaluate(const std::string& name, float time) {
    auto it = Motions().find(name);
    // Calling an empty std::function would throw, so a name registered without a motion also gives
    // the rest pose.
    if (it == Motions().end() || !it->second.motion) return {};
    return it->second.motion(time);
}

void SkeletonMotions::Clear() { Motions().clear(); }

// ---- AnimationState ----

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(const std::string& name, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->name_ = name;
    e->loop_ = loop;
    // An unknown name keeps the default duration of 1 second, so it still completes and lets the
    // queue move on.
    if (SkeletonMotions::Has(name)) e->duration_ = SkeletonMotions::Duration(name);
    else WarnUnknown(name);
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    Track& t = tracks_[track];
    t.queue.clear();
    t.current = MakeEntry(name, loop);
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track& t = tracks_[track];
    auto e = MakeEntry(name, loop);
    // With nothing to follow, the entry becomes current at once and its delay is counted down in
    // wait_ instead.
    if (!t.current) {
        e->delay_ = std::max(0.0f, delay);
        e->wait_ = e->delay_;
        t.current = e;
        return e.get();
    }
    const TrackEntry& previous = t.queue.empty() ? *t.current : *t.queue.back();
    // The delay counts from the previous entry's start. After a 2 second entry, 0 gives 2, -0.5
    // gives 1.5 and -3 is held at 0.
    e->delay_ = delay > 0 ? delay : std::max(0.0f, previous.duration_ + delay);
    t.queue.push_back(e);
    return e.get();
}

void AnimationState::ClearTracks() { tracks_.clear(); }
void AnimationState::ClearTrack(int track) { tracks_.erase(track); }

TrackEntry* AnimationState::GetCurrent(int track) {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

void AnimationState::Update(float dt) {
    // Completion handlers may add or clear tracks, so the ids are copied first and Advance looks
    // each one up again.
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) Advance(id, dt * timeScale_);
}

bool AnimationState::ReportCompletions(int track, const std::shared_ptr<TrackEntry>& e) {
    // Time 2.5 with duration 1 means two finished passes, so one long step can fire the handlers
    // twice.
    int passes = e->duration_ > 0 ? static_cast<int>(std::floor(e->time_ / e->duration_)) : 0;
    if (!e->loop_) passes = std::min(passes, 1);
    while (e->passes_ < passes) {
        // Counted before the handlers run, so a nested Update does not report this pass again.
        ++e->passes_;
        if (e->Complete) e->Complete(*e);
        if (Complete) Complete(*e);
        auto it = tracks_.find(track);
        if (it == tracks_.end() || it->second.current != e) return false;
    }
    return true;
}

void AnimationState::Advance(int track, float dt) {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.current) return;
    std::shared_ptr<TrackEntry> e = it->second.current;  // alive through the handlers
    float step = dt * e->timeScale_;
    // The part of the step left after the wait still plays: a wait of 0.2 and a step of 0.5 move
    // the time by 0.3.
    if (e->wait_ > 0) {
        float used = std::min(e->wait_, step);
        e->wait_ -= used;
        step -= used;
    }
    e->time_ += step;
    if (!ReportCompletions(track, e)) return;
    // The next queued entry starts once the current one has run for its delay.
    while (true) {
        it = tracks_.find(track);
        if (it == tracks_.end() || it->second.queue.empty() || it->second.current != e) return;
        std::shared_ptr<TrackEntry> next = it->second.queue.front();
        if (e->time_ < next->delay_) return;
        // Time past the switch carries over: at 2.3 with a delay of 2, the next entry starts 0.3
        // in, times its own scale. The loop lets several short entries pass in one update.
        float overflow = e->time_ - next->delay_;
        it->second.queue.erase(it->second.queue.begin());
        it->second.current = next;
        next->time_ = overflow * next->timeScale_;
        e = next;
        if (!ReportCompletions(track, e)) return;
    }
}

SkeletonPose AnimationState::Pose() const {
    SkeletonPose pose;
    for (const auto& [id, t] : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e) continue;
        float d = e->duration_ > 0 ? e->duration_ : 1.0f;
        // Loops wrap around, while a single pass holds its final pose.
        float at = e->loop_ ? std::fmod(e->time_, d) : std::min(e->time_, d);
        SkeletonPose p = SkeletonMotions::Evaluate(e->name_, at);
        pose.offset += p.offset;
        pose.rotation += p.rotation;
        pose.scale = Vector2::Scale(pose.scale, p.scale);
        pose.alpha *= p.alpha;
    }
    return pose;
}

}  // namespace engine

#pragma once
// The skeletal-animation stand-in: an animation is a named procedural motion (registered by
// content) that moves, turns, scales and fades one picture over time. An AnimationState
// plays them on tracks with queued entries, the way the game's skeleton runtime did.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct SkeletonPose {
    Vector2 offset{};          // local units (world units for a skeleton, canvas units in UI)
    float rotation = 0;        // degrees, counter-clockwise
    Vector2 scale{1, 1};
    float alpha = 1;
};

class SkeletonMotions {
public:
    using Motion = std::function<SkeletonPose(float time)>;
    // duration: length of one pass in seconds (> 0), when a non-looping entry completes.
    static void Register(const std::string& name, Motion motion, float duration = 1.0f);
    static bool Has(const std::string& name);
    static float Duration(const std::string& name);  // 0 for an unknown name
    // The pose at time (seconds into the pass); the rest pose for an unknown name.
    static SkeletonPose Evaluate(const std::string& name, float time);
    static void Clear();
};

class TrackEntry {
public:
    const std::string& animationName() const { return name_; }
    bool loop() const { return loop_; }
    float trackTime() const { return time_; }
    float timeScale() const { return timeScale_; }
    void set_timeScale(float v) { timeScale_ = v; }
    // Time from the start of the previous entry until this one becomes current.
    float delay() const { return delay_; }
    float animationDuration() const { return duration_; }
    bool isComplete() const { return !loop_ && time_ >= duration_; }
    // Each time a pass ends (every loop, or the end of a single pass).
    std::function<void(TrackEntry&)> Complete;

private:
    friend class AnimationState;
    std::string name_;
    bool loop_ = false;
    float time_ = 0;
    float timeScale_ = 1;
    float delay_ = 0;
    float duration_ = 1;
    float wait_ = 0;  // delay left before a current entry starts moving
    int passes_ = 0;  // completions already reported
};

class AnimationState {
public:
    // Replaces the track's current and queued entries; an unknown name is logged once and
    // plays as a still rest pose.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track; delay <= 0 means the previous entry's
    // duration plus delay.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int track);
    TrackEntry* GetCurrent(int track);

    float timeScale() const { return timeScale_; }
    void set_timeScale(float v) { timeScale_ = v; }
    // Called for every completion on any track, after the entry's own handler.
    std::function<void(TrackEntry&)> Complete;

    void Update(float dt);
    // Poses of the current entries, combined (offsets add, rotations add, scales and alphas
    // multiply).
    SkeletonPose Pose() const;

private:
    // Shared so a completion handler may replace the entry that is calling it.
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    static std::shared_ptr<TrackEntry> MakeEntry(const std::string& name, bool loop);
    void Advance(int track, float dt);
    // Fires the handlers for passes finished since the last call; false when a handler
    // replaced the track's current entry.
    bool ReportCompletions(int track, const std::shared_ptr<TrackEntry>& e);
    std::map<int, Track> tracks_;
    float timeScale_ = 1;
};

}  // namespace engine

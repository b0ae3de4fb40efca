/*
 * Runs a small state machine from Update: Prepare asks for a check, the next Update does it, and
 * Play then starts the clock that PaintFrame turns into picture steps. Play does nothing until the
 * check has passed, while Stop leaves the player prepared.
 */
#include "platform/engine/render/VideoPlayer.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/engine/Time.h"

namespace engine {

namespace {
constexpr double kFramesPerSecond = 12;
}

void VideoPlayer::set_url(std::string url) {
    url_ = std::move(url);
    preparing_ = prepared_ = playing_ = false;
}

void VideoPlayer::Prepare() {
    prepared_ = false;
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (!prepared_) return;
    playing_ = true;
    time_ = 0;
    // No step is negative, so the first frame is painted.
    paintedStep_ = -1;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::Update() {
    if (preparing_) {
        preparing_ = false;
        std::error_code ec;
        // On failure file_size returns a huge value, not 0, so ec must be tested after the call.
        prepared_ = !url_.empty() && std::filesystem::file_size(url_, ec) > 0 && !ec;
        return;
    }
    if (!playing_) return;
    time_ += Time::deltaTime();
    PaintFrame();
}

void VideoPlayer::PaintFrame() {
    if (!target_ || target_->Empty()) return;
    const int step = static_cast<int>(time_ * kFramesPerSecond);
    if (step == paintedStep_) return;
    paintedStep_ = step;
    // Diagonal bands drifting to the right over a dark backdrop.
    const int w = target_->Width(), h = target_->Height();
    uint8_t* px = target_->MutablePixels();
    const int shift = step * 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The second modulo handles negative sums: -24 becomes 24, outside the band.
            const bool band = (((x + y - shift) % 48) + 48) % 48 < 24;
            uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = band ? 70 : 30;
            p[1] = band ? 120 : 40;
            p[2] = band ? 200 : 80;
            p[3] = 255;
        }
    }
}

}  // namespace engine

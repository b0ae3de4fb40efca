#pragma once
// A video player stand-in. It decodes no video: preparing checks that the source file exists
// and is not empty, and while playing it paints a moving test card into its target texture,
// which a RawImage on the same object (or anywhere else) shows.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/render/Texture.h"

namespace engine {

class VideoPlayer : public Behaviour {
public:
    const std::string& url() const { return url_; }
    // A new source stops playback and needs a new Prepare.
    void set_url(std::string url);
    const std::shared_ptr<Texture>& targetTexture() const { return target_; }
    void set_targetTexture(std::shared_ptr<Texture> texture) { target_ = std::move(texture); }
    bool isLooping() const { return looping_; }
    void set_isLooping(bool v) { looping_ = v; }

    // Ready on the next frame when the source can be read; never ready otherwise.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds played since Play.
    double time() const { return time_; }

    void Update() override;

private:
    void PaintFrame();

    std::string url_;
    std::shared_ptr<Texture> target_;
    bool looping_ = true;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    double time_ = 0;
    int paintedStep_ = -1;
};

}  // namespace engine

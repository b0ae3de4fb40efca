#pragma once
// The presentation model of the stand-in ads. A full-screen ad is a modal overlay above
// everything: the frame loop ticks it (Services::Tick), the UI layer draws Current() as a
// clearly labelled test ad and sends the close button and the back key to Close(). The
// banner is a strip at the bottom (Banner()).
//
// Timing: a rewarded ad counts down, then reports the reward, then (auto-complete, the
// default) closes by itself; an interstitial or app-open ad can be closed after a second
// and closes by itself after two. Closing a rewarded ad before the countdown ends pays nothing.
// Every event reaches the ad's owner through the main-thread dispatcher on a later frame.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine::services {

enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };

const char* FullScreenAdKindName(FullScreenAdKind kind);

struct ShowingAd {
    uint64_t id = 0;
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    std::string network;   // "AdMob", "AppLovin"
    std::string adUnitId;
    std::string label;     // the text the overlay shows, e.g. "Test Ad · Rewarded"
    double elapsed = 0;    // seconds since it opened
    double countdown = 0;  // rewarded: seconds left before the reward; 0 otherwise
    bool closeAvailable = false;
    bool rewardEarned = false;
};

struct AdTiming {
    double rewardedCountdown = 5.0;
    double rewardedCloseAfterReward = 0.5;  // auto-complete only
    double interstitialClosableAfter = 1.0;
    double interstitialAutoClose = 2.0;     // auto-complete only
};

struct FullScreenAdHandlers {
    std::function<void()> opened;
    std::function<void()> rewardEarned;
    std::function<void()> clicked;
    std::function<void()> closed;  // whatever ended it (close button, back key, auto-complete)
};

struct BannerState {
    std::string network;
    std::string adUnitId;
    bool visible = false;
    float height = 150.0f;  // in reference pixels at the 1080-pixel reference width
};

class FullScreenAdPresenter {
public:
    static FullScreenAdPresenter& Instance();

    // Stand-ins: starts showing; nullopt when another full-screen ad is on screen.
    std::optional<uint64_t> Begin(FullScreenAdKind kind, std::string network, std::string adUnitId,
                                  FullScreenAdHandlers handlers);

    const ShowingAd* Current() const { return showing_ ? &showing_->ad : nullptr; }
    bool IsShowing() const { return showing_.has_value(); }

    // The frame loop, once per frame, with unscaled time.
    void Tick(double unscaledDt);
    // The close button or the back key. False (and nothing happens) while closing is not available.
    bool Close();
    // The player tapped the ad itself.
    void Click();

    void SetAutoComplete(bool autoComplete) { autoComplete_ = autoComplete; }
    bool AutoComplete() const { return autoComplete_; }
    AdTiming& Timing() { return timing_; }

    // Banner strip: one entry per owner ("AdMob:<unit>"); the UI draws the visible one.
    void SetBanner(const std::string& owner, BannerState state) { banners_[owner] = std::move(state); }
    void RemoveBanner(const std::string& owner) { banners_.erase(owner); }
    std::optional<BannerState> Banner() const;

private:
    struct Showing {
        ShowingAd ad;
        FullScreenAdHandlers handlers;
    };
    void Finish();
    void UpdateCloseAvailability();

    std::optional<Showing> showing_;
    uint64_t lastId_ = 0;
    bool autoComplete_ = true;
    AdTiming timing_;
    std::map<std::string, BannerState> banners_;
};

}  // namespace engine::services

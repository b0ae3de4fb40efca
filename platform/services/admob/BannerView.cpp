/*
 * Loads a banner and keeps it refreshing. LoadAd starts a load, the answer updates the presenter's
 * strip and fires the handlers, then schedules a refresh that starts the next load. Each delayed
 * callback carries a weak pointer and the generation it was started with, which decide whether it
 * still counts.
 */
#include "platform/services/admob/BannerView.h"

#include "platform/engine/Log.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/Services.h"
#include "platform/services/admob/MobileAds.h"

namespace engine::services {
namespace {
template <typename F, typename... A>
void Call(const F& handler, const A&... args) {
    // The copy keeps the callable alive if the handler replaces or clears itself while it runs.
    const F copy = handler;
    if (copy) copy(args...);
}
}  // namespace

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
    Log::Infof("[AdMob] banner view created for {}", adUnitId_);
}

BannerView::~BannerView() {
    if (!destroyed_) FullScreenAdPresenter::Instance().RemoveBanner(Owner());
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    // Makes the pending answer and refresh timer of an earlier LoadAd stale. After a second call
    // the counter is 2, so a callback holding 1 returns without effect and its refresh chain ends.
    ++generation_;
    StartLoad();
}

void BannerView::StartLoad() {
    const int generation = generation_;
    std::weak_ptr<BannerView> self = weak_from_this();
    MobileAds::Instance().ScheduleLoad(
        AdFormat::Banner, adUnitId_, [self, generation](std::optional<LoadAdError> error, ResponseInfo response) {
            auto banner = self.lock();
            if (!banner || banner->destroyed_ || banner->generation_ != generation) return;
            if (error) {
                Call(banner->OnBannerAdLoadFailed, *error);
            } else {
                // Must be set before UpdateStrip, because IsVisible reads it. A failed refresh
                // does not clear it, so a banner loaded earlier stays visible.
                banner->loaded_ = true;
                banner->response_ = std::move(response);
                banner->UpdateStrip();
                Call(banner->OnBannerAdLoaded);
                Call(banner->OnAdImpressionRecorded);
                if (const auto paid = MobileAds::PaidValueFor(AdFormat::Banner, banner->adUnitId_)) {
                    Call(banner->OnAdPaid, *paid);
                }
            }
            // Runs after a failure too, so a failed load is tried again after the refresh
            // interval.
            banner->ScheduleRefresh();
        });
}

void BannerView::ScheduleRefresh() {
    const double refresh =
        Services::Get().Script().ValueForAs<double>("admob", adUnitId_, "refresh", kDefaultRefresh);
    if (refresh <= 0) return;
    const int generation = generation_;
    std::weak_ptr<BannerView> self = weak_from_this();
    delivery_.After(refresh, [self, generation] {
        auto banner = self.lock();
        if (!banner || banner->destroyed_ || banner->generation_ != generation) return;
        Log::Infof("[AdMob] banner refresh for {}", banner->adUnitId_);
        // Calls StartLoad and not LoadAd, so the generation stays the same through a chain of
        // refreshes.
        banner->StartLoad();
    });
}

void BannerView::Show() {
    hidden_ = false;
    UpdateStrip();
}

void BannerView::Hide() {
    hidden_ = true;
    UpdateStrip();
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    ++generation_;
    FullScreenAdPresenter::Instance().RemoveBanner(Owner());
    Log::Infof("[AdMob] banner destroyed for {}", adUnitId_);
}

void BannerView::UpdateStrip() const {
    if (destroyed_) return;
    BannerState state;
    state.network = "AdMob";
    state.adUnitId = adUnitId_;
    state.visible = IsVisible();
    // A banner 50 units high reports 150 pixels (50 * 3).
    state.height = GetHeightInPixels();
    FullScreenAdPresenter::Instance().SetBanner(Owner(), state);
}

}  // namespace engine::services

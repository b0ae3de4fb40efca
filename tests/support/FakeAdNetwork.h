#pragma once
// A recording ad adapter for tests of the ad policy and its callers: every request is kept
// as "Operation(Slot)", readiness and initialization are plain fields, and the completions
// handed over are kept so a test can play the network's part. Header-only.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IAdNetworkHandler.h"
#include "platform/engine/GameObject.h"

class FakeAdNetwork : public IAdNetworkHandler {
public:
    bool initialized = true;
    std::set<AdTypeEnum> interstitialReady;
    std::set<AdTypeEnum> rewardedReady;
    std::vector<std::string> calls;
    std::function<void()> onInitialize;
    AdAction interstitialDone;
    AdAction rewardedDone;
    AdAction rewardedLoaded;

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    bool Called(const std::string& call) const { return Count(call) > 0; }

    bool IsInitialized() override { return initialized; }
    void Initialize() override {
        Record("Initialize", AdTypeEnum::None);
        if (onInitialize) onInitialize();
    }
    bool IsInterstitialReady(AdTypeEnum slot) override { return initialized && interstitialReady.count(slot); }
    void LoadInterstitialAd(AdTypeEnum slot) override { Record("LoadInterstitialAd", slot); }
    void ShowInterstitialAd(AdTypeEnum slot, AdAction done) override {
        Record("ShowInterstitialAd", slot);
        interstitialReady.erase(slot);
        interstitialDone = std::move(done);
    }
    void LoadAndShowBannerAd(AdTypeEnum slot) override { Record("LoadAndShowBannerAd", slot); }
    void HideBannerAd(AdTypeEnum slot) override { Record("HideBannerAd", slot); }
    void ShowBannerAd(AdTypeEnum slot) override { Record("ShowBannerAd", slot); }
    bool IsRewardedReady(AdTypeEnum slot) override { return initialized && rewardedReady.count(slot); }
    void LoadRewardedAd(AdTypeEnum slot) override { Record("LoadRewardedAd", slot); }
    void ShowRewardedAd(AdTypeEnum slot, AdAction done) override {
        Record("ShowRewardedAd", slot);
        rewardedReady.erase(slot);
        rewardedDone = std::move(done);
    }
    void LoadAndShowRewardedAd(AdTypeEnum slot, AdAction loaded, AdAction, AdAction done) override {
        Record("LoadAndShowRewardedAd", slot);
        rewardedLoaded = std::move(loaded);
        rewardedDone = std::move(done);
    }
    void LoadAppOpened(AdTypeEnum slot) override { Record("LoadAppOpened", slot); }
    void ShowAppOpenAd(AdTypeEnum slot) override { Record("ShowAppOpenAd", slot); }
    void DestroyBannerAd() override { Record("DestroyBannerAd", AdTypeEnum::None); }

    static std::string Call(const std::string& operation, AdTypeEnum slot) {
        return operation + "(" + std::string(AdTypeEnumName(slot)) + ")";
    }

    // The live ad layer, or a new one.
    static AdsManager* Layer() {
        if (AdsManager* ads = AdsManager::FindInstance()) return ads;
        return engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }

    // Puts a fake in place of a network's adapter of the live (or a new) ad layer.
    static FakeAdNetwork* Install(AdNetwork network, AdsManager* ads = nullptr) {
        if (!ads) ads = Layer();
        auto fake = std::make_unique<FakeAdNetwork>();
        FakeAdNetwork* raw = fake.get();
        ads->SetHandler(network, std::move(fake));
        return raw;
    }

private:
    void Record(const std::string& operation, AdTypeEnum slot) { calls.push_back(Call(operation, slot)); }
};

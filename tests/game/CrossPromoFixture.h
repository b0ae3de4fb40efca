/*
 * Runs a harness game until scene 1 is active and the localization manager has had a chance to
 * finish, then lets a test inspect it or take a picture. Boot creates the harness that Shoot uses,
 * so it must come first. The static helpers write files under the data folder or set scripted
 * service values, without touching the harness member. Log capture starts in Boot and ends with
 * the fixture.
 */
#pragma once
// The real game booted to the home screen, with the promotion and more-games art served
// from the data folder's cache (nothing is downloaded), and a screenshot helper that keeps
// the picture under $TORVANE_SHOTS when that is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/art/PromoArt.h"
#include "core/localization/LocalizationManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/services/Services.h"
#include "tests/support/Harness.h"

class CrossPromoFixture : public ::testing::Test {
protected:
    void Boot(bool render = false, bool offline = false) {
        engine::Log::StartCapture();
        // Cleared before the harness exists, so startup lines are kept but those of an earlier
        // boot are not.
        engine::Log::ClearCaptured();
        harness::Config config;
        config.render = render;
        config.offline = offline;
        game = std::make_unique<harness::Harness>(config);
        // A failure here returns from Boot alone; the calling test carries on unless it checks for
        // it.
        ASSERT_TRUE(game->StepUntil([&] { return game->activeScene() == 1; }, 10));
        // Each pass joins the workers, then steps one frame before asking again; five passes bound
        // the wait if the manager never becomes ready.
        for (int i = 0; i < 5; ++i) {
            LocalizationManager* words = LocalizationManager::FindInstance();
            if (!words || words->isReady()) break;
            words->JoinWorkers();
            game->StepFrames(1);
        }
        game->Step(0.5);
    }

    // A logo of the given style at <data>/<folder>/<file>.
    static void CacheLogo(const std::string& folder, const std::string& file, int style) {
        const auto dir = engine::DataFolder::Path() / folder;
        std::filesystem::create_directories(dir);
        engine::SavePng(content::art::PaintAppLogo(style, 256), (dir / file).string());
    }
    static void CacheFile(const std::string& folder, const std::string& file, const std::string& bytes) {
        const auto dir = engine::DataFolder::Path() / folder;
        std::filesystem::create_directories(dir);
        engine::Files::WriteAllTextAtomic(dir / file, bytes);
    }
    static void Install(std::initializer_list<const char*> packages) {
        nlohmann::json list = nlohmann::json::array();
        for (const char* p : packages) list.push_back(p);
        engine::services::Services::Get().Script().SetValue("packages", "installed", list);
    }

    std::optional<engine::Texture> Shoot(const std::string& name) {
        const char* keep = std::getenv("TORVANE_SHOTS");
        // The process id keeps test processes running in parallel from overwriting each other's
        // temporary picture: process 412 writes 412_home.png for home.png.
        const std::filesystem::path path = keep ? std::filesystem::path(keep) / name
                                                : std::filesystem::path(::testing::TempDir()) /
                                                      (std::to_string(::getpid()) + "_" + name);
        if (!game->Screenshot(path.string())) return std::nullopt;
        auto picture = engine::LoadPng(path.string());
        if (!keep) std::filesystem::remove(path);
        return picture;
    }

    ~CrossPromoFixture() override { engine::Log::StopCapture(); }

    std::unique_ptr<harness::Harness> game;
};

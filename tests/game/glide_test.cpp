// The image and video cache against a loopback HTTP server: one download per file, files
// served from the data folder, failures that reach every waiting request, the fade-in.
#include "CrossPromotion/Glide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/VideoPlayer.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/net/HttpClient.h"
#include "platform/services/net/Reachability.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using engine::services::testing::LoopbackHttpServer;

// Drives Glide requests from start() to their callbacks and checks the target, the cache folder
// and the number of requests the server saw. A request is built as a chain on Glide::Get() and
// reports through the error, downloaded and loaded actions, which the fixture counts. Downloads
// run on worker threads and their results are taken up in stepped frames, so tests wait with
// Until. Glide::UnderProcessGlides is static, so the fixture empties it before and after a test.
std::string PngBytes(engine::Color colour, int size = 8) {
    const fs::path path = fs::temp_directory_path() / ("glide_test_" + std::to_string(getpid()) + ".png");
    engine::SavePng(engine::Texture(size, size, colour), path.string());
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(path);
    return bytes.str();
}

class GlideTest : public GameFixture {
protected:
    GlideTest() { Glide::UnderProcessGlides.clear(); }
    ~GlideTest() override {
        // The order matters: downloads end first, then two frames let their results be delivered,
        // and only then is the list cleared. The callbacks write to this fixture's members, which
        // are still alive while the destructor body runs.
        engine::services::HttpClient::Instance().WaitForIdle();
        StepFrames(2);
        Glide::UnderProcessGlides.clear();
    }

    engine::Image* Target(const std::string& name = "Logo") {
        return engine::GameObject::CreateUI(name)->AddComponent<engine::Image>();
    }
    // A request that records what it reports.
    Glide* Request(const std::string& url, engine::Image* into, const std::string& file = "") {
        // No fade by default, so a loaded picture is opaque at once and Shows can compare colours.
        // An empty file name makes the cache name come from the address.
        Glide* glide = Glide::Get()->Load(url)->SetFilePathAndFilename("MoreGames", file)->SetFadeTime(0);
        glide->WithErrorAction([this](const std::string& m) { errors.push_back(m); })
            ->WithDownloadedAction([this] { ++downloaded; })
            ->WithLoadedAction([this] { ++loaded; });
        if (into) glide->Into(into);
        return glide;
    }
    // Frames until done() holds, letting the download workers end between frames.
    bool Until(const std::function<bool()>& done, int frames = 120) {
        // The condition is tested before each frame and once more after the last. A condition that
        // never holds therefore just runs the given number of frames.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            // Without this wait the number of frames needed would depend on the speed of the
            // worker threads.
            engine::services::HttpClient::Instance().WaitForIdle();
            StepFrames(1);
        }
        return done();
    }
    // An empty file name gives the MoreGames folder itself, which tests use to create it or to
    // check that it is gone.
    static fs::path Cache(const std::string& file) { return engine::DataFolder::Path() / "MoreGames" / file; }
    static bool Shows(engine::Image* image, engine::Color colour) {
        // The test pictures are one solid colour, so a single pixel speaks for the whole. A
        // missing sprite or texture counts as not shown.
        return image->sprite() && image->sprite()->texture && image->sprite()->texture->GetPixel(1, 1) == engine::Rgba8::From(colour);
    }

    LoopbackHttpServer server;
    std::vector<std::string> errors;
    int downloaded = 0;
    int loaded = 0;
};

TEST_F(GlideTest, JoinedRequestsShareOneDownloadNamedByTheMd5OfTheAddress) {
    server.Route("/logo.png", {200, PngBytes(engine::Color(1, 0, 0, 1)), {}, true, false, {}});
    const std::string url = server.Url("/logo.png");
    engine::Image* a = Target("A");
    engine::Image* b = Target("B");
    Request(url, a)->start();
    // Started before any frame has run, so the first request is still in progress and this one has
    // to join it.
    Request(url, b)->start();
    ASSERT_TRUE(Until([&] { return loaded == 2; }));
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(downloaded, 2);
    EXPECT_TRUE(Shows(a, engine::Color(1, 0, 0, 1)));
    EXPECT_TRUE(Shows(b, engine::Color(1, 0, 0, 1)));
    EXPECT_TRUE(fs::exists(Cache(Glide::Md5Name(url))));
    EXPECT_TRUE(Glide::UnderProcessGlides.empty());

    // A later request is served from the file, even offline.
    engine::services::Reachability::SetReachable(false);
    engine::Image* c = Target("C");
    Request(url, c)->start();
    EXPECT_TRUE(Shows(c, engine::Color(1, 0, 0, 1)));
    // The downloaded action also fires for a file found in the cache: the count goes from 2 to 3
    // while the server still has seen one request.
    EXPECT_EQ(downloaded, 3);
    EXPECT_EQ(server.Requests(), 1);

    // Each request object removes itself half a second after it finished.
    Step(0.6);
    EXPECT_EQ(engine::GameObject::Find(Glide::kObjectName), nullptr);
}

TEST_F(GlideTest, Md5NameIsStableAndAddressesAreNormalized) {
    // The name is 32 upper-case hex digits without the address's extension. A change in this form
    // would leave files that are already cached under names no request looks for.
    EXPECT_EQ(Glide::Md5Name("http://example.com/logo.png"), "CDF42C077FE6037681AE3C003550C2C5");
    struct Case {
        const char* in;
        const char* out;
    };
    // Scheme and host become lower case while the path keeps its case, port 443 is dropped from
    // https but 8080 stays, and a missing path becomes "/". An empty result means refused: another
    // scheme or none, no host, a user name, a space, or a port above 65535 such as 99999.
    const Case cases[] = {
        {"HTTP://Example.COM/Logo.png", "http://example.com/Logo.png"},
        {"https://example.com", "https://example.com/"},
        {"https://example.com:443/a?b=1", "https://example.com/a?b=1"},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
        {"ftp://example.com/x", ""},
        {"file:///etc/passwd", ""},
        {"example.com/logo.png", ""},
        {"http:///nohost", ""},
        {"http://user:pw@example.com/", ""},
        {"http://example.com/a b", ""},
        {"http://example.com:99999/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Glide::NormalizeUrl(c.in), c.out) << c.in;
}

TEST_F(GlideTest, RequestsThatCannotStartEndWithTheirError) {
    struct Case {
        const char* url;
        bool target;
        const char* folder;
        const char* file;
        const char* error;
    };
    // Kept in a named string because the cases below hold its c_str() pointer, which must stay
    // valid through the loop.
    const std::string ok = server.Url("/logo.png");
    const Case cases[] = {
        {"", true, "MoreGames", "", "Url has not been set. Use 'load' function to set image url."},
        {"not an address", true, "MoreGames", "", "Url is not correct."},
        {"file:///etc/hostname", true, "MoreGames", "", "Url is not correct."},
        {ok.c_str(), false, "MoreGames", "", "Target has not been set. Use 'into' function to set target component."},
        {ok.c_str(), true, "../outside", "x.png", "Cache folder or file name refused"},
        {ok.c_str(), true, "MoreGames", "a/b.png", "Cache folder or file name refused"},
        {ok.c_str(), true, "MoreGames", "..\\b.png", "Cache folder or file name refused"},
        {ok.c_str(), true, "Cache\\x", "b.png", "Cache folder or file name refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        errors.clear();
        Glide* glide = Glide::Get()->Load(c.url)->SetFilePathAndFilename(c.folder, c.file);
        glide->WithErrorAction([this](const std::string& m) { errors.push_back(m); });
        if (c.target) glide->Into(Target());
        glide->start();
        // No frame has run since start(), so the refusal must be reported inside that call, and
        // exactly once.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 tests for a prefix, so a message may carry more detail after the
        // expected text.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        EXPECT_TRUE(glide->finished());
    }
    // Three rounds give a request that was wrongly sent the time to reach the server before the
    // count of 0 is checked.
    Until([] { return false; }, 3);
    EXPECT_EQ(server.Requests(), 0);
    // The folder "../outside" would land beside the data folder, so that is where a leak would
    // show.
    EXPECT_FALSE(fs::exists(engine::DataFolder::Path().parent_path() / "outside"));
}

TEST_F(GlideTest, AFailedDownloadTellsEveryWaitingRequestAndKeepsNoFile) {
    server.Route("/missing.png", {404, "not here", {}, true, false, {}});
    const std::string url = server.Url("/missing.png");
    auto placeholder = std::make_shared<engine::Texture>(4, 4, engine::Color(0, 0, 1, 1));
    engine::Image* a = Target("A");
    engine::Image* b = Target("B");
    Request(url, a, "x.png")->SetLoadingPlaceholder(placeholder)->start();
    Request(url, b, "x.png")->start();
    // Seen before any frame runs: the placeholder is set by start(), not when the download ends.
    EXPECT_TRUE(Shows(a, engine::Color(0, 0, 1, 1)));
    ASSERT_TRUE(Until([&] { return errors.size() == 2; }));
    for (const auto& e : errors) EXPECT_EQ(e.rfind("Error while downloading the image : ", 0), 0u) << e;
    EXPECT_EQ(loaded, 0);
    // Had the body of the 404 answer been saved as x.png, later requests would find it in the
    // cache and take it for the picture.
    EXPECT_FALSE(fs::exists(Cache("x.png")));
    EXPECT_TRUE(Glide::UnderProcessGlides.empty());
    EXPECT_TRUE(Shows(a, engine::Color(0, 0, 1, 1)));  // the placeholder stays
    Step(0.6);
    EXPECT_EQ(engine::GameObject::Find(Glide::kObjectName), nullptr);
}

TEST_F(GlideTest, OfflineWithoutACachedFileFinishesWithAnError) {
    engine::services::Reachability::SetReachable(false);
    auto fallback = std::make_shared<engine::Texture>(4, 4, engine::Color(0, 1, 0, 1));
    engine::Image* a = Target();
    Glide* glide = Request(server.Url("/logo.png"), a)->SetErrorPlaceholder(fallback);
    glide->start();
    // With no connection and no file there is nothing to wait for, so the error and the fallback
    // picture arrive within start(), without a frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(glide->finished());
    EXPECT_TRUE(Shows(a, engine::Color(0, 1, 0, 1)));
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(GlideTest, PicturesFadeInOverTheFadeTimeAndUncachedFilesAreRemoved) {
    fs::create_directories(Cache(""));
    // Putting the file in the cache first means the requests below are met from disk and the
    // address is not contacted.
    engine::Files::WriteAllTextAtomic(Cache("logo.png"), PngBytes(engine::Color::white()));
    engine::Image* instant = Target("Instant");
    Request("http://example.com/logo.png", instant, "logo.png")->start();
    EXPECT_FLOAT_EQ(instant->color().a, 1);

    engine::Image* faded = Target("Faded");
    // These calls come after Request and replace its fade time of 0; start() must stay last in the
    // chain.
    Request("http://example.com/logo.png", faded, "logo.png")->SetFadeTime(1)->SetCached(false)->start();
    EXPECT_FLOAT_EQ(faded->color().a, 0);
    Step(0.5);
    // Half of a one second fade gives an alpha of 0.5; the tolerance covers the length of a frame.
    EXPECT_NEAR(faded->color().a, 0.5, 0.05);
    EXPECT_TRUE(fs::exists(Cache("logo.png")));
    // Brings the total to 1.05 seconds, just past the fade. The uncached file is still there
    // halfway through and is gone only now.
    Step(0.55);
    EXPECT_FLOAT_EQ(faded->color().a, 1);
    EXPECT_EQ(loaded, 2);
    EXPECT_FALSE(fs::exists(Cache("logo.png")));
}

TEST_F(GlideTest, AFileThatIsNoPictureIsAnError) {
    fs::create_directories(Cache(""));
    // The file exists, so the download is skipped and the failure comes from decoding it.
    engine::Files::WriteAllTextAtomic(Cache("bad.png"), "<html>not a picture</html>");
    Request("http://example.com/bad.png", Target(), "bad.png")->start();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Loading image file has been failed.");
}

TEST_F(GlideTest, AVideoPlaysFromTheCacheAfterThePlaceholder) {
    // The body is 5000 letters and no real video: the case covers the file, the path and the play
    // state, not decoding.
    server.Route("/promo.mp4", {200, std::string(5000, 'v'), {}, true, false, {}});
    engine::GameObject* screen = engine::GameObject::CreateUI("Video");
    auto* image = screen->AddComponent<engine::Image>();
    auto* player = screen->AddComponent<engine::VideoPlayer>();
    auto frame = std::make_shared<engine::Texture>(32, 18);
    // Glide takes this texture off the player while the placeholder shows and must put the same
    // one back when the video starts, as the checks below compare.
    player->set_targetTexture(frame);
    auto placeholder = std::make_shared<engine::Texture>(4, 4, engine::Color(0, 0, 1, 1));
    Glide::Get()
        ->Load(server.Url("/promo.mp4"))
        ->SetFilePathAndFilename("CrossPromotion", "promo.mp4")
        ->SetLoadingPlaceholder(placeholder)
        ->Into(player)
        ->WithLoadedAction([this] { ++loaded; })
        ->start();
    EXPECT_EQ(player->targetTexture(), nullptr);
    EXPECT_TRUE(Shows(image, engine::Color(0, 0, 1, 1)));
    ASSERT_TRUE(Until([&] { return loaded == 1; }));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->targetTexture(), frame);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(fs::path(player->url()), engine::DataFolder::Path() / "CrossPromotion" / "promo.mp4");
}

TEST_F(GlideTest, CacheClearingStaysInsideTheDataFolder) {
    fs::create_directories(Cache(""));
    engine::Files::WriteAllTextAtomic(Cache("a.png"), "a");
    EXPECT_FALSE(Glide::ClearCache("MoreGames", "../../a.png"));
    EXPECT_FALSE(Glide::ClearAllCachedFiles(".."));
    // An empty folder name would mean the data folder itself, so it is refused like a path that
    // leads out of it.
    EXPECT_FALSE(Glide::ClearAllCachedFiles(""));
    EXPECT_TRUE(fs::exists(Cache("a.png")));
    EXPECT_TRUE(Glide::ClearCache("MoreGames", "a.png"));
    EXPECT_FALSE(fs::exists(Cache("a.png")));
    engine::Files::WriteAllTextAtomic(Cache("b.png"), "b");
    EXPECT_TRUE(Glide::ClearAllCachedFiles("MoreGames"));
    // Clearing all files removes the folder too, while the data folder above it stays.
    EXPECT_FALSE(fs::exists(Cache("")));
    EXPECT_TRUE(fs::exists(engine::DataFolder::Path()));
}

}  // namespace

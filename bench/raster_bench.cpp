// One wave frame's recorded geometry at 1080x1920, replayed through the headless rasterizer
// and through SDL's own software renderer, so the two can be compared within one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bench/WaveBoard.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/headless/SoftwareRenderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A frame as the backend saw it: draws and clip changes in order, with private copies of
// the textures, so it outlives the scene it came from.
struct RecordedFrame {
    struct Op {
        // True for a clip change, which uses only the clip field; false for a draw, which uses the
        // texture, vertices and indices.
        bool isClip = false;
        // Empty in a clip change means that clipping is off.
        std::optional<PixelRect> clip;
        // Points at a copy owned by the frame's textures map, or is null for untextured geometry.
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    Color clear;
    std::vector<Op> ops;
    // The keys are the scene's own texture addresses, needed only to find a copy while recording.
    // They may dangle once the scene is gone and must not be dereferenced; the values are the
    // copies to use.
    std::map<const Texture*, std::unique_ptr<Texture>> textures;
    size_t triangles = 0;
};

class Recorder : public RenderBackend {
public:
    // Keeps a reference, so the frame must stay in place while the recorder is in use.
    explicit Recorder(RecordedFrame& frame) : frame_(frame) {}
    void BeginFrame(Color clear) override {
        frame_.clear = clear;
        ResetClipStack();
    }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        const Texture* copy = nullptr;
        if (texture) {
            auto& slot = frame_.textures[texture];
            // A texture is copied at its first draw and shared by later ones, so the map holds one
            // copy per texture however many draws use it.
            if (!slot) slot = std::make_unique<Texture>(*texture);
            copy = slot.get();
        }
        // The spans only view the caller's data, so vertices and indices are copied into the op.
        frame_.ops.push_back({false, {}, copy, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
        // Three indices make a triangle; a quad with 6 indices adds 2.
        frame_.triangles += indices.size() / 3;
    }
    void EndFrame() override {}
    PixelSize ScreenSize() const override { return {kWidth, kHeight}; }
    Texture ReadPixels() override { return Texture(kWidth, kHeight); }

protected:
    // Clips join the same list as the draws, so a replay meets each one at the point where it took
    // effect.
    void ApplyClip(const std::optional<PixelRect>& clip) override { frame_.ops.push_back({true, clip, nullptr, {}, {}}); }

private:
    RecordedFrame& frame_;
};

const RecordedFrame& WaveFrame() {
    // Built on the first call and shared by both benchmarks, so they replay the same geometry.
    // Both call this before their timed loops.
    static const RecordedFrame frame = [] {
        RecordedFrame f;
        auto h = SixteenKnifeBoard(true);
        DrawList list;
        RenderSystem& system = h->engine().EnsureSystem<RenderSystem>();
        Recorder recorder(f);
        // BuildFrame fills the list and returns the clear colour, so it has to run before Flush
        // plays the list into the recorder. The ops' texture pointers stay valid when the frame is
        // returned, because the copies live on the heap.
        recorder.BeginFrame(system.BuildFrame(list, {kWidth, kHeight}));
        list.Flush(recorder);
        return f;
    }();
    return frame;
}

// The headless rasterizer with the clip set straight from the recording.
class ReplaySoftware : public SoftwareRenderer {
public:
    ReplaySoftware() : SoftwareRenderer(kWidth, kHeight) {}
    // Exposes ApplyClip, because the recorded rectangles are already the outcome of the clip stack
    // and need no pushing or popping.
    void SetClip(const std::optional<PixelRect>& clip) { ApplyClip(clip); }
};

void BM_RasterWaveFrameHeadless(benchmark::State& state) {
    const RecordedFrame& frame = WaveFrame();
    ReplaySoftware renderer;
    for (auto _ : state) {
        renderer.BeginFrame(frame.clear);
        for (const RecordedFrame::Op& op : frame.ops) {
            if (op.isClip) {
                renderer.SetClip(op.clip);
                continue;
            }
            renderer.DrawGeometry(op.texture, op.vertices, op.indices);
        }
        renderer.EndFrame();
        // Reading the centre pixel gives the drawing a used result; the SDL benchmark reads the
        // same one.
        benchmark::DoNotOptimize(renderer.PixelAt(540, 960));
    }
    state.counters["triangles"] = static_cast<double>(frame.triangles);
}
BENCHMARK(BM_RasterWaveFrameHeadless)->Unit(benchmark::kMillisecond);

// Clamps before scaling, so out-of-range colours cannot wrap round: 1.2 gives 255, and 0.5 gives
// 127.5, which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// SDL's software renderer on a surface of the same size, textures uploaded once.
void BM_RasterWaveFrameSdlSoftware(benchmark::State& state) {
    const RecordedFrame& frame = WaveFrame();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // Covers both failures, since a missing surface also leaves the renderer null. Only a surface
    // that was created is freed.
    if (!renderer) {
        state.SkipWithError("SDL's software renderer could not start");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    std::map<const Texture*, SDL_Texture*> uploaded;
    for (const auto& [key, texture] : frame.textures) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture->Width(), texture->Height());
        // The last argument is the length of a row in bytes, at four bytes a pixel.
        SDL_UpdateTexture(t, nullptr, texture->Pixels(), texture->Width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, texture->Smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // Keyed by the copy's address, not by the map's key, because the copy is what op.texture
        // points to.
        uploaded[texture.get()] = t;
    }
    // Converted before the timed loop. Clip ops add an empty entry too, so index i means the same
    // op here and in frame.ops.
    std::vector<std::vector<SDL_Vertex>> vertices;
    for (const RecordedFrame::Op& op : frame.ops) {
        std::vector<SDL_Vertex> out;
        for (const Vertex& v : op.vertices)
            out.push_back({{v.pos.x, v.pos.y}, {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                           {v.uv.x, v.uv.y}});
        vertices.push_back(std::move(out));
    }
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, ToByte(frame.clear.r), ToByte(frame.clear.g), ToByte(frame.clear.b), 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < frame.ops.size(); ++i) {
            const RecordedFrame::Op& op = frame.ops[i];
            if (op.isClip) {
                SDL_Rect r{};
                if (op.clip) r = {op.clip->x, op.clip->y, op.clip->w, op.clip->h};
                // An empty clip must hide everything, so it becomes a single pixel outside the
                // surface, where no draw can show.
                if (op.clip && (r.w <= 0 || r.h <= 0)) r = {-10, -10, 1, 1};
                SDL_RenderSetClipRect(renderer, op.clip ? &r : nullptr);
                continue;
            }
            SDL_RenderGeometry(renderer, op.texture ? uploaded[op.texture] : nullptr, vertices[i].data(),
                               static_cast<int>(vertices[i].size()), op.indices.data(),
                               static_cast<int>(op.indices.size()));
        }
        // SDL may queue its drawing commands. Flushing makes them run inside the timed pass and
        // before the pixel is read.
        SDL_RenderFlush(renderer);
        // Row 960, column 540. Multiplying by the width relies on rows of exactly kWidth four-byte
        // pixels with no padding.
        benchmark::DoNotOptimize(static_cast<Uint32*>(surface->pixels)[960 * kWidth + 540]);
    }
    // Textures go before the renderer that made them, and the surface last, because the renderer
    // draws into it.
    for (auto& [key, t] : uploaded) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RasterWaveFrameSdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

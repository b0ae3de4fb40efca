/*
 * Records a whole frame into one DrawList and then sends it to the backend. BuildFrame syncs the
 * screen size, refreshes canvas layout, then records world renderers, canvas nodes and overlays in
 * that order, so later ones lie on top. While it records, activeClip_ mirrors the one clip pushed
 * on the list, so clip changes in the canvas pass must go through UseClip. Textures used by
 * replayed gradient geometry stay in keep_ until Render has flushed the list.
 */
#include "platform/engine/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CaptureBackend.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasWalker.h"
#include "platform/engine/ui/GradientEffect.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/Shadow.h"

namespace engine {

namespace {

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

bool UnderCanvas(const Component* c) { return c->GetComponentInParent<Canvas>() != nullptr; }

template <typename T>
T* FirstEnabled(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled() && !t->destroyPending()) return t;
    return nullptr;
}

bool HidesOwnGraphic(const GameObject* go) {
    const Mask* m = FirstEnabled<Mask>(go);
    return m && !m->showMaskGraphic();
}

// Colour alpha 0 and no shadow that keeps its own alpha: the graphic would cover pixels
// without changing any (the invisible tap areas). It stays a raycast target all the same.
bool Transparent(const GameObject* go, const Graphic& graphic) {
    if (graphic.color().a > 0) return false;
    for (Shadow* shadow : go->GetComponents<Shadow>())
        if (shadow->isActiveAndEnabled() && !shadow->useGraphicAlpha() && shadow->effectColor().a > 0) return false;
    return true;
}

// No pixel centre of bounds lies inside area (pixels are kept by their centres).
bool Disjoint(Rect bounds, Rect area) {
    // Edges that only touch count as disjoint: bounds ending at x = 100 miss an area starting at
    // 100.
    return bounds.x + bounds.width <= area.x || bounds.x >= area.x + area.width ||
           bounds.y + bounds.height <= area.y || bounds.y >= area.y + area.height;
}

// A zero or negative size is ignored, so Screen keeps its last usable one. Canvases are refreshed
// here only when the size really changed.
void SyncScreen(PixelSize screen) {
    if (screen.width <= 0 || screen.height <= 0) return;
    if (Screen::width() == screen.width && Screen::height() == screen.height) return;
    Screen::SetSize(screen.width, screen.height);
    Canvas::RefreshAll();
}

}  // namespace

void RenderSystem::SetBackend(RenderBackend* backend) {
    backend_ = backend;
    // The constructor also comes through here, possibly before an engine is current. The size is
    // then picked up by the next PreUpdate or BuildFrame.
    if (backend_ && Engine::TryCurrent()) SyncScreen(backend_->ScreenSize());
}

void RenderSystem::PreUpdate() {
    if (backend_) SyncScreen(backend_->ScreenSize());
    Canvas::RefreshAll();
}

void RenderSystem::Render() {
    if (!backend_) return;
    // Built before BeginFrame because the clear colour comes from the main camera, which is looked
    // up during the build.
    Color clear = BuildFrame(list_, backend_->ScreenSize());
    backend_->BeginFrame(clear);
    list_.Flush(*backend_);
    backend_->EndFrame();
    keep_.clear();
}

Color RenderSystem::BuildFrame(DrawList& list, PixelSize screen) {
    list.Clear();
    SyncScreen(screen);
    // Camera-space canvases follow a camera that may have moved during this frame's updates.
    Canvas::RefreshAll();
    stats_ = {};
    activeClip_.reset();
    screenArea_ = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    Camera* cam = Camera::main();
    if (cam) {
        list.SetTransform(cam->WorldToPixels());
        DrawWorld(list);
    }
    DrawCanvases(list);
    // Pops the clip left by the last canvas node, so overlays start unclipped.
    UseClip(list, std::nullopt);
    list.SetTransform({});
    list.ClearGradient();
    // The multimap yields ascending order, and overlays of equal order in the sequence they were
    // added.
    for (auto& [order, entry] : overlays_) entry.second(list, screen);
    list.SetTransform({});
    list.ClearGradient();
    stats_.batches = list.BatchCount();
    stats_.vertices = list.VertexCount();
    return cam ? cam->backgroundColor() : Color::black();
}

void RenderSystem::DrawWorld(DrawList& list) {
    std::vector<Renderer*> renderers;
    for (Renderer* r : FindObjectsOfType<Renderer>())
        if (r->isActiveAndEnabled() && !UnderCanvas(r)) renderers.push_back(r);
    // The instance id breaks ties, so the result does not depend on the sequence in which the
    // renderers were found.
    std::stable_sort(renderers.begin(), renderers.end(), [](Renderer* a, Renderer* b) {
        if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // Copied before the loop because a renderer may leave its own transform in the list, as
    // SkeletonAnimation does.
    const Affine2D worldToPixels = list.GetTransform();
    for (Renderer* r : renderers) {
        r->Draw(list, worldToPixels);
        ++stats_.renderers;
    }
    list.ClearGradient();
}

void RenderSystem::DrawCanvases(DrawList& list) {
    for (Canvas* canvas : Canvas::SortedCanvases())
        WalkCanvas(*canvas, [&](const UINode& node) { DrawNode(list, node); });
}

// Clips replace each other here and do not nest: the old one is popped before the new one is
// pushed, and nothing happens when they are equal. An empty clip is still pushed and recorded, and
// the false result tells the caller to skip the drawing.
bool RenderSystem::UseClip(DrawList& list, const std::optional<Rect>& clip) {
    if (!SameClip(clip, activeClip_)) {
        if (activeClip_) list.PopClipRect();
        if (clip) list.PushClipRect(*clip);
        activeClip_ = clip;
    }
    return !clip || (clip->width > 0 && clip->height > 0);
}

void RenderSystem::DrawNode(DrawList& list, const UINode& node) {
    const bool hideOwn = HidesOwnGraphic(node.go);
    for (auto& c : node.go->components()) {
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        // A CutoutMask is also a Graphic, so it has to be tested first or it would be drawn
        // without its hole.
        if (auto* cutout = dynamic_cast<CutoutMask*>(c.get())) {
            if (node.alpha > 0) DrawCutout(list, node, *cutout);
        } else if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (hideOwn || node.alpha <= 0 || Transparent(node.go, *g) || !UseClip(list, node.clip)) continue;
            // The extent of a graphic with its shadows is known only once it is recorded, so it is
            // drawn first and taken back when it misses the visible area. The mark comes after
            // UseClip, so a rewind leaves the clip that activeClip_ describes in place.
            const DrawList::Mark mark = list.GetMark();
            DrawGraphic(list, node, *g);
            if (list.VertexCount() > mark.vertices && Disjoint(list.BoundsSince(mark), node.clip.value_or(screenArea_))) {
                list.RewindTo(mark);
                // Undoes the increment made by DrawGraphic for geometry that was just dropped.
                --stats_.graphics;
            }
        } else if (auto* r = dynamic_cast<Renderer*>(c.get())) {
            // Particles and skeletons under a canvas live in the canvas's world space.
            if (!UseClip(list, node.clip)) continue;
            r->Draw(list, node.worldToPixels);
            list.ClearGradient();
            ++stats_.renderers;
        }
    }
}

// Records the shadows first so that they lie beneath the graphic, each by populating the same
// graphic again with another colour and offset. The graphic counts once in the stats, however many
// copies are made.
void RenderSystem::DrawGraphic(DrawList& list, const UINode& node, Graphic& graphic) {
    DrawContext ctx(list, node.localToScreen, node.alpha);
    for (Shadow* shadow : node.go->GetComponents<Shadow>()) {
        if (!shadow->isActiveAndEnabled()) continue;
        Color color = shadow->effectColor();
        Vector2 d = shadow->effectDistance();
        ctx.SetColorOverride(&color, shadow->useGraphicAlpha());
        if (shadow->IsOutline()) {
            // One copy per diagonal: a distance of (2, -2) draws at (2, -2), (2, 2), (-2, -2) and
            // (-2, 2).
            for (Vector2 o : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
                ctx.SetLocalOffset(o);
                graphic.Populate(ctx);
            }
        } else {
            ctx.SetLocalOffset(d);
            graphic.Populate(ctx);
        }
    }
    // Without this reset the graphic itself would take the last shadow's colour and offset.
    ctx.SetColorOverride(nullptr);
    ctx.SetLocalOffset({});
    const GradientEffect* gradient = FirstEnabled<GradientEffect>(node.go);
    RectTransform* rt = graphic.rectTransform();
    if (gradient && rt && (gradient->horizontal() || gradient->angled())) {
        DrawHorizontalGradient(list, node, graphic, *gradient);
    } else {
        if (gradient && rt) ctx.SetVerticalGradient(rt->rect(), gradient->topColor(), gradient->bottomColor());
        graphic.Populate(ctx);
        ctx.ClearGradient();
    }
    ++stats_.graphics;
}

// The list shades by local y only, so a left-to-right or angled gradient replays the
// graphic's geometry and colours each vertex by where it lies along the gradient.
void RenderSystem::DrawHorizontalGradient(DrawList& list, const UINode& node, Graphic& graphic,
                                          const GradientEffect& gradient) {
    // Captured vertices are in screen pixels, while the gradient is defined over the local rect,
    // so each position is mapped back. With no inverse or no width the graphic is skipped, though
    // its shadows are already recorded.
    auto inverse = node.localToScreen.Inverse();
    Rect area = graphic.rectTransform()->rect();
    if (!inverse || area.width <= 0) return;
    DrawList scratch;
    DrawContext ctx(scratch, node.localToScreen, node.alpha);
    // The scratch list ends with this method, but the main list is flushed later, so the textures
    // need an owner that outlives the scratch list.
    ctx.SetKeeper(&keep_);
    graphic.Populate(ctx);
    CaptureBackend capture;
    scratch.Flush(capture);
    Affine2D saved = list.GetTransform();
    // The captured positions already include the node's transform, and any other transform here
    // would apply on top of it.
    list.SetTransform({});
    for (CaptureBackend::Batch& batch : capture.batches()) {
        for (Vertex& v : batch.vertices) {
            v.color = v.color * gradient.Evaluate(gradient.Position(inverse->Apply(v.pos), area));
        }
        list.AddTriangles(batch.texture, batch.vertices, batch.indices);
    }
    list.SetTransform(saved);
}

// Draws the graphic everywhere in its region except over the hole, by splitting the rest into up
// to four bands and drawing the whole graphic once under each band's clip. For a region of 100 x
// 100 at (0, 0) and a 20 x 20 hole at (40, 40), the bands are 100 x 40 at the top, 100 x 40 from y
// = 60, and 40 x 20 on either side of the hole.
void RenderSystem::DrawCutout(DrawList& list, const UINode& node, CutoutMask& cutout) {
    RectTransform* hole = cutout.hole();
    RectTransform* rt = cutout.rectTransform();
    if (!rt) return;
    // A hole taken from the enclosing mask is not clipped by that mask.
    std::optional<Rect> base = cutout.hasExplicitHole() ? node.clip : node.outerClip;
    Rect region = TransformedBounds(node.localToScreen, rt->rect());
    if (base) region = Intersect(region, *base);
    if (!hole) {
        if (UseClip(list, region)) DrawGraphic(list, node, cutout);
        return;
    }
    // The hole goes through its own world matrix, as it need not share this node's transform.
    // Limiting it to the region keeps the band sizes from going negative.
    Rect h = Intersect(TransformedBounds(node.worldToPixels * ToAffine(hole->localToWorldMatrix()), hole->rect()), region);
    // The hole lies outside the visible region, so there is nothing to cut out.
    if (h.width <= 0 || h.height <= 0) {
        if (UseClip(list, region)) DrawGraphic(list, node, cutout);
        return;
    }
    float rx1 = region.x + region.width, ry1 = region.y + region.height;
    float hx1 = h.x + h.width, hy1 = h.y + h.height;
    const Rect bands[4] = {
        {region.x, region.y, region.width, h.y - region.y},  // above
        {region.x, hy1, region.width, ry1 - hy1},            // below
        {region.x, h.y, h.x - region.x, h.height},           // left
        {hx1, h.y, rx1 - hx1, h.height},                     // right
    };
    for (const Rect& band : bands) {
        if (band.width <= 0 || band.height <= 0) continue;
        if (UseClip(list, band)) DrawGraphic(list, node, cutout);
    }
}

int RenderSystem::AddOverlay(int order, Overlay draw) {
    int id = nextOverlay_++;
    overlays_.emplace(order, std::make_pair(id, std::move(draw)));
    return id;
}

// Overlays are keyed by order, not by id, hence the linear search. An unknown id changes nothing.
void RenderSystem::RemoveOverlay(int id) {
    for (auto it = overlays_.begin(); it != overlays_.end(); ++it) {
        if (it->second.first == id) {
            overlays_.erase(it);
            return;
        }
    }
}

RenderSystem* InstallRendering(Engine& engine, RenderBackend* backend) {
    RenderSystem* system = engine.GetSystem<RenderSystem>();
    if (!system) {
        auto owned = std::make_shared<RenderSystem>(backend);
        system = owned.get();
        engine.AddSystem(std::move(owned));
    }
    // An existing system is reused with its overlays and only pointed at the new backend.
    system->SetBackend(backend);
    return system;
}

}  // namespace engine

/*
 * Turns the enabled renderers and the shapes submitted through ImmediateDraw into device calls
 * once per frame. OnRender sorts the cameras, gathers the visible renderers and picks one light;
 * each camera then draws its opaque meshes at once and queues the rest as items, which are sorted
 * back to front. Screen batches come last, on top of all cameras. Quads that use the atlas collect
 * in pending_ and go out together until the blend mode, a mesh or a batch with its own texture
 * forces a flush. Queued items refer to the submissions by pointer or index, so these are cleared
 * only after drawing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/EnabledList.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screen.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

static SubsystemRegistrar<RenderSystem> registrar(FrameOrder::Render);

namespace {

constexpr int Samples = 4;
const Color NoCameraColor{0.11f, 0.12f, 0.16f, 1.0f};

void PushQuad(std::vector<DrawVertex>& out, const Vector3& bl, const Vector3& br, const Vector3& tr,
              const Vector3& tl, const Vector4& uv, uint32_t color, bool flipU = false, bool flipV = false) {
    float u0 = flipU ? uv.z : uv.x, u1 = flipU ? uv.x : uv.z;
    float vt = flipV ? uv.w : uv.y, vb = flipV ? uv.y : uv.w;
    out.push_back({bl, {u0, vb}, color, 0});
    out.push_back({br, {u1, vb}, color, 0});
    out.push_back({tr, {u1, vt}, color, 0});
    out.push_back({tl, {u0, vt}, color, 0});
}

// A lower depth draws earlier and so ends up underneath; equal depths fall back to find order.
bool CameraFirst(const Camera* a, const Camera* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return SceneManager::InFindOrder(a->gameObject(), b->gameObject());
}

}  // namespace

// Without a GL display, or when the device throws during set-up, device_ stays null. The program
// then runs on, and OnRender merely discards what was submitted.
RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {
    Display* display = runtime.Get<Display>();
    if (!display || !display->hasGL()) return;
    try {
        device_ = std::make_unique<RenderDevice>(Samples);
    } catch (const std::exception& e) {
        Log::Error("The renderer could not start: {0}; rendering is off", e.what());
        device_.reset();
    }
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<RenderSystem>() : nullptr;
}

// Two vertices per line, as DrawLines expects. Lines are kept once and drawn by each camera.
void RenderSystem::AddLine(const Vector3& a, const Vector3& b, const Color& c) {
    uint32_t packed = PackColor(c);
    lines_.push_back({a, {0, 0}, packed, 0});
    lines_.push_back({b, {0, 0}, packed, 0});
}

void RenderSystem::ClearSubmissions() {
    billboards_.clear();
    ribbons_.Clear();
    lines_.clear();
    batches_.Clear();
}

// Renders the whole frame in a fixed order: target, cameras, screen batches, resolve, then
// presenting. The resolve must come before PresentToWindow, which copies the resolved buffer.
void RenderSystem::OnRender() {
    if (!device_) {
        // Submissions are dropped even when nothing can be drawn; otherwise they would pile up
        // from frame to frame.
        ClearSubmissions();
        return;
    }
    device_->ResetStats();
    stats_ = {};
    device_->BeginFrame(Screen::width(), Screen::height());
    SortCameras();
    if (cameras_.empty()) {
        // With no camera to clear the target, it would still show the previous frame behind the
        // screen batches.
        device_->Clear(true, true, NoCameraColor);
    } else {
        CollectRenderers();
        FindLight();
    }
    for (size_t i = 0; i < cameras_.size(); ++i) DrawCamera(*cameras_[i], i == 0);
    DrawScreen();
    device_->EndFrame();
    // From here on ReadPixels has a finished picture to return, even if the window is hidden and
    // nothing is presented.
    drewFrame_ = true;
    stats_.drawCalls = device_->drawCalls();
    if (Display* display = runtime_.Get<Display>(); display && display->visible()) {
        device_->PresentToWindow();
        display->Present();
    }
    // Must follow DrawScreen, which still reads the batches.
    ClearSubmissions();
    device_->Collect(0);
}

void RenderSystem::SortCameras() {
    cameras_.clear();
    for (Camera* c : EnabledList<Camera>::Items())
        if (!c->IsDestroying()) cameras_.push_back(c);
    // By depth, then in find order; an insertion sort keeps the few cameras stable without a buffer.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && CameraFirst(cameras_[j], cameras_[j - 1]); --j)
            std::swap(cameras_[j], cameras_[j - 1]);
}

// Runs once per frame, and all cameras share the sorted result. The keys lie end to end in
// drawnKeys_, and each entry stores its offset and length there, which avoids an allocation per
// renderer.
void RenderSystem::CollectRenderers() {
    drawn_.clear();
    drawnKeys_.clear();
    runtime_.scenes().ScenesInFindOrder(scenes_);
    // A renderer's key: its object's place in find order, then its place among the object's
    // components below any child's index, so an object's own renderers come before its children's,
    // as in a depth-first walk.
    auto add = [&](Component* r, MeshRenderer* mesh, SpriteRenderer* sprite) {
        GameObject* g = r->gameObject();
        if (std::find(scenes_.begin(), scenes_.end(), g->scene()) == scenes_.end())
            return;  // a walk would not meet it
        // Kept as an offset, not a pointer, because the key list can move in memory as it grows.
        const size_t begin = drawnKeys_.size();
        SceneManager::AppendFindKey(g, scenes_, drawnKeys_);
        const auto& components = g->components();
        int index = 0;
        while (size_t(index) < components.size() && components[size_t(index)].get() != r) ++index;
        // The smallest int plus the position sorts below any child index, which starts at 0. A
        // second component ends its key with minimum + 1, still ahead of the object's first child.
        drawnKeys_.push_back(std::numeric_limits<int>::min() + index);
        drawn_.push_back({mesh, sprite, uint32_t(begin), uint32_t(drawnKeys_.size() - begin)});
    };
    for (MeshRenderer* mr : EnabledList<MeshRenderer>::Items())
        if (mr->isVisible()) add(mr, mr, nullptr);
    for (SpriteRenderer* sr : EnabledList<SpriteRenderer>::Items())
        if (sr->isVisible()) add(sr, nullptr, sr);
    // Taken only after the last key is in place, when the list no longer moves.
    const int* keys = drawnKeys_.data();
    std::sort(drawn_.begin(), drawn_.end(), [keys](const Drawn& a, const Drawn& b) {
        return std::lexicographical_compare(keys + a.key, keys + a.key + a.keyLength, keys + b.key,
                                            keys + b.key + b.keyLength);
    });
}

// Uses the enabled light that comes first in find order. With none, the defaults of LightState
// stay in force.
void RenderSystem::FindLight() {
    light_ = {};
    Light* l = nullptr;
    for (Light* candidate : EnabledList<Light>::Items())
        if (!candidate->IsDestroying() &&
            (!l || SceneManager::InFindOrder(candidate->gameObject(), l->gameObject())))
            l = candidate;
    if (!l) return;
    light_.direction = l->transform()->forward();
    Color c = l->color();
    float k = l->intensity();
    // Intensity scales the direct light alone, so 0.5 at intensity 2 becomes 1.0; the ambient
    // colours below are taken unscaled.
    light_.color = {c.r * k, c.g * k, c.b * k, 1.0f};
    light_.sky = l->ambientSkyColor();
    light_.ground = l->ambientGroundColor();
}

// Opaque meshes go first and fill the depth buffer that the transparent items and the lines are
// then tested against.
void RenderSystem::DrawCamera(Camera& camera, bool firstCamera) {
    Clear(camera, firstCamera);
    View view;
    view.view = camera.worldToCameraMatrix();
    view.viewProjection = camera.projectionMatrix() * view.view;
    view.eye = camera.transform()->position();
    Quaternion rotation = camera.transform()->rotation();
    // The camera's own axes in world space, used to turn billboards toward the view.
    view.right = rotation * Math::Right();
    view.up = rotation * Math::Up();
    device_->SetView(view.viewProjection, view.eye, light_);

    // Depths and billboard corners depend on the camera, so the queue and its vertices are rebuilt
    // for each one.
    transparent_.clear();
    quadVertices_.clear();
    DrawOpaqueQueueTransparent(view, camera.cullingMask());
    QueueWorldBatches(view);
    QueueBillboards(view);
    QueueRibbons(view);
    DrawTransparent(view);
    if (!lines_.empty()) device_->DrawLines(lines_.data(), lines_.size(), view.viewProjection);
}

void RenderSystem::Clear(const Camera& camera, bool firstCamera) {
    switch (camera.clearFlags()) {
        case CameraClearFlags::SolidColor:
            device_->Clear(true, true, camera.backgroundColor());
            break;
        case CameraClearFlags::Depth:
            // A later camera keeps the picture beneath it and clears only depth. The first camera
            // has nothing beneath it but the previous frame, so it clears colour as well; the
            // Nothing case follows the same rule.
            device_->Clear(firstCamera, true, camera.backgroundColor());
            break;
        case CameraClearFlags::Nothing:
            if (firstCamera) device_->Clear(true, true, camera.backgroundColor());
            break;
    }
}

// Hands back the new item for the caller to complete. Finish with it before queuing another, since
// growth may move the items.
RenderSystem::Item& RenderSystem::Queue(Item::Kind kind, float depth, int order) {
    // The sequence breaks ties in the order things were queued.
    Item& it = transparent_.emplace_back();
    it = Item{kind, depth, order, uint32_t(transparent_.size() - 1)};
    return it;
}

// Walks the renderers in find order. Opaque sub-meshes are drawn right away, while transparent
// ones and all sprites go to the queue for sorting.
void RenderSystem::DrawOpaqueQueueTransparent(const View& view, LayerMask mask) {
    for (const Drawn& drawn : drawn_) {
        GameObject* g = (drawn.mesh ? static_cast<Component*>(drawn.mesh) : drawn.sprite)->gameObject();
        if (!mask.Contains(g->layer())) continue;
        if (MeshRenderer* mr = drawn.mesh) {
            MeshFilter* filter = mr->filter();
            const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
            if (!mesh) continue;
            const Matrix4& model = g->transform()->localToWorldMatrix();
            // Each sub-mesh is judged by its own material, so a single mesh can be partly drawn
            // now and partly queued.
            for (int s = 0; s < mesh->subMeshCount(); ++s) {
                const Material& m = mr->DrawnMaterial(s);
                if (!m.transparent()) {
                    device_->DrawMesh(*mesh, s, model, m, SpriteLibrary::FindCurrent(m.mainTexture()));
                    ++stats_.meshes;
                    continue;
                }
                // All sub-meshes of a mesh share this one depth, taken at the middle of its
                // bounds, so among themselves they keep their sub-mesh order.
                Vector3 centre = Vector3(model * Vector4(mesh->bounds().center, 1.0f));
                Item& it = Queue(Item::Kind::Mesh, view.DepthOf(centre), mr->sortingOrder());
                it.renderer = mr;
                it.mesh = mesh;
                it.subMesh = s;
                it.model = model;
            }
        } else if (SpriteRenderer* sr = drawn.sprite) {
            const Sprite* sprite = SpriteLibrary::FindCurrent(sr->sprite());
            Vector2 size = sr->size();
            // With no size set, the sprite's pixel size decides: 128 x 64 pixels at 100 pixels per
            // unit gives 1.28 x 0.64. Without a sprite the quad is 1 x 1.
            if (size.x <= 0 || size.y <= 0)
                size = sprite ? sprite->size / sprite->pixelsPerUnit : Vector2(1.0f);
            Transform* t = g->transform();
            Vector3 scale = t->lossyScale();
            Vector3 centre = t->position();
            Vector3 right, up;
            if (sr->billboard()) {
                // Both vectors are half extents from the centre. The view axes know nothing of the
                // object, so its scale is multiplied in here.
                right = view.right * (size.x * 0.5f * scale.x);
                up = view.up * (size.y * 0.5f * scale.y);
            } else {
                right = t->TransformVector({size.x * 0.5f, 0, 0});
                up = t->TransformVector({0, size.y * 0.5f, 0});
            }
            Item& it = Queue(Item::Kind::Quads, view.DepthOf(centre), sr->sortingOrder());
            it.blend = sr->blend();
            // An index survives the growth of quadVertices_, which a pointer would not.
            it.first = uint32_t(quadVertices_.size());
            PushQuad(quadVertices_, centre - right - up, centre + right - up, centre + right + up,
                     centre - right + up, SpriteLibrary::RegionOf(sprite).uv, PackColor(sr->GetColor()),
                     sr->flipX(), sr->flipY());
            it.count = 4;
        }
    }
}

// Keeps a pointer to each batch, so no batch may be added before this camera has finished drawing.
// Screen batches are left for DrawScreen.
void RenderSystem::QueueWorldBatches(const View& view) {
    for (const DrawBatch& b : batches_.items()) {
        if (b.space != DrawBatch::Space::World || b.vertices.empty()) continue;
        Queue(Item::Kind::Batch, view.DepthOf(b.anchor), b.sortingOrder).batch = &b;
    }
}

// Blend modes other than Additive count as Transparent here, so there are at most two items
// however many billboards there are.
void RenderSystem::QueueBillboards(const View& view) {
    // One item per blend group, its quads back to front.
    for (BlendMode blend : {BlendMode::Transparent, BlendMode::Additive}) {
        order_.clear();
        for (size_t i = 0; i < billboards_.size(); ++i)
            if ((billboards_[i].blend == BlendMode::Additive) == (blend == BlendMode::Additive))
                order_.push_back({view.DepthOf(billboards_[i].position), uint32_t(i)});
        if (order_.empty()) continue;
        // Farthest first, with the submission index settling ties so the order does not flicker
        // between frames.
        std::sort(order_.begin(), order_.end(), [](const Ordered& a, const Ordered& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
        });
        Item& it = Queue(Item::Kind::Quads, 0, 0);
        it.blend = blend;
        it.first = uint32_t(quadVertices_.size());
        float sum = 0;
        for (const Ordered& entry : order_) {
            const BillboardDesc& b = billboards_[entry.index];
            // Turns the quad around the viewing direction. At 90 degrees the cosine is 0 and the
            // sine 1, so its right side points along the view's up: a quarter turn
            // counter-clockwise on screen.
            float c = std::cos(b.rotation * Math::Deg2Rad), s = std::sin(b.rotation * Math::Deg2Rad);
            Vector3 r = (view.right * c + view.up * s) * (b.size.x * 0.5f);
            Vector3 u = (view.up * c - view.right * s) * (b.size.y * 0.5f);
            Vector3 p = b.position;
            PushQuad(quadVertices_, p - r - u, p + r - u, p + r + u, p - r + u,
                     SpriteLibrary::RegionOf(b.sprite).uv, PackColor(b.color));
            sum += entry.depth;
        }
        it.count = uint32_t(quadVertices_.size()) - it.first;
        // The group takes its place among the other items by average depth: billboards at 2 and 6
        // are sorted together as 4.
        it.depth = sum / float(order_.size());
    }
}

// Turns each line of points into a strip facing the camera, with one quad between neighbours: n
// points give n - 1 quads. Fewer than two points draw nothing.
void RenderSystem::QueueRibbons(const View& view) {
    for (const RibbonDesc& r : ribbons_.items()) {
        size_t n = r.points.size();
        if (n < 2) continue;
        Item& it = Queue(Item::Kind::Quads, 0, 0);
        it.blend = r.blend;
        it.first = uint32_t(quadVertices_.size());
        Vector4 uv = SpriteLibrary::RegionOf(r.sprite).uv;
        sides_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            // Inner points take the direction from the previous to the next point, which smooths
            // the bends; the two ends use their single neighbour. Of three points, the middle one
            // uses p2 - p0.
            Vector3 tangent = r.points[std::min(i + 1, n - 1)] - r.points[i > 0 ? i - 1 : 0];
            Vector3 toEye = view.eye - r.points[i];
            // A list of widths shorter than the points repeats its last value, and an empty one
            // means 0.1. Colours follow the same pattern, with white as the default.
            float w = r.widths.empty() ? 0.1f : r.widths[std::min(i, r.widths.size() - 1)];
            // Perpendicular to both the strip and the line of sight, so the flat side faces the
            // eye. Neighbouring quads share the vector at their common point and therefore meet
            // without a gap.
            sides_[i] = Math::Normalized(glm::cross(tangent, toEye)) * (w * 0.5f);
        }
        auto colorAt = [&](size_t k) {
            return r.colors.empty() ? Color::White() : r.colors[std::min(k, r.colors.size() - 1)];
        };
        float sum = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            // The sprite is stretched along the strip by point count, not by distance: with 5
            // points each quad covers a quarter of it.
            float u0 = uv.x + (uv.z - uv.x) * float(i) / float(n - 1);
            float u1 = uv.x + (uv.z - uv.x) * float(i + 1) / float(n - 1);
            const Vector3 &a = r.points[i], &b = r.points[i + 1];
            uint32_t ca = PackColor(colorAt(i)), cb = PackColor(colorAt(i + 1));
            quadVertices_.push_back({a - sides_[i], {u0, uv.w}, ca, 0});
            quadVertices_.push_back({a + sides_[i], {u0, uv.y}, ca, 0});
            quadVertices_.push_back({b + sides_[i + 1], {u1, uv.y}, cb, 0});
            quadVertices_.push_back({b - sides_[i + 1], {u1, uv.w}, cb, 0});
            sum += view.DepthOf(a);
        }
        it.count = uint32_t(quadVertices_.size()) - it.first;
        // The sum holds the start point of each segment, so it is divided by n - 1; the last point
        // is not counted.
        it.depth = sum / float(n - 1);
    }
}

void RenderSystem::DrawTransparent(const View& view) {
    // The sequence makes the order total, so an unstable sort gives the stable order.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        // Farther items come first. The sorting order matters only between items of exactly equal
        // depth.
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    const Matrix4& transform = view.viewProjection;
    for (const Item& it : transparent_) {
        switch (it.kind) {
            case Item::Kind::Mesh: {
                // The pending quads sort before this mesh, so they must reach the target first or
                // the layering would be wrong.
                FlushPending(transform, true);
                const Material& m = it.renderer->DrawnMaterial(it.subMesh);
                device_->DrawMesh(*it.mesh, it.subMesh, it.model, m,
                                  SpriteLibrary::FindCurrent(m.mainTexture()));
                ++stats_.meshes;
                break;
            }
            case Item::Kind::Quads:
                Pend(quadVertices_.data() + it.first, it.count, it.blend, transform, true);
                break;
            case Item::Kind::Batch:
                if (it.batch->texture) {
                    FlushPending(transform, true);
                    DrawOwnTexture(*it.batch, transform, true);
                } else {
                    Pend(it.batch->vertices.data(), it.batch->vertices.size(), it.batch->blend, transform,
                         true);
                }
                break;
        }
    }
    // Draws the last run of quads; left pending, they would be carried into the next pass with a
    // different transform.
    FlushPending(transform, true);
}

// Runs once per frame, after the cameras and without a depth test, so what is drawn later always
// covers what came earlier. Lower sorting orders go first, then submission order.
void RenderSystem::DrawScreen() {
    order_.clear();
    const auto batches = batches_.items();
    for (size_t i = 0; i < batches.size(); ++i)
        if (batches[i].space == DrawBatch::Space::Screen && !batches[i].vertices.empty())
            order_.push_back({0, uint32_t(i)});
    if (order_.empty()) return;
    std::sort(order_.begin(), order_.end(), [&](const Ordered& a, const Ordered& b) {
        const int oa = batches[a.index].sortingOrder, ob = batches[b.index].sortingOrder;
        return oa != ob ? oa < ob : a.index < b.index;
    });
    // Maps screen batches in pixels, with (0, 0) at the lower left corner and y pointing up.
    Matrix4 ortho = glm::ortho(0.0f, float(Screen::width()), 0.0f, float(Screen::height()), -1.0f, 1.0f);
    for (const Ordered& entry : order_) {
        const DrawBatch& b = batches[entry.index];
        if (b.texture) {
            FlushPending(ortho, false);
            DrawOwnTexture(b, ortho, false);
        } else {
            Pend(b.vertices.data(), b.vertices.size(), b.blend, ortho, false);
        }
    }
    FlushPending(ortho, false);
}

// Copies quads into the shared run, flushing first when the blend mode changes. Blends of
// Transparent, Transparent, Additive, Transparent end as three draw calls. All quads in a run must
// share the transform and depth test, because those are given only at the flush.
void RenderSystem::Pend(const DrawVertex* vertices, size_t count, BlendMode blend, const Matrix4& transform,
                        bool depthTest) {
    if (blend != pendingBlend_) FlushPending(transform, depthTest);
    pendingBlend_ = blend;
    pending_.insert(pending_.end(), vertices, vertices + count);
}

// Draws the run with a null texture, which means the atlas. An empty run costs nothing, so callers
// may flush without checking.
void RenderSystem::FlushPending(const Matrix4& transform, bool depthTest) {
    if (pending_.empty()) return;
    device_->DrawQuads(pending_.data(), pending_.size(), transform, nullptr, pendingBlend_, depthTest);
    stats_.quads += int(pending_.size() / 4);
    pending_.clear();
}

// Bypasses the pending run, so callers flush it beforehand to keep the order.
void RenderSystem::DrawOwnTexture(const DrawBatch& batch, const Matrix4& transform, bool depthTest) {
    device_->DrawQuads(batch.vertices.data(), batch.vertices.size(), transform, batch.texture, batch.blend,
                       depthTest);
    stats_.quads += int(batch.vertices.size() / 4);
}

// Empty when there is no device or no frame has been finished yet.
Bitmap RenderSystem::ReadPixels() const {
    if (!device_ || !drewFrame_) return {};
    return device_->ReadPixels();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
    Bitmap img = ReadPixels();
    if (img.empty()) {
        Log::Error("No frame has been drawn, so '{0}' was not written (is the run headless without GL?)",
                   file.string());
        return false;
    }
    return img.WritePng(file);
}

// ---- ImmediateDraw --------------------------------------------------------------------------------

namespace {
// The single gate for ImmediateDraw: without a runtime or an active renderer it gives null, and
// the calls below then do nothing.
RenderSystem* ActiveRenderer() {
    RenderSystem* r = RenderSystem::Current();
    return r && r->active() ? r : nullptr;
}
}  // namespace

bool ImmediateDraw::Enabled() {
    return ActiveRenderer() != nullptr;
}
void ImmediateDraw::Billboard(const BillboardDesc& billboard) {
    if (auto* r = ActiveRenderer()) r->AddBillboard(billboard);
}
// The caller fills the returned ribbon in place and must expect null when rendering is off. It
// belongs to the current frame, so the pointer must not be kept past the next OnRender.
RibbonDesc* ImmediateDraw::Ribbon() {
    auto* r = ActiveRenderer();
    return r ? &r->AddRibbon() : nullptr;
}
void ImmediateDraw::Line(const Vector3& from, const Vector3& to, const Color& color) {
    if (auto* r = ActiveRenderer()) r->AddLine(from, to, color);
}
// The same contract as Ribbon: check for null, fill it before the frame is rendered, then let go
// of it. A batch left without vertices is skipped.
DrawBatch* ImmediateDraw::Batch() {
    auto* r = ActiveRenderer();
    return r ? &r->AddBatch() : nullptr;
}

}  // namespace Engine

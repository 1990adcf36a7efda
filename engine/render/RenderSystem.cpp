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

const Atlas::Region& RegionOf(const Sprite* sprite) {
    Atlas& atlas = Atlas::Shared();
    if (!sprite) return atlas.White();
    return atlas.Find(sprite->key, [sprite] { return SpriteLibrary::Rasterize(sprite->recipe); });
}

const Sprite* FindSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    auto* lib = SpriteLibrary::Current();
    return lib ? lib->Find(name) : nullptr;
}

void PushQuad(std::vector<DrawVertex>& out, const Vector3& bl, const Vector3& br, const Vector3& tr,
              const Vector3& tl, const Vector4& uv, uint32_t color, bool flipU = false, bool flipV = false) {
    float u0 = flipU ? uv.z : uv.x, u1 = flipU ? uv.x : uv.z;
    float vt = flipV ? uv.w : uv.y, vb = flipV ? uv.y : uv.w;
    out.push_back({bl, {u0, vb}, color, 0});
    out.push_back({br, {u1, vb}, color, 0});
    out.push_back({tr, {u1, vt}, color, 0});
    out.push_back({tl, {u0, vt}, color, 0});
}

/// A transparent thing of one camera's pass, drawn back to front.
struct Item {
    enum class Kind { Mesh, Quads, Batch } kind;
    float depth;
    int order;
    size_t sequence;
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    Matrix4 model{1.0f};
    std::vector<DrawVertex> vertices;  // Quads (atlas)
    BlendMode blend = BlendMode::Transparent;
    const DrawBatch* batch = nullptr;
};

}  // namespace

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

void RenderSystem::AddLine(const Vector3& a, const Vector3& b, const Color& c) {
    uint32_t packed = PackColor(c);
    lines_.push_back({a, {0, 0}, packed, 0});
    lines_.push_back({b, {0, 0}, packed, 0});
}

void RenderSystem::ClearSubmissions() {
    billboards_.clear();
    ribbons_.clear();
    lines_.clear();
    batches_.clear();
}

void RenderSystem::OnRender() {
    if (!device_) {
        ClearSubmissions();
        return;
    }
    device_->ResetStats();
    stats_ = {};
    device_->BeginFrame(Screen::width(), Screen::height());
    std::vector<Camera*> cameras;
    for (Camera* c : EnabledList<Camera>::Items())
        if (!c->IsDestroying()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return SceneManager::InFindOrder(a->gameObject(), b->gameObject());
    });
    if (cameras.empty()) device_->Clear(true, true, NoCameraColor);
    if (!cameras.empty()) CollectRenderers();
    for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], i == 0);
    DrawScreen();
    device_->EndFrame();
    drewFrame_ = true;
    stats_.drawCalls = device_->drawCalls();
    if (Display* display = runtime_.Get<Display>(); display && display->visible()) {
        device_->PresentToWindow();
        display->Present();
    }
    ClearSubmissions();
    device_->Collect(0);
}

void RenderSystem::CollectRenderers() {
    drawn_.clear();
    drawnKeys_.clear();
    const std::vector<Scene*> scenes = runtime_.scenes().ScenesInFindOrder();
    // A renderer's key: its object's place in find order, then its place among the object's
    // components below any child's index, so an object's own renderers come before its children's,
    // as in a depth-first walk.
    auto add = [&](Component* r, MeshRenderer* mesh, SpriteRenderer* sprite) {
        GameObject* g = r->gameObject();
        if (std::find(scenes.begin(), scenes.end(), g->scene()) == scenes.end())
            return;  // a walk would not meet it
        const size_t begin = drawnKeys_.size();
        SceneManager::AppendFindKey(g, scenes, drawnKeys_);
        const auto& components = g->components();
        int index = 0;
        while (size_t(index) < components.size() && components[size_t(index)].get() != r) ++index;
        drawnKeys_.push_back(std::numeric_limits<int>::min() + index);
        drawn_.push_back({mesh, sprite, uint32_t(begin), uint32_t(drawnKeys_.size() - begin)});
    };
    for (MeshRenderer* mr : EnabledList<MeshRenderer>::Items())
        if (mr->isVisible()) add(mr, mr, nullptr);
    for (SpriteRenderer* sr : EnabledList<SpriteRenderer>::Items())
        if (sr->isVisible()) add(sr, nullptr, sr);
    const int* keys = drawnKeys_.data();
    std::sort(drawn_.begin(), drawn_.end(), [keys](const Drawn& a, const Drawn& b) {
        return std::lexicographical_compare(keys + a.key, keys + a.key + a.keyLength, keys + b.key,
                                            keys + b.key + b.keyLength);
    });
}

void RenderSystem::DrawCamera(Camera& camera, bool firstCamera) {
    switch (camera.clearFlags()) {
        case CameraClearFlags::SolidColor:
            device_->Clear(true, true, camera.backgroundColor());
            break;
        case CameraClearFlags::Depth:
            device_->Clear(firstCamera, true, camera.backgroundColor());
            break;
        case CameraClearFlags::Nothing:
            if (firstCamera) device_->Clear(true, true, camera.backgroundColor());
            break;
    }
    Matrix4 view = camera.worldToCameraMatrix();
    Matrix4 viewProjection = camera.projectionMatrix() * view;
    Vector3 eye = camera.transform()->position();
    Quaternion camRotation = camera.transform()->rotation();
    Vector3 camRight = camRotation * Math::Right(), camUp = camRotation * Math::Up();
    auto depthOf = [&](const Vector3& p) { return (view * Vector4(p, 1.0f)).z; };

    LightState light;
    Light* l = nullptr;
    for (Light* candidate : EnabledList<Light>::Items())
        if (!candidate->IsDestroying() &&
            (!l || SceneManager::InFindOrder(candidate->gameObject(), l->gameObject())))
            l = candidate;
    if (l) {
        light.direction = l->transform()->forward();
        Color c = l->color();
        float k = l->intensity();
        light.color = {c.r * k, c.g * k, c.b * k, 1.0f};
        light.sky = l->ambientSkyColor();
        light.ground = l->ambientGroundColor();
    }
    device_->SetView(viewProjection, eye, light);

    std::vector<Item> transparent;
    size_t sequence = 0;
    LayerMask mask = camera.cullingMask();
    for (const Drawn& drawn : drawn_) {
        GameObject* g = (drawn.mesh ? static_cast<Component*>(drawn.mesh) : drawn.sprite)->gameObject();
        if (!mask.Contains(g->layer())) continue;
        if (MeshRenderer* mr = drawn.mesh) {
            auto* filter = g->GetComponent<MeshFilter>();
            std::shared_ptr<const Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
            if (!mesh) continue;
            const Matrix4& model = g->transform()->localToWorldMatrix();
            for (int s = 0; s < mesh->subMeshCount(); ++s) {
                const Material& m = mr->DrawnMaterial(s);
                if (!m.transparent()) {
                    device_->DrawMesh(*mesh, s, model, m, FindSprite(m.mainTexture().name));
                    ++stats_.meshes;
                    continue;
                }
                Vector3 centre = Vector3(model * Vector4(mesh->bounds().center, 1.0f));
                Item it{Item::Kind::Mesh, depthOf(centre), mr->sortingOrder(), sequence++};
                it.renderer = mr;
                it.mesh = mesh.get();
                it.subMesh = s;
                it.model = model;
                transparent.push_back(std::move(it));
            }
        } else if (SpriteRenderer* sr = drawn.sprite) {
            const Sprite* sprite = FindSprite(sr->sprite().name);
            Vector2 size = sr->size();
            if (size.x <= 0 || size.y <= 0)
                size = sprite ? sprite->size / sprite->pixelsPerUnit : Vector2(1.0f);
            Transform* t = g->transform();
            Vector3 scale = t->lossyScale();
            Vector3 centre = t->position();
            Vector3 right, up;
            if (sr->billboard()) {
                right = camRight * (size.x * 0.5f * scale.x);
                up = camUp * (size.y * 0.5f * scale.y);
            } else {
                right = t->TransformVector({size.x * 0.5f, 0, 0});
                up = t->TransformVector({0, size.y * 0.5f, 0});
            }
            Item it{Item::Kind::Quads, depthOf(centre), sr->sortingOrder(), sequence++};
            it.blend = sr->blend();
            PushQuad(it.vertices, centre - right - up, centre + right - up, centre + right + up,
                     centre - right + up, RegionOf(sprite).uv, PackColor(sr->GetColor()), sr->flipX(),
                     sr->flipY());
            transparent.push_back(std::move(it));
        }
    }

    for (const DrawBatch& b : batches_) {
        if (b.space != DrawBatch::Space::World || b.vertices.empty()) continue;
        Item it{Item::Kind::Batch, depthOf(b.anchor), b.sortingOrder, sequence++};
        it.batch = &b;
        transparent.push_back(std::move(it));
    }
    for (BlendMode blend : {BlendMode::Transparent, BlendMode::Additive}) {
        std::vector<const BillboardDesc*> group;
        for (const BillboardDesc& b : billboards_)
            if ((b.blend == BlendMode::Additive) == (blend == BlendMode::Additive)) group.push_back(&b);
        if (group.empty()) continue;
        std::stable_sort(group.begin(), group.end(),
                         [&](auto* a, auto* b) { return depthOf(a->position) > depthOf(b->position); });
        Item it{Item::Kind::Quads, 0, 0, sequence++};
        it.blend = blend;
        float sum = 0;
        for (const BillboardDesc* b : group) {
            float c = std::cos(b->rotation * Math::Deg2Rad), s = std::sin(b->rotation * Math::Deg2Rad);
            Vector3 r = (camRight * c + camUp * s) * (b->size.x * 0.5f);
            Vector3 u = (camUp * c - camRight * s) * (b->size.y * 0.5f);
            Vector3 p = b->position;
            PushQuad(it.vertices, p - r - u, p + r - u, p + r + u, p - r + u,
                     RegionOf(FindSprite(b->sprite.name)).uv, PackColor(b->color));
            sum += depthOf(p);
        }
        it.depth = sum / float(group.size());
        transparent.push_back(std::move(it));
    }
    for (const RibbonDesc& r : ribbons_) {
        size_t n = r.points.size();
        if (n < 2) continue;
        Item it{Item::Kind::Quads, 0, 0, sequence++};
        it.blend = r.blend;
        Vector4 uv = RegionOf(FindSprite(r.sprite.name)).uv;
        std::vector<Vector3> sides(n);
        for (size_t i = 0; i < n; ++i) {
            Vector3 tangent = r.points[std::min(i + 1, n - 1)] - r.points[i > 0 ? i - 1 : 0];
            Vector3 toEye = eye - r.points[i];
            float w = r.widths.empty() ? 0.1f : r.widths[std::min(i, r.widths.size() - 1)];
            sides[i] = Math::Normalized(glm::cross(tangent, toEye)) * (w * 0.5f);
        }
        float sum = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            auto colorAt = [&](size_t k) {
                return r.colors.empty() ? Color::White() : r.colors[std::min(k, r.colors.size() - 1)];
            };
            float u0 = uv.x + (uv.z - uv.x) * float(i) / float(n - 1);
            float u1 = uv.x + (uv.z - uv.x) * float(i + 1) / float(n - 1);
            const Vector3 &a = r.points[i], &b = r.points[i + 1];
            uint32_t ca = PackColor(colorAt(i)), cb = PackColor(colorAt(i + 1));
            it.vertices.push_back({a - sides[i], {u0, uv.w}, ca, 0});
            it.vertices.push_back({a + sides[i], {u0, uv.y}, ca, 0});
            it.vertices.push_back({b + sides[i + 1], {u1, uv.y}, cb, 0});
            it.vertices.push_back({b - sides[i + 1], {u1, uv.w}, cb, 0});
            sum += depthOf(a);
        }
        it.depth = sum / float(n - 1);
        transparent.push_back(std::move(it));
    }

    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    // Neighbouring atlas quads of one blend mode draw together.
    std::vector<DrawVertex> pending;
    BlendMode pendingBlend = BlendMode::Transparent;
    auto flush = [&] {
        if (pending.empty()) return;
        device_->DrawQuads(pending.data(), pending.size(), viewProjection, nullptr, pendingBlend, true);
        stats_.quads += int(pending.size() / 4);
        pending.clear();
    };
    for (const Item& it : transparent) {
        bool atlasQuads =
            it.kind == Item::Kind::Quads || (it.kind == Item::Kind::Batch && it.batch->texture.empty());
        BlendMode blend = it.kind == Item::Kind::Batch ? it.batch->blend : it.blend;
        if (!atlasQuads || blend != pendingBlend) flush();
        pendingBlend = blend;
        switch (it.kind) {
            case Item::Kind::Mesh: {
                const Material& m = it.renderer->DrawnMaterial(it.subMesh);
                device_->DrawMesh(*it.mesh, it.subMesh, it.model, m, FindSprite(m.mainTexture().name));
                ++stats_.meshes;
                break;
            }
            case Item::Kind::Quads:
                pending.insert(pending.end(), it.vertices.begin(), it.vertices.end());
                break;
            case Item::Kind::Batch:
                if (it.batch->texture.empty()) {
                    pending.insert(pending.end(), it.batch->vertices.begin(), it.batch->vertices.end());
                } else {
                    device_->DrawQuads(it.batch->vertices.data(), it.batch->vertices.size(), viewProjection,
                                       FindSprite(it.batch->texture), blend, true);
                    stats_.quads += int(it.batch->vertices.size() / 4);
                }
                break;
        }
    }
    flush();
    if (!lines_.empty()) device_->DrawLines(lines_.data(), lines_.size(), viewProjection);
}

void RenderSystem::DrawScreen() {
    std::vector<const DrawBatch*> screen;
    for (const DrawBatch& b : batches_)
        if (b.space == DrawBatch::Space::Screen && !b.vertices.empty()) screen.push_back(&b);
    if (screen.empty()) return;
    std::stable_sort(screen.begin(), screen.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    Matrix4 ortho = glm::ortho(0.0f, float(Screen::width()), 0.0f, float(Screen::height()), -1.0f, 1.0f);
    std::vector<DrawVertex> pending;
    BlendMode pendingBlend = BlendMode::Transparent;
    auto flush = [&] {
        if (pending.empty()) return;
        device_->DrawQuads(pending.data(), pending.size(), ortho, nullptr, pendingBlend, false);
        stats_.quads += int(pending.size() / 4);
        pending.clear();
    };
    for (const DrawBatch* b : screen) {
        if (!b->texture.empty()) {
            flush();
            device_->DrawQuads(b->vertices.data(), b->vertices.size(), ortho, FindSprite(b->texture),
                               b->blend, false);
            stats_.quads += int(b->vertices.size() / 4);
            continue;
        }
        if (b->blend != pendingBlend) flush();
        pendingBlend = b->blend;
        pending.insert(pending.end(), b->vertices.begin(), b->vertices.end());
    }
    flush();
}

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
void ImmediateDraw::Ribbon(RibbonDesc ribbon) {
    if (auto* r = ActiveRenderer()) r->AddRibbon(std::move(ribbon));
}
void ImmediateDraw::Line(const Vector3& from, const Vector3& to, const Color& color) {
    if (auto* r = ActiveRenderer()) r->AddLine(from, to, color);
}
void ImmediateDraw::Submit(DrawBatch batch) {
    if (auto* r = ActiveRenderer()) r->AddBatch(std::move(batch));
}

}  // namespace Engine

#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class Display;
class Camera;
class Mesh;
class MeshRenderer;
class Scene;
class SpriteRenderer;

/// Draws the loaded scenes in OnRender: for each camera (by depth) the opaque meshes, then
/// transparent meshes, sprites, world canvases, billboards and ribbons back to front; then the screen
/// canvases on top, and shows the frame. Without GL it draws nothing and forgets each frame's
/// submissions. Every list a frame fills is a member kept from frame to frame, so a steady frame
/// draws without allocating.
class RenderSystem : public Subsystem {
public:
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;
    static RenderSystem* Current();

    /// A GL context exists: frames are drawn.
    bool active() const { return device_ != nullptr; }
    void OnRender() override;

    /// The last drawn frame (RGBA, rows from the top); empty without GL.
    Bitmap ReadPixels() const;
    /// Writes the last drawn frame as a PNG; false when there is none or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    struct Stats {
        int drawCalls = 0;
        int meshes = 0;
        int quads = 0;
    };
    const Stats& lastFrame() const { return stats_; }

    // Immediate submissions (see ImmediateDraw).
    void AddBillboard(const BillboardDesc& b) { billboards_.push_back(b); }
    RibbonDesc& AddRibbon() { return ribbons_.Add(); }
    void AddLine(const Vector3& a, const Vector3& b, const Color& c);
    DrawBatch& AddBatch() { return batches_.Add(); }

private:
    /// One frame's submissions of a kind whose storage (and the lists inside) outlives the frame.
    template <class T>
    class FrameList {
    public:
        T& Add() {
            if (count_ == items_.size()) items_.emplace_back();
            T& item = items_[count_++];
            item.Reset();
            return item;
        }
        void Clear() { count_ = 0; }
        std::span<const T> items() const { return {items_.data(), count_}; }

    private:
        std::vector<T> items_;
        size_t count_ = 0;
    };

    /// What a camera's passes need of it.
    struct View {
        Matrix4 view{1.0f}, viewProjection{1.0f};
        Vector3 eye{0.0f}, right{0.0f}, up{0.0f};
        float DepthOf(const Vector3& p) const { return (view * Vector4(p, 1.0f)).z; }
    };

    /// A transparent thing of one camera's pass, drawn back to front.
    struct Item {
        enum class Kind { Mesh, Quads, Batch } kind;
        float depth;
        int order;
        uint32_t sequence;
        BlendMode blend = BlendMode::Transparent;
        const MeshRenderer* renderer = nullptr;  // Mesh
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        Matrix4 model{1.0f};
        uint32_t first = 0, count = 0;     // Quads: a range of quadVertices_
        const DrawBatch* batch = nullptr;  // Batch
    };

    // Once a frame.
    void SortCameras();
    /// This frame's enabled renderers in the order a walk of the loaded scenes meets them (scenes in
    /// find order, then depth first in sibling order, then component order on the object).
    void CollectRenderers();
    void FindLight();
    // Each camera's passes, in order.
    void DrawCamera(Camera& camera, bool firstCamera);
    void Clear(const Camera& camera, bool firstCamera);
    /// Draws the opaque sub-meshes at once and queues the transparent ones and the sprites.
    void DrawOpaqueQueueTransparent(const View& view, LayerMask mask);
    void QueueWorldBatches(const View& view);
    void QueueBillboards(const View& view);
    void QueueRibbons(const View& view);
    void DrawTransparent(const View& view);
    // After the cameras.
    void DrawScreen();

    /// Neighbouring atlas quads of one blend mode draw together through `pending_`.
    void Pend(const DrawVertex* vertices, size_t count, BlendMode blend, const Matrix4& transform,
              bool depthTest);
    void FlushPending(const Matrix4& transform, bool depthTest);
    void DrawOwnTexture(const DrawBatch& batch, const Matrix4& transform, bool depthTest);
    Item& Queue(Item::Kind kind, float depth, int order);
    void ClearSubmissions();

    Runtime& runtime_;
    std::unique_ptr<RenderDevice> device_;
    // Submissions.
    std::vector<BillboardDesc> billboards_;
    FrameList<RibbonDesc> ribbons_;
    std::vector<DrawVertex> lines_;
    FrameList<DrawBatch> batches_;
    // The frame's lists.
    std::vector<Camera*> cameras_;
    std::vector<Scene*> scenes_;
    struct Drawn {
        MeshRenderer* mesh;  // one of the two
        SpriteRenderer* sprite;
        uint32_t key, keyLength;  // its place in the hierarchy, in drawnKeys_
    };
    std::vector<Drawn> drawn_;
    std::vector<int> drawnKeys_;
    LightState light_;
    // A camera's lists.
    std::vector<Item> transparent_;
    std::vector<DrawVertex> quadVertices_;
    struct Ordered {
        float depth;  // billboards: back to front; screen batches: unused (by their sorting order)
        uint32_t index;
    };
    std::vector<Ordered> order_;
    std::vector<Vector3> sides_;  // a ribbon's half-widths
    std::vector<DrawVertex> pending_;
    BlendMode pendingBlend_ = BlendMode::Transparent;
    Stats stats_;
    bool drewFrame_ = false;
};

}  // namespace Engine

#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/ImmediateDraw.h"

namespace Engine {

class RenderDevice;
class Display;
class Camera;
class MeshRenderer;
class SpriteRenderer;

/// Draws the loaded scenes in OnRender: for each camera (by depth) the opaque meshes, then
/// transparent meshes, sprites, world canvases, billboards and ribbons back to front; then the screen
/// canvases on top, and shows the frame. Without GL it draws nothing and forgets each frame's
/// submissions.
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
    void AddRibbon(RibbonDesc r) { ribbons_.push_back(std::move(r)); }
    void AddLine(const Vector3& a, const Vector3& b, const Color& c);
    void AddBatch(DrawBatch batch) { batches_.push_back(std::move(batch)); }

private:
    /// This frame's enabled renderers in the order a walk of the loaded scenes meets them (scenes in
    /// find order, then depth first in sibling order, then component order on the object).
    void CollectRenderers();
    void DrawCamera(Camera& camera, bool firstCamera);
    void DrawScreen();
    void ClearSubmissions();

    Runtime& runtime_;
    std::unique_ptr<RenderDevice> device_;
    std::vector<BillboardDesc> billboards_;
    std::vector<RibbonDesc> ribbons_;
    std::vector<DrawVertex> lines_;
    std::vector<DrawBatch> batches_;
    struct Drawn {
        MeshRenderer* mesh;  // one of the two
        SpriteRenderer* sprite;
        uint32_t key, keyLength;  // its place in the hierarchy, in drawnKeys_
    };
    std::vector<Drawn> drawn_;
    std::vector<int> drawnKeys_;
    Stats stats_;
    bool drewFrame_ = false;
};

}  // namespace Engine

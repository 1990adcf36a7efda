#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct Sprite;

/// What the lit shader needs of the scene's light.
struct LightState {
    Vector3 direction = Math::Normalized(Vector3(0.35f, -1.0f, 0.55f));
    Color color{0.78f, 0.76f, 0.70f, 1.0f};
    Color sky{0.52f, 0.55f, 0.63f, 1.0f};
    Color ground{0.30f, 0.28f, 0.32f, 1.0f};
};

/// The GL side of the renderer (engine-internal): shaders, mesh buffers, textures and the frame's
/// multisampled target. Needs a current GL 3.3 context.
class RenderDevice {
public:
    explicit RenderDevice(int samples);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    void BeginFrame(int width, int height);
    void Clear(bool color, bool depth, const Color& c);
    void SetView(const Matrix4& viewProjection, const Vector3& eye, const LightState& light);
    void DrawMesh(const Mesh& mesh, int subMesh, const Matrix4& model, const Material& material,
                  const Sprite* texture);
    /// Quads (4 vertices each) through `transform`; `texture` null = the atlas.
    void DrawQuads(const DrawVertex* vertices, size_t count, const Matrix4& transform, const Sprite* texture,
                   BlendMode blend, bool depthTest);
    void DrawLines(const DrawVertex* vertices, size_t count, const Matrix4& transform);
    /// Resolves the frame; ReadPixels and PresentToWindow read the result.
    void EndFrame();
    Bitmap ReadPixels() const;
    /// Copies the frame to the window's back buffer.
    void PresentToWindow();
    /// Frees buffers of meshes not drawn for a while.
    void Collect(uint64_t frame);

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    uint32_t TextureFor(const Sprite* sprite);
    void SyncAtlas();
    GpuMesh& Upload(const Mesh& mesh);
    void ApplyBlend(BlendMode blend);
    void ResizeTargets(int width, int height);

    int samples_;
    int width_ = 0, height_ = 0;
    uint32_t meshProgram_ = 0, quadProgram_ = 0;
    uint32_t msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    uint32_t resolveFbo_ = 0, resolveColor_ = 0;
    uint32_t atlasTexture_ = 0, whiteTexture_ = 0;
    size_t atlasUploaded_ = 0;
    uint32_t quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    size_t quadCapacity_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::string, uint32_t> textures_;
    uint64_t frame_ = 0;
    int drawCalls_ = 0;
    Matrix4 viewProjection_{1.0f};
    // Uniform locations.
    int uModel_ = -1, uViewProj_ = -1, uColor_ = -1, uUvST_ = -1, uUseVertexColor_ = -1, uUnlit_ = -1;
    int uLightDir_ = -1, uLightColor_ = -1, uSky_ = -1, uGround_ = -1, uMeshTex_ = -1, uEye_ = -1;
    int uQuadMvp_ = -1, uQuadTex_ = -1;
};

}  // namespace Engine

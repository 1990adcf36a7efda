/*
 * Holds the GL objects behind a frame and issues its draw calls: one shader program for lit
 * meshes, one for quads and lines, cached buffers per mesh, a cached texture per sprite key, the
 * atlas page and a multisampled target. A frame goes through BeginFrame, then Clear, SetView and
 * draws for a camera, then EndFrame, which resolves the samples into a plain buffer that
 * ReadPixels and PresentToWindow read. Draw methods set the state they need and put back winding,
 * depth test and depth writes afterwards, so the next call can count on them. Blending is not put
 * back; each draw sets it.
 */
#include "engine/render/RenderDevice.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

namespace {

// The world position is passed on so the fragment stage can derive both the face normal and the
// eye direction, which is why meshes carry no normals. uUvST holds the texture scale in xy and the
// offset in zw. With uUseVertexColor at 0 the vertex colour becomes white and drops out of the
// later product.
const char* MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uUvST;
uniform float uUseVertexColor;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vColor = mix(vec4(1.0), aColor, uUseVertexColor);
    gl_Position = uViewProj * world;
}
)";

// Flat shading: the face normal comes from the screen-space slope of the surface, so every triangle
// is one clean tone and mirrored (negatively scaled) objects light correctly.
const char* MeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
out vec4 oColor;
void main() {
    vec4 albedo = texture(uTex, vUv) * uColor * vColor;
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + uLightColor * ndl);
    // A faint rim keeps silhouettes readable against the floor.
    float rim = pow(1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0), 3.0) * 0.12;
    lit += vec3(rim);
    oColor = vec4(mix(lit, albedo.rgb, uUnlit), albedo.a);
}
)";

// The same program serves world and screen quads; only uMvp differs. The sdf flag travels per
// vertex, so distance-field quads and plain sprites can share one draw call.
const char* QuadVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSdf;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
out float vSdf;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSdf = aSdf;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* QuadFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vSdf;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (vSdf > 0.5) {
        float d = t.a;
        float w = max(fwidth(d) * 0.7, 0.004);
        oColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        oColor = t * vColor;
    }
    if (oColor.a <= 0.003) discard;
}
)";

// Throws with the driver's log, cut to 2048 bytes, when the source does not compile. The exception
// leaves the RenderDevice constructor, and RenderSystem answers it by running without rendering.
GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program. That is why the destructor deletes nothing but the programs.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
    return p;
}

// One interleaved vertex of 24 bytes: 12 for the position, 8 for the uv, 4 for the packed colour.
// Upload describes this layout to GL by offsetof, and the attribute numbers there must match the
// locations in MeshVertexShader.
struct MeshVertex {
    float position[3];
    float uv[2];
    uint32_t color;
};

// Needs the target vertex array and vertex buffer bound, since each pointer call records the
// current GL_ARRAY_BUFFER in the array object. Refilling that buffer later keeps the layout valid,
// so one call at start-up is enough.
void SetQuadAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the colour bytes from 0..255 to 0..1, so the shader sees 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, sdf)));
}

}  // namespace

// Needs a current GL context and throws if a shader fails to build. The render target is not made
// here: the size is still 0 x 0, so the first BeginFrame with a real size creates it.
RenderDevice::RenderDevice(int samples) : samples_(samples) {
    meshProgram_ = Link(MeshVertexShader, MeshFragmentShader);
    quadProgram_ = Link(QuadVertexShader, QuadFragmentShader);
    // Locations are looked up once and kept. A uniform the linker removed yields -1, which the
    // glUniform calls silently ignore.
    auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    uModel_ = loc(meshProgram_, "uModel");
    uViewProj_ = loc(meshProgram_, "uViewProj");
    uColor_ = loc(meshProgram_, "uColor");
    uUvST_ = loc(meshProgram_, "uUvST");
    uUseVertexColor_ = loc(meshProgram_, "uUseVertexColor");
    uUnlit_ = loc(meshProgram_, "uUnlit");
    uLightDir_ = loc(meshProgram_, "uLightDir");
    uLightColor_ = loc(meshProgram_, "uLightColor");
    uSky_ = loc(meshProgram_, "uSky");
    uGround_ = loc(meshProgram_, "uGround");
    uMeshTex_ = loc(meshProgram_, "uTex");
    uEye_ = loc(meshProgram_, "uEye");
    uQuadMvp_ = loc(quadProgram_, "uMvp");
    uQuadTex_ = loc(quadProgram_, "uTex");

    // A single white texel stands in wherever there is no sprite. Sampling it gives 1.0 in each
    // channel, so the shaders need no separate path for untextured draws.
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // GL's default minifying filter expects mipmaps; with just one level the texture would count
    // as incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Atlas::Size, Atlas::Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops linear filtering at the page border from mixing in texels of the opposite
    // edge, as the default repeat mode would.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The whole page once (cleared), then only what gets added.
    {
        const Bitmap& img = Atlas::Shared().image();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        img.pixels.data());
        // Regions already in the image went up with the whole page, so they count as done and
        // SyncAtlas starts after them.
        atlasUploaded_ = Atlas::Shared().added().size();
    }

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    // The array object stays bound while the attributes are set, so it remembers them. The index
    // buffer is attached later, when DrawQuads first fills it.
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    SetQuadAttributes();
    glBindVertexArray(0);
}

// The GL context must still be current here, because the handles are released through it.
RenderDevice::~RenderDevice() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    // A zero size makes ResizeTargets delete the old target and return before it builds a new one.
    ResizeTargets(0, 0);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(quadProgram_);
}

// Replaces both frame buffers. Handles are zeroed after deletion, so a repeated call with an empty
// size has nothing left to delete. Throws if GL reports either buffer as incomplete.
void RenderDevice::ResizeTargets(int width, int height) {
    if (msaaFbo_) {
        glDeleteFramebuffers(1, &msaaFbo_);
        glDeleteRenderbuffers(1, &msaaColor_);
        glDeleteRenderbuffers(1, &msaaDepth_);
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(1, &resolveColor_);
        msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = 0;
    }
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0) return;
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    // Colour and depth storage must use the same sample count, or the frame buffer would be
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the multisampled frame buffer is incomplete");
    // The second buffer has one sample per pixel because glReadPixels cannot read a multisampled
    // one. It has no depth attachment, as only colour is copied into it.
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the resolve frame buffer is incomplete");
}

// Counts the frame before anything is drawn, so Upload stamps meshes with the current number. The
// target is rebuilt only when the size changes.
void RenderDevice::BeginFrame(int width, int height) {
    ++frame_;
    if (width != width_ || height != height_) ResizeTargets(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Brings in regions added since the last upload. DrawQuads syncs again for those added while
    // the frame is being drawn.
    SyncAtlas();
}

void RenderDevice::Clear(bool color, bool depth, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, 1.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, so with writes off the depth buffer would keep its old
        // contents.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Sets what stays the same for a whole camera. Uniform values live in the program, so DrawMesh
// sends only its per-draw values and relies on this call having come first.
void RenderDevice::SetView(const Matrix4& viewProjection, const Vector3& eye, const LightState& light) {
    viewProjection_ = viewProjection;
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProjection[0][0]);
    // The shader uses the dot product with this vector directly, so a length other than 1 would
    // change the brightness.
    Vector3 d = Math::Normalized(light.direction);
    glUniform3f(uLightDir_, d.x, d.y, d.z);
    glUniform3f(uLightColor_, light.color.r, light.color.g, light.color.b);
    glUniform3f(uSky_, light.sky.r, light.sky.g, light.sky.b);
    glUniform3f(uGround_, light.ground.r, light.ground.g, light.ground.b);
    glUniform3f(uEye_, eye.x, eye.y, eye.z);
    glUniform1i(uMeshTex_, 0);
}

// Uploads just the regions appended since the last sync: with 10 uploaded and 13 in the list,
// entries 10, 11 and 12 go up. This relies on the list growing at its end.
void RenderDevice::SyncAtlas() {
    const auto& added = Atlas::Shared().added();
    if (atlasUploaded_ >= added.size()) return;
    const Bitmap& img = Atlas::Shared().image();
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The pointer passed below is the start of the whole page, so GL must know the page width and
    // where to begin. For a region at (64, 32) it skips 32 full rows and then 64 pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, img.width);
    for (size_t i = atlasUploaded_; i < added.size(); ++i) {
        const Atlas::Region& r = added[i];
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        img.pixels.data());
    }
    // Unpack settings are global to the context. Left in place, they would make the next
    // TextureFor upload read its bitmap with the atlas's row length and offsets.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    atlasUploaded_ = added.size();
}

// Rasterizes a sprite on first use and keeps the texture until the device is destroyed. The cache
// goes by key, so sprites with equal keys share one texture, with the wrap mode of the first one
// seen. Null gives the white texel.
uint32_t RenderDevice::TextureFor(const Sprite* sprite) {
    if (!sprite) return whiteTexture_;
    auto it = textures_.find(sprite->key);
    if (it != textures_.end()) return it->second;
    Bitmap img = SpriteLibrary::Rasterize(sprite->recipe);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.pixels.data());
    // The minifying filter set below blends between mip levels, so they have to exist.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = sprite->tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    textures_[sprite->key] = t;
    return t;
}

// Returns the mesh's GL buffers, filling them only on first use or when the mesh's version has
// changed. The reference stays good while other meshes are added, until Collect erases the entry.
RenderDevice::GpuMesh& RenderDevice::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    // Stamped before the early return, so a mesh that is drawn but unchanged also counts as in
    // use.
    g.lastUsed = frame_;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<MeshVertex> data(mesh.vertices.size());
    for (size_t i = 0; i < data.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        data[i].position[0] = p.x;
        data[i].position[1] = p.y;
        data[i].position[2] = p.z;
        // The uv and colour lists may be shorter than the vertex list: missing uvs become (0, 0)
        // and missing colours white.
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        data[i].uv[0] = uv.x;
        data[i].uv[1] = 1.0f - uv.y;  // texture rows run from the top
        data[i].color = i < mesh.colors.size() ? PackColor(mesh.colors[i]) : 0xFFFFFFFFu;
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(MeshVertex)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // The index buffer binding is part of the array object, so it must happen while g.vao is
    // bound. DrawMesh then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.version = mesh.version();
    return g;
}

void RenderDevice::ApplyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so the target's coverage stays right. A half-clear source
            // over alpha 1 gives 0.5 + 1 * 0.5 = 1; using the colour factors would give 0.25 + 0.5
            // = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light scaled by the source alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Draws one sub-mesh with the camera set by SetView. An empty range or mesh returns before any
// upload and does not count as a draw call.
void RenderDevice::DrawMesh(const Mesh& mesh, int subMesh, const Matrix4& model, const Material& material,
                            const Sprite* texture) {
    Mesh::SubMesh range = mesh.GetSubMesh(subMesh);
    if (range.count == 0 || mesh.vertices.empty()) return;
    GpuMesh& g = Upload(mesh);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, &model[0][0]);
    const Color& c = material.color();
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    Vector2 s = material.mainTextureScale(), o = material.mainTextureOffset();
    // Texture rows run from the top: an offset up the texture moves v the other way.
    glUniform4f(uUvST_, s.x, s.y, o.x, -o.y);
    glUniform1f(uUseVertexColor_, material.vertexColors() ? 1.0f : 0.0f);
    glUniform1f(uUnlit_, material.unlit() ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
    // A negative determinant means the transform mirrors the mesh, as a scale of (-1, 1, 1) does,
    // which reverses the triangles' winding. Without the switch, culling would remove the front
    // faces and show the back ones.
    bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    if (material.doubleSided())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    ApplyBlend(material.blend());
    // Transparent surfaces are tested against depth but do not write it, so they never hide
    // something drawn after them.
    glDepthMask(material.transparent() ? GL_FALSE : GL_TRUE);
    glBindVertexArray(g.vao);
    // The last argument is a byte offset into the index buffer: a range starting at index 36
    // begins at byte 144.
    glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(range.start) * sizeof(uint32_t)));
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
}

// Draws whole quads only; leftover vertices are ignored, so 10 vertices give 2 quads.
void RenderDevice::DrawQuads(const DrawVertex* vertices, size_t count, const Matrix4& transform,
                             const Sprite* texture, BlendMode blend, bool depthTest) {
    size_t quads = count / 4;
    if (quads == 0) return;
    // A region packed after BeginFrame would otherwise be missing from the texture these quads
    // sample.
    if (!texture) SyncAtlas();
    glBindVertexArray(quadVao_);
    if (quads > quadCapacity_) {
        // The index pattern is the same for each quad, so the buffer is rebuilt only when it is
        // too small, and at least doubles. The first draw gets room for 1024 quads or more;
        // needing 1500 then raises it to 2048.
        size_t capacity = std::max<size_t>(quadCapacity_ * 2, std::max<size_t>(quads, 1024));
        std::vector<uint32_t> idx(capacity * 6);
        for (size_t q = 0; q < capacity; ++q) {
            uint32_t b = uint32_t(q * 4);
            uint32_t* o = &idx[q * 6];
            // Two triangles share the diagonal from the first to the third corner: quad 1 uses 4,
            // 5, 6 and 4, 6, 7. The vertices must therefore run around the outline.
            o[0] = b;
            o[1] = b + 1;
            o[2] = b + 2;
            o[3] = b;
            o[4] = b + 2;
            o[5] = b + 3;
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        quadCapacity_ = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // Fresh storage on each call lets the driver avoid waiting for earlier draws that still read
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads * 4 * sizeof(DrawVertex)), vertices, GL_STREAM_DRAW);
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(uQuadMvp_, 1, GL_FALSE, &transform[0][0]);
    glUniform1i(uQuadTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? TextureFor(texture) : atlasTexture_);
    // Quads may face away from the camera or be mirrored by a negative scale, so both sides are
    // shown.
    glDisable(GL_CULL_FACE);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Even an opaque batch is blended, because sprite edges and distance-field outlines carry
    // partial alpha.
    ApplyBlend(blend == BlendMode::Opaque ? BlendMode::Transparent : blend);
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
}

// Borrows the quad program and buffer. Each pair of vertices is one line, and an odd last vertex
// is dropped by GL. With the white texel and an sdf of 0, the result is the plain vertex colour.
void RenderDevice::DrawLines(const DrawVertex* vertices, size_t count, const Matrix4& transform) {
    if (count < 2) return;
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(DrawVertex)), vertices, GL_STREAM_DRAW);
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(uQuadMvp_, 1, GL_FALSE, &transform[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    ApplyBlend(BlendMode::Transparent);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_LINES, 0, GLsizei(count));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    ++drawCalls_;
}

void RenderDevice::EndFrame() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // This copy merges the samples of each pixel. GL requires source and target rectangles of
    // equal size when the source is multisampled.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the last resolved frame with the top row first, or an empty bitmap while the target has
// no size.
Bitmap RenderDevice::ReadPixels() const {
    Bitmap img(width_, height_);
    if (img.empty()) return img;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint8_t> rows(img.pixels.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    size_t stride = size_t(width_) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse: at height 3, row 0 takes
    // row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&img.pixels[size_t(y) * stride], &rows[size_t(height_ - 1 - y) * stride], stride);
    // An unblended mesh writes its own alpha into the target, so a colour alpha below 1 would
    // leave see-through patches in the picture.
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

// Copies into the back buffer without swapping; RenderSystem calls the display's Present
// afterwards.
void RenderDevice::PresentToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderDevice::Collect(uint64_t) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Roughly ten seconds at 60 frames per second. A mesh last drawn in frame 100 is released
        // in frame 701, and drawing it again simply uploads it anew.
        if (frame_ - it->second.lastUsed > 600) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine

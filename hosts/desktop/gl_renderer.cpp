/*
 * Draws a finished draw list with OpenGL, from the camera passes to the interface, and can hand
 * back the picture of an offscreen frame. The constructor needs a current context and builds
 * shaders and meshes; if that fails, rendering does nothing. A frame clears the target, then draws
 * each camera pass: solid shapes, ground patches, see-through shapes, silhouettes, outlines, then
 * lines and sprites. The screen items come last. The steps share GL state, so each puts back the
 * depth and blend settings the next relies on. Textures and text pictures are cached between
 * frames and dropped once stale.
 */
#include "hosts/desktop/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "hosts/desktop/primitive_mesh.h"

namespace hosts::desktop {

using engine::Color;

namespace {

// The shaders are written once for both OpenGL 3.3 core and OpenGL ES 3.0: only the header differs.
constexpr const char* kDesktopHeader = "#version 330 core\n";
// GLSL wants the version line first, and the shader texts below start with a line break, so the
// header must be put in front of them. ES has no default float precision in fragment shaders,
// hence the precision lines.
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Shared by the plain and the textured mesh programs; u_textured picks the branch. Dividing the
// normal by the squared scales holds only while the model matrix has no shear. The repeat count is
// rounded and at least 1: a 10 m wall with a 3 m picture gives floor(3.33 + 0.5) = 3 repeats. An
// outline of 3 pixels on a view 1200 pixels wide is a step of 3 * 2 / 1200 = 0.005 in normalised
// coordinates, and the factor clip.w cancels the later perspective divide. With u_lit at 0 fog
// stays 1, so flat colours are not fogged.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
// A material's repeat in metres (across, up or along), its flags (1: the top spans the narrow side
// once, 2: windows) and the building's seed.
layout(location = 7) in vec4 a_surface;
uniform mat4 u_viewProjection;
uniform vec2 u_viewport;
uniform float u_outlinePixels;
uniform int u_lit;
uniform int u_textured;
uniform vec3 u_extent;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_eye;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform float u_fogDensity;
out vec4 v_color;
out vec3 v_surface;
flat out vec2 v_window;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // For a rotation and scale the inverse transpose is the matrix over the squared scales, which
    // spares an inverse per vertex.
    mat3 linear = mat3(model);
    vec3 squares = max(vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2])),
                       vec3(1e-12));
    vec3 normal = normalize(linear * (a_normal / squares));
    // Lit and fogged per vertex: the primitives are flat or finely divided, and a software
    // rasteriser spends most of a frame on per-pixel work, every varying and operation counting.
    vec3 light = vec3(1.0);
    float fog = 1.0;
    if (u_lit == 1) {
        light = u_ambient + u_lightColor * max(dot(normal, -u_lightDirection), 0.0);
        if (u_fog == 1) {
            float d = distance(world.xyz, u_eye) * u_fogDensity;
            fog = clamp(exp(-d * d), 0.0, 1.0);
        }
    }
    if (u_textured == 1) {
        // Box-projected in the shape's own frame: each face takes the picture in whole repeats, as
        // many as fit its size in metres, walls counted from the top so storeys line up.
        vec3 unit = a_position / u_extent + 0.5;
        vec3 size = sqrt(squares) * u_extent;
        vec3 n = abs(a_normal);
        vec2 f;
        vec2 len;
        float top = 0.0;
        if (n.y > 0.7) {
            top = 1.0;
            bool alongZ = size.z >= size.x;
            f = alongZ ? unit.xz : unit.zx;
            len = alongZ ? size.xz : size.zx;
        } else if (n.x > n.z) {
            f = vec2(unit.z, 1.0 - unit.y);
            len = size.zy;
        } else {
            f = vec2(unit.x, 1.0 - unit.y);
            len = size.xy;
        }
        vec2 count = max(vec2(1.0), floor(len / a_surface.xy + 0.5));
        float flags = a_surface.z;
        if (top == 1.0 && mod(flags, 2.0) >= 1.0) {
            count.x = 1.0;
        }
        v_surface = vec3(f * count, fog);
        v_window = vec2(top == 0.0 && flags >= 2.0 ? 1.0 : 0.0, a_surface.w);
        v_color = vec4(a_color.rgb * light, a_color.a);
    } else {
        v_surface = vec3(0.0);
        v_window = vec2(0.0);
        v_color = vec4(mix(u_fogColor, a_color.rgb * light, fog), a_color.a);
    }
    vec4 clip = u_viewProjection * world;
    if (u_outlinePixels > 0.0) {
        // Pushed out along the normal as seen on screen, so the outline is equally wide at any distance.
        vec2 dir = (u_viewProjection * vec4(normal, 0.0)).xy;
        float len = length(dir);
        if (len > 1e-6) {
            clip.xy += dir / len * u_outlinePixels * 2.0 / u_viewport * clip.w;
        }
    }
    gl_Position = clip;
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Fog is mixed in here and not in the vertex shader, since the picture must be multiplied in
// first. Picture alpha below 0.5 marks window panes. The pick depends only on the repeat's cell
// and the building's seed, so a window keeps its state from frame to frame. A pick of 0.75 gives a
// brightness of 0.7 + 0.6 * 0.25 = 0.85.
constexpr const char* kSurfaceFragment = R"(
in vec4 v_color;
in vec3 v_surface;
flat in vec2 v_window;
uniform sampler2D u_picture;
uniform int u_night;
uniform vec3 u_fogColor;
layout(location = 0) out vec4 o_color;
void main() {
    vec2 uv = v_surface.xy;
    vec4 t = texture(u_picture, uv);
    vec3 c = t.rgb * v_color.rgb;
    if (u_night == 1 && v_window.x > 0.5 && t.a < 0.5) {
        // About half the windows of a building are lit at night, a steady pick per window.
        vec2 cell = floor(uv) + vec2(v_window.y, v_window.y * 0.37);
        float pick = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
        if (pick > 0.5) {
            c = vec3(1.0, 0.8, 0.48) * (0.7 + 0.6 * (pick - 0.5));
        }
    }
    o_color = vec4(mix(u_fogColor, c, v_surface.z), v_color.a);
}
)";

constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// With u_round set, alpha falls off as one minus the squared distance from the centre: 1 in the
// middle, 0.75 halfway out and 0 from the rim on, which turns a square into a soft disc. Lines are
// drawn with it off.
constexpr const char* kUnlitFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform int u_round;
layout(location = 0) out vec4 o_color;
void main() {
    float alpha = v_color.a;
    if (u_round == 1) {
        vec2 p = v_uv * 2.0 - 1.0;
        alpha *= clamp(1.0 - dot(p, p), 0.0, 1.0);
    }
    o_color = vec4(v_color.rgb, alpha);
}
)";

// Takes pixels counted from the bottom left corner: on a screen 800 pixels wide, x = 0 becomes -1,
// 400 becomes 0 and 800 becomes 1.
constexpr const char* kScreenVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kScreenFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_textured;
layout(location = 0) out vec4 o_color;
void main() {
    // Plain rectangles skip the texture fetch: most of the interface is plain colour.
    o_color = u_textured == 1 ? texture(u_texture, v_uv) * v_color : v_color;
}
)";

/// Mesh slots: the six shapes, then the plane as a single square.
constexpr int kPlainPlane = 6;
/// Planes narrower than this (world units) are drawn as a single square.
constexpr float kPlainPlaneSize = 20.0f;

// Uploaded as raw bytes, so its field order and sizes must match attributes 2 to 7 set up in
// buildMeshes. One instance is 24 floats, 96 bytes.
struct Instance {
    float model[16];
    float color[4];
    float surface[4];
};

/// Each shape's size at scale 1 along X, Y and Z.
glm::vec3 shapeExtent(std::size_t mesh) {
    // The single-square plane is a mesh slot and not a PrimitiveShape value, so it must be caught
    // before the cast below.
    if (mesh == static_cast<std::size_t>(kPlainPlane)) {
        return {10.0f, 1.0f, 10.0f};
    }
    // These sizes feed u_extent, by which the vertex shader divides positions to get 0 to 1 across
    // a face: a cylinder is 2 tall, so its top at y = 1 gives 1 / 2 + 0.5 = 1. The plane's 1 along
    // Y keeps that division defined.
    switch (static_cast<engine::scene::PrimitiveShape>(mesh)) {
        case engine::scene::PrimitiveShape::Plane:
            return {10.0f, 1.0f, 10.0f};
        case engine::scene::PrimitiveShape::Cylinder:
        case engine::scene::PrimitiveShape::Capsule:
            return {1.0f, 2.0f, 1.0f};
        default:
            return glm::vec3(1.0f);
    }
}

/// A material's picture on a shape: repeating, with smaller copies for distant faces.
GLuint uploadSurface(const engine::content::Texture& texture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.rgba().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The vertex shader hands over coordinates up to the repeat count, such as 3 for three
    // repeats, so the picture has to wrap in both directions.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

struct UnlitVertex {
    glm::vec3 position;
    Color color;
    glm::vec2 uv;
};

// Returns 0 and fills error when compiling fails; on success error is left as it was. The caller
// owns the shader returned.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = fmt::format("a shader does not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void setColor3(GLint location, const Color& c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

GLuint uploadTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Without smaller copies the minifying filter must be one that does not ask for them; GL's
    // default does, and the texture would then count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

/// Half the widest extent of each shape at scale 1, around its centre.
float shapeRadius(engine::scene::PrimitiveShape shape) {
    // Half the diagonal of the shape's box, rounded up so that a visible corner is not cut off: a
    // unit box gives sqrt(3) / 2 = 0.866, the 10 by 10 plane sqrt(200) / 2 = 7.071, a cylinder 2
    // tall and 1 wide sqrt(1 + 0.25) = 1.118. A ball needs only its radius.
    switch (shape) {
        case engine::scene::PrimitiveShape::Box:
            return 0.867f;
        case engine::scene::PrimitiveShape::Plane:
            return 7.072f;
        case engine::scene::PrimitiveShape::Cylinder:
        case engine::scene::PrimitiveShape::Capsule:
            return 1.119f;
        case engine::scene::PrimitiveShape::Sphere:
            return 0.5f;
        case engine::scene::PrimitiveShape::Quad:
            return 0.708f;
    }
    return 1.0f;
}

/// The six planes of a view's frustum, pointing inward, from its view-projection matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is in view when its clip x, y and z lie between -w and w. Each limit becomes a plane
    // by adding a row to the last one or subtracting it: x >= -w is the same as (row3 + row0)
    // dotted with the point being at least 0.
    std::array<glm::vec4, 6> planes{row3 + row0, row3 - row0, row3 + row1,
                                    row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : planes) {
        // With a normal of length 1, the plane equation gives a distance in world units, which
        // inFrustum compares with a radius.
        p /= glm::length(glm::vec3(p));
    }
    return planes;
}

/// Whether the bounding sphere of a placed shape reaches into the frustum.
bool inFrustum(const MeshInstance& m, const std::array<glm::vec4, 6>& planes) {
    // The fourth column is the shape's position, and the longest of the other three is its largest
    // scale. For a stretched shape the sphere is then too big, which may keep a hidden shape but
    // does not drop a visible one.
    glm::vec3 centre(m.model[3]);
    float scale = std::max({glm::length(glm::vec3(m.model[0])), glm::length(glm::vec3(m.model[1])),
                            glm::length(glm::vec3(m.model[2]))});
    float radius = shapeRadius(m.shape) * scale;
    for (const glm::vec4& p : planes) {
        // Below minus the radius the whole sphere lies behind this plane, and one such plane is
        // enough: with radius 2 a centre 1.5 behind it is kept and one 2.5 behind it is dropped.
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

/// A key naming everything that shapes a text's picture.
std::string textKey(const ScreenText& text) {
    // Only the width of the box counts, not its height or place, so a text that moves keeps its
    // picture and drawScreen does the placing. Anything new that changes what the rasteriser draws
    // must be added here, or an old picture would be shown for it.
    std::string key = fmt::format("{:.1f}|{:.3f}|{}|{:.2f}", text.box.width(), text.pixelsPerUnit,
                                  static_cast<int>(text.alignment), text.lineSpacing);
    for (const engine::ui::TextRun& run : text.runs) {
        key += fmt::format("|{}{}{:.1f}:{:.3f},{:.3f},{:.3f},{:.3f}:", run.style.bold ? 'b' : '-',
                           run.style.italic ? 'i' : '-', run.style.size, run.style.color.r, run.style.color.g,
                           run.style.color.b, run.style.color.a);
        key += run.text;
    }
    return key;
}

}  // namespace

// A linked program and its uniform locations. It owns the GL program and deletes it, so it is held
// by unique_ptr, and the context must still be current when it goes.
struct GlRenderer::Program {
    GLuint id = 0;
    std::map<std::string, GLint> uniforms;

    GLint operator[](const char* name) {
        // Locations are asked for once per name and kept. A name the program does not use gives
        // -1, which is kept too; GL ignores glUniform calls for -1, so drawPass can set the same
        // uniforms on both mesh programs.
        auto it = uniforms.find(name);
        if (it == uniforms.end()) {
            it = uniforms.emplace(name, glGetUniformLocation(id, name)).first;
        }
        return it->second;
    }
    ~Program() {
        if (id != 0) {
            glDeleteProgram(id);
        }
    }
};

// Plain GL names without a destructor: buildMeshes copies the struct into m_meshes, and the
// renderer's destructor deletes the names once.
struct GlRenderer::MeshBuffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    /// Triangles facing up or down come after the walls, from this index on, so a material's two
    /// pictures are drawn in two calls, each with one picture.
    GLsizei topStart = 0;
};

// A texture of 0 records a text whose picture came out empty, so it is not rasterised again while
// it stays in use.
struct GlRenderer::CachedText {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
};

// The weak pointer does not keep the picture in memory; once its last owner lets go, render
// deletes the GL copy too.
struct GlRenderer::CachedTexture {
    std::weak_ptr<const engine::content::Texture> source;
    GLuint texture = 0;
};

// An early return skips setting m_ready and leaves the reason in m_error; render and readPixels
// test m_ready before they touch GL.
GlRenderer::GlRenderer(RenderTarget target) : m_target(target) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        m_error = "no OpenGL context is current";
        return;
    }
    m_es = !epoxy_is_desktop_gl();
    m_version = m_es ? version : fmt::format("OpenGL {}", version);
    // The version is ten times the major plus the minor number: on desktop 3.3 is 33 and passes,
    // 3.2 is 32 and does not. On ES 30 / 10 = 3 is enough.
    int major = epoxy_gl_version() / 10;
    if ((m_es && major < 3) || (!m_es && epoxy_gl_version() < 33)) {
        m_error = fmt::format("the context is {}; OpenGL 3.3 or OpenGL ES 3.0 is needed", m_version);
        return;
    }
    if (!buildPrograms()) {
        return;
    }
    buildMeshes();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    m_white = uploadTexture(1, 1, white);
    m_ready = true;
}

// The context the renderer was made with must be current here. GL ignores the name 0, so the
// entries of empty texts need no check.
GlRenderer::~GlRenderer() {
    for (MeshBuffers& m : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [key, text] : m_texts) {
        glDeleteTextures(1, &text.texture);
    }
    for (auto& [key, texture] : m_textures) {
        glDeleteTextures(1, &texture.texture);
    }
    for (auto& [key, texture] : m_surfaceTextures) {
        glDeleteTextures(1, &texture.texture);
    }
    GLuint buffers[] = {m_instanceBuffer, m_dynamicBuffer, m_screenBuffer};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {m_dynamicVao, m_screenVao};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &m_white);
    glDeleteTextures(1, &m_colorTexture);
    glDeleteRenderbuffers(1, &m_depthStencil);
    glDeleteFramebuffers(1, &m_framebuffer);
}

// Builds the four programs in turn and stops at the first failure, so m_error keeps the message of
// the shader or program that failed.
bool GlRenderer::buildPrograms() {
    const std::string header = m_es ? kEsHeader : kDesktopHeader;
    auto link = [&](const char* vertex, const char* fragment) -> std::unique_ptr<Program> {
        GLuint vs = compile(GL_VERTEX_SHADER, header + vertex, m_error);
        GLuint fs = vs != 0 ? compile(GL_FRAGMENT_SHADER, header + fragment, m_error) : 0;
        if (fs == 0) {
            // Deleting shader 0 does nothing, so this covers a failure of either shader.
            glDeleteShader(vs);
            return nullptr;
        }
        auto program = std::make_unique<Program>();
        program->id = glCreateProgram();
        glAttachShader(program->id, vs);
        glAttachShader(program->id, fs);
        glLinkProgram(program->id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program->id, GL_LINK_STATUS, &ok);
        if (ok == 0) {
            char log[1024] = {};
            glGetProgramInfoLog(program->id, sizeof log, nullptr, log);
            m_error = fmt::format("a shader program does not link: {}", log);
            return nullptr;
        }
        return program;
    };
    m_meshProgram = link(kMeshVertex, kMeshFragment);
    m_surfaceProgram = m_meshProgram ? link(kMeshVertex, kSurfaceFragment) : nullptr;
    m_unlitProgram = m_surfaceProgram ? link(kUnlitVertex, kUnlitFragment) : nullptr;
    m_screenProgram = m_unlitProgram ? link(kScreenVertex, kScreenFragment) : nullptr;
    return m_screenProgram != nullptr;
}

// Builds one vertex array per mesh slot, one for patches, lines and sprites, and one for the
// screen. A vertex array remembers for each attribute the buffer that was bound when
// glVertexAttribPointer was called, so the order of the calls below matters.
void GlRenderer::buildMeshes() {
    glGenBuffers(1, &m_instanceBuffer);
    // The slot in m_meshes must equal the PrimitiveShape value, as drawMeshes indexes by it; the
    // plain plane follows in slot 6.
    for (int s = 0; s <= kPlainPlane; ++s) {
        const PrimitiveMesh& mesh = s == kPlainPlane
                                        ? PrimitiveMesh::plainPlane()
                                        : PrimitiveMesh::of(static_cast<engine::scene::PrimitiveShape>(s));
        MeshBuffers b;
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(PrimitiveMesh::Vertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                              reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, normal)));
        std::vector<std::uint32_t> walls;
        std::vector<std::uint32_t> tops;
        const std::vector<std::uint32_t>& indices = mesh.indices();
        // Triangles are sorted into walls and tops by their corner normals. A box of 12 triangles
        // has 8 in its walls and 4 above and below, so topStart is 24 and the tops take the last
        // 12 indices.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            // The same test as the vertex shader's, which maps a face turned up or down from above.
            bool top = true;
            for (std::size_t k = 0; k < 3; ++k) {
                top = top && std::abs(mesh.vertices()[indices[t + k]].normal.y) > 0.7f;
            }
            (top ? tops : walls)
                .insert((top ? tops : walls).end(), indices.begin() + static_cast<long>(t),
                        indices.begin() + static_cast<long>(t) + 3);
        }
        b.topStart = static_cast<GLsizei>(walls.size());
        walls.insert(walls.end(), tops.begin(), tops.end());
        glGenBuffers(1, &b.indices);
        // The index buffer binding belongs to the bound vertex array, so it has to be made while
        // b.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(walls.size() * sizeof(std::uint32_t)),
                     walls.data(), GL_STATIC_DRAW);
        b.indexCount = static_cast<GLsizei>(walls.size());
        // The per-instance matrix and colour come from the shared instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // The matrix is passed as four columns in locations 2 to 5; column 3 starts 3 * 4 * 4 = 48
        // bytes into the instance.
        for (int column = 0; column < 4; ++column) {
            GLuint location = static_cast<GLuint>(2 + column);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(
                location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<const void*>(static_cast<std::size_t>(column) * 4 * sizeof(float)));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, surface)));
        glVertexAttribDivisor(7, 1);
        m_meshes.push_back(b);
    }

    glGenVertexArrays(1, &m_dynamicVao);
    glBindVertexArray(m_dynamicVao);
    glGenBuffers(1, &m_dynamicBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_dynamicBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                          reinterpret_cast<const void*>(offsetof(UnlitVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                          reinterpret_cast<const void*>(offsetof(UnlitVertex, uv)));

    glGenVertexArrays(1, &m_screenVao);
    glBindVertexArray(m_screenVao);
    glGenBuffers(1, &m_screenBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_screenBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                          reinterpret_cast<const void*>(offsetof(ScreenVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                          reinterpret_cast<const void*>(offsetof(ScreenVertex, color)));
    glBindVertexArray(0);
}

// Creates the offscreen picture on first use and gives it new storage when the size changes. An
// unchanged size returns early without binding anything, so render binds the framebuffer itself.
void GlRenderer::ensureTarget(glm::ivec2 size) {
    if (m_framebuffer != 0 && size == m_size) {
        return;
    }
    if (m_framebuffer == 0) {
        glGenFramebuffers(1, &m_framebuffer);
        glGenTextures(1, &m_colorTexture);
        glGenRenderbuffers(1, &m_depthStencil);
    }
    m_size = size;
    glBindTexture(GL_TEXTURE_2D, m_colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
}

void GlRenderer::render(const DrawList& list) {
    if (!m_ready) {
        return;
    }
    // Counted before anything is drawn, as textOf stamps each text with this number.
    ++m_frame;
    if (m_target == RenderTarget::Offscreen) {
        ensureTarget(list.size);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_size = list.size;
    }
    // glClear obeys the scissor and the write masks, so these are opened first; a mask left closed
    // would keep part of the last frame.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, list.size.x, list.size.y);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(list.look.sky.r, list.look.sky.g, list.look.sky.b, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The world is left-handed and its view flips Z, so faces are drawn from both sides.
    glDisable(GL_CULL_FACE);
    bool first = true;
    for (const CameraPass& pass : list.passes) {
        drawPass(list, pass, first);
        first = false;
    }
    drawScreen(list);

    // Pictures of texts not drawn in the last frames go; a changing text makes a new one each frame.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // In frame 10 a text last used in frame 9 stays and one from frame 8 goes.
        if (it->second.lastUsed < m_frame - 1) {
            glDeleteTextures(1, &it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
    // Both caches are keyed by the picture's address, and a freed address may be given to another
    // picture, so entries whose picture is gone are removed each frame.
    for (auto* cache : {&m_textures, &m_surfaceTextures}) {
        for (auto it = cache->begin(); it != cache->end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }

    if (m_target == RenderTarget::Offscreen) {
        // Copies the offscreen picture to the default framebuffer as well. The blit obeys the
        // scissor test, which drawScreen has turned off.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, list.size.x, list.size.y, 0, 0, list.size.x, list.size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    }
}

// Draws one camera's view. Solid shapes come first because they fill the depth buffer that the
// later steps are tested against; those steps write no depth themselves.
void GlRenderer::drawPass(const DrawList& list, const CameraPass& pass, bool first) {
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    if (!first) {
        // A later camera draws over the earlier ones, with a depth and stencil of its own.
        glEnable(GL_SCISSOR_TEST);
        // The viewport does not limit glClear, only the scissor does; without it the whole depth
        // buffer would be wiped, not just this camera's part.
        glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    const WorldLook& look = list.look;
    glm::mat4 viewProjection = pass.projection * pass.view;
    // The mesh program comes last so that it is the one in use when drawMeshes first asks for the
    // current program.
    for (Program* program : {m_surfaceProgram.get(), m_meshProgram.get()}) {
        Program& p = *program;
        glUseProgram(p.id);
        glUniformMatrix4fv(p["u_viewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform2f(p["u_viewport"], static_cast<float>(pass.viewport.z),
                    static_cast<float>(pass.viewport.w));
        glUniform1f(p["u_outlinePixels"], 0.0f);
        glUniform1i(p["u_lit"], 1);
        glUniform1i(p["u_textured"], program == m_surfaceProgram.get() ? 1 : 0);
        // Normalising a zero vector would give NaN, so a look without a direction is lit from
        // straight above.
        glm::vec3 direction = glm::length(look.lightDirection) > 0.0f ? glm::normalize(look.lightDirection)
                                                                      : glm::vec3(0, -1, 0);
        glUniform3fv(p["u_lightDirection"], 1, glm::value_ptr(direction));
        setColor3(p["u_lightColor"], look.lightColor, look.lightIntensity);
        setColor3(p["u_ambient"], look.ambient);
        glUniform3fv(p["u_eye"], 1, glm::value_ptr(pass.eye));
        glUniform1i(p["u_fog"], look.fog ? 1 : 0);
        setColor3(p["u_fogColor"], look.fogColor);
        glUniform1f(p["u_fogDensity"], look.fogDensity);
        glUniform1i(p["u_night"], look.night ? 1 : 0);
        glUniform1i(p["u_picture"], 0);
    }

    glEnable(GL_DEPTH_TEST);
    // Less or equal, not less: drawOutlines draws the same shapes again at the same depth, and
    // they must pass.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    std::vector<const MeshInstance*> opaque;
    std::vector<const MeshInstance*> clear;
    std::vector<const MeshInstance*> outlined;
    // Shapes wholly outside the view are left out before any of their vertices is worked on.
    const std::array<glm::vec4, 6> planes = frustumPlanes(viewProjection);
    for (const MeshInstance& m : pass.meshes) {
        if (!inFrustum(m, planes)) {
            continue;
        }
        (m.color.a < 0.999f ? clear : opaque).push_back(&m);
        if (m.outlined && m.outlineColor.a > 0.0f) {
            outlined.push_back(&m);
        }
    }
    // Nearest first, so hidden surfaces fail the depth test before their pixels are shaded.
    std::sort(opaque.begin(), opaque.end(), [&](const MeshInstance* a, const MeshInstance* b) {
        return glm::distance(glm::vec3(a->model[3]), pass.eye) <
               glm::distance(glm::vec3(b->model[3]), pass.eye);
    });
    // drawMeshes groups by mesh and material, so nearest first holds within each group, not across
    // groups.
    drawMeshes(opaque, false);
    drawPatches(pass);
    if (!clear.empty()) {
        // See-through surfaces after the solid ones, the farthest first, without hiding one another.
        std::sort(clear.begin(), clear.end(), [&](const MeshInstance* a, const MeshInstance* b) {
            return glm::distance(glm::vec3(a->model[3]), pass.eye) >
                   glm::distance(glm::vec3(b->model[3]), pass.eye);
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // One call per shape, because drawMeshes would otherwise regroup them and lose the
        // far-to-near order.
        for (const MeshInstance* m : clear) {
            drawMeshes({m}, false);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // glUniform writes to the program in use, and the next two steps set uniforms of the mesh
    // program.
    glUseProgram(m_meshProgram->id);
    drawSilhouettes(pass, planes);
    drawOutlines(outlined);
    drawUnlit(pass);
}

// With outlineColors the outline colour replaces the shape's own and pictures are dropped; with
// flat only the pictures are dropped. Plain shapes use whatever program is current, textured ones
// the surface program, and the current one is put back at the end. Depth, blend and stencil
// settings are left to the caller.
void GlRenderer::drawMeshes(const std::vector<const MeshInstance*>& instances, bool outlineColors,
                            bool flat) {
    // Shapes in plain colour go by shape; shapes with a material's pictures by shape and material.
    std::map<std::pair<std::size_t, const SurfaceLook*>, std::vector<Instance>> batches;
    for (const MeshInstance* m : instances) {
        Instance in{};
        std::memcpy(in.model, glm::value_ptr(m->model), sizeof in.model);
        const Color& c = outlineColors ? m->outlineColor : m->color;
        in.color[0] = c.r;
        in.color[1] = c.g;
        in.color[2] = c.b;
        in.color[3] = c.a;
        const SurfaceLook* surface = outlineColors || flat ? nullptr : m->surface;
        if (surface != nullptr) {
            in.surface[0] = surface->tile.x;
            in.surface[1] = surface->tile.y;
            // Two yes or no values packed in one number: 3 means both, and the shader takes them
            // apart with mod 2 and a test for 2 or more.
            in.surface[2] = (surface->acrossOnce ? 1.0f : 0.0f) + (surface->windows ? 2.0f : 0.0f);
            in.surface[3] = m->seed;
        }
        auto mesh = static_cast<std::size_t>(m->shape);
        // A plane a few units across is one square: fog hardly changes over it.
        if (m->shape == engine::scene::PrimitiveShape::Plane &&
            glm::length(glm::vec3(m->model[0])) * 10.0f < kPlainPlaneSize &&
            glm::length(glm::vec3(m->model[2])) * 10.0f < kPlainPlaneSize) {
            // Both sides are under 20 units, that is a scale below 2 on X and on Z. The choice
            // rests on the matrix alone, so redrawing the shape for its outline uses the same mesh
            // and matches its depth.
            mesh = kPlainPlane;
        }
        batches[{mesh, surface}].push_back(in);
    }
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    for (const auto& [key, batch] : batches) {
        const auto& [mesh, surface] = key;
        const MeshBuffers& buffers = m_meshes[mesh];
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // Each batch overwrites the shared instance buffer, so it has to be drawn before the next
        // one is loaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(buffers.vao);
        const auto count = static_cast<GLsizei>(batch.size());
        if (surface == nullptr) {
            glUseProgram(static_cast<GLuint>(current));
            glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, count);
            continue;
        }
        Program& p = *m_surfaceProgram;
        glUseProgram(p.id);
        glUniform3fv(p["u_extent"], 1, glm::value_ptr(shapeExtent(mesh)));
        const std::pair<const std::shared_ptr<const engine::content::Texture>*, std::pair<GLsizei, GLsizei>>
            parts[] = {{&surface->side, {0, buffers.topStart}},
                       {&surface->top, {buffers.topStart, buffers.indexCount - buffers.topStart}}};
        for (const auto& [picture, range] : parts) {
            // A mesh with no walls has topStart 0 and one with no tops has it at indexCount; the
            // empty range is skipped.
            if (range.second <= 0) {
                continue;
            }
            glBindTexture(GL_TEXTURE_2D, surfaceOf(*picture));
            glDrawElementsInstanced(
                GL_TRIANGLES, range.second, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t)),
                count);
        }
    }
    glUseProgram(static_cast<GLuint>(current));
    glBindVertexArray(0);
}

// Uploads a material's picture at its first use and returns the cached name after that. The
// picture must not be null, as its pixels are read on a miss. The cache owns the GL texture;
// callers only bind it.
unsigned GlRenderer::surfaceOf(const std::shared_ptr<const engine::content::Texture>& texture) {
    auto it = m_surfaceTextures.find(texture.get());
    if (it == m_surfaceTextures.end()) {
        it = m_surfaceTextures.emplace(texture.get(), CachedTexture{texture, uploadSurface(*texture)}).first;
    }
    return it->second.texture;
}

void GlRenderer::drawPatches(const CameraPass& pass) {
    if (pass.patches.empty()) {
        return;
    }
    // Lying flat just above the ground, soft towards the rim; shade first, then light added over it.
    std::vector<UnlitVertex> shade;
    std::vector<UnlitVertex> light;
    for (const GroundPatch& g : pass.patches) {
        // Lifted by 0.03 and, with the polygon offset below, pulled towards the viewer, so that
        // the patch does not flicker against ground at the same height.
        glm::vec3 c = g.centre + glm::vec3(0.0f, 0.03f, 0.0f);
        glm::vec3 x(g.halfSize.x, 0.0f, 0.0f);
        glm::vec3 z(0.0f, 0.0f, g.halfSize.y);
        UnlitVertex v0{c - x - z, g.color, {0, 0}};
        UnlitVertex v1{c - x + z, g.color, {0, 1}};
        UnlitVertex v2{c + x + z, g.color, {1, 1}};
        UnlitVertex v3{c + x - z, g.color, {1, 0}};
        (g.light ? light : shade).insert((g.light ? light : shade).end(), {v0, v1, v2, v0, v2, v3});
    }
    Program& p = *m_unlitProgram;
    glUseProgram(p.id);
    glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(p["u_viewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(p["u_round"], 1);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_dynamicBuffer);
    // Shade mixes its colour over the ground: black at alpha 0.5 halves what is there. Light adds
    // its colour times alpha and darkens nothing. Both leave the target's alpha unchanged.
    for (const auto& [vertices, additive] : {std::pair{&shade, false}, std::pair{&light, true}}) {
        if (vertices->empty()) {
            continue;
        }
        if (additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(UnlitVertex)),
                     vertices->data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices->size()));
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // drawMeshes draws plain shapes with the current program, so the mesh program has to be back
    // before the see-through shapes.
    glUseProgram(m_meshProgram->id);
}

void GlRenderer::drawSilhouettes(const CameraPass& pass, const std::array<glm::vec4, 6>& planes) {
    std::vector<const MeshInstance*> shown;
    for (const MeshInstance& m : pass.silhouettes) {
        if (inFrustum(m, planes)) {
            shown.push_back(&m);
        }
    }
    if (shown.empty()) {
        return;
    }
    // Flat, and only where the depth buffer holds something nearer: the part a wall hides.
    Program& p = *m_meshProgram;
    // Unlit also means unfogged, so a silhouette keeps its colour at any distance.
    glUniform1i(p["u_lit"], 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // See-through shapes wrote no depth, so a pane of glass in front does not bring out a
    // silhouette.
    glDepthFunc(GL_GREATER);
    drawMeshes(shown, false, true);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUniform1i(p["u_lit"], 1);
}

// All marks are made before any ring is drawn, so a ring does not run across another marked shape,
// and shapes that overlap on screen share one outer contour.
void GlRenderer::drawOutlines(const std::vector<const MeshInstance*>& outlined) {
    std::vector<const MeshInstance*> hidden;
    std::vector<const MeshInstance*> through;
    for (const MeshInstance* m : outlined) {
        (m->seeThrough ? through : hidden).push_back(m);
    }
    if (hidden.empty() && through.empty()) {
        return;
    }
    Program& p = *m_meshProgram;
    // First the shapes themselves mark the stencil: where they show, or for see-through outlines
    // wherever they lie, in front of walls or behind them. Then the shapes pushed out along their
    // normals draw in the outline colour outside the marks, a see-through ring over everything.
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilMask(0xff);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    // The mark is written only where both tests pass, so while the depth test is on, the part of a
    // shape behind a wall leaves none.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
    drawMeshes(hidden, false, true);
    glDisable(GL_DEPTH_TEST);
    drawMeshes(through, false, true);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Pixels with mark 1 are skipped, which leaves just the rim that sticks out beyond the shape.
    glStencilFunc(GL_NOTEQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUniform1i(p["u_lit"], 0);
    glUniform1f(p["u_outlinePixels"], kOutlinePixels);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    drawMeshes(hidden, true);
    glDisable(GL_DEPTH_TEST);
    drawMeshes(through, true);

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glUniform1i(p["u_lit"], 1);
    glUniform1f(p["u_outlinePixels"], 0.0f);
}

void GlRenderer::drawUnlit(const CameraPass& pass) {
    if (pass.sprites.empty() && pass.lines.empty()) {
        return;
    }
    std::vector<UnlitVertex> lines;
    for (const WorldLine& line : pass.lines) {
        // Each line must have at least as many widths and colours as points. A line of one point
        // or none makes no segment.
        std::size_t n = line.points.size();
        // Each point gets a cross-piece facing the camera, at right angles to the line there.
        std::vector<glm::vec3> sides(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The direction comes from the neighbours on both sides, at an end from the one there
            // is: of three points the middle one uses point 2 minus point 0. Segments share the
            // cross-piece at their joint, so the ribbon has no gap.
            glm::vec3 along = line.points[std::min(i + 1, n - 1)] - line.points[i == 0 ? 0 : i - 1];
            glm::vec3 toEye = pass.eye - line.points[i];
            glm::vec3 side = glm::cross(along, toEye);
            float length = glm::length(side);
            // A line that points straight at the eye has no sideways direction; a width of zero
            // then avoids a division by zero.
            sides[i] = length > 1e-6f ? side / length * (line.widths[i] * 0.5f) : glm::vec3(0.0f);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            UnlitVertex a0{line.points[i] - sides[i], line.colors[i], {0, 0}};
            UnlitVertex a1{line.points[i] + sides[i], line.colors[i], {0, 1}};
            UnlitVertex b0{line.points[i + 1] - sides[i + 1], line.colors[i + 1], {1, 0}};
            UnlitVertex b1{line.points[i + 1] + sides[i + 1], line.colors[i + 1], {1, 1}};
            lines.insert(lines.end(), {a0, a1, b1, a0, b1, b0});
        }
    }
    std::vector<UnlitVertex> sprites;
    for (const Sprite& s : pass.sprites) {
        glm::vec3 r = pass.right * (s.size * 0.5f);
        glm::vec3 u = pass.up * (s.size * 0.5f);
        UnlitVertex v0{s.position - r - u, s.color, {0, 0}};
        UnlitVertex v1{s.position - r + u, s.color, {0, 1}};
        UnlitVertex v2{s.position + r + u, s.color, {1, 1}};
        UnlitVertex v3{s.position + r - u, s.color, {1, 0}};
        sprites.insert(sprites.end(), {v0, v1, v2, v0, v2, v3});
    }
    Program& p = *m_unlitProgram;
    glUseProgram(p.id);
    glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(p["u_viewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so overlapping sprites do not cut square holes in one
    // another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_dynamicBuffer);
    for (const auto& [vertices, round] : {std::pair{&lines, 0}, std::pair{&sprites, 1}}) {
        if (vertices->empty()) {
            continue;
        }
        glUniform1i(p["u_round"], round);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(UnlitVertex)),
                     vertices->data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices->size()));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Rounds outwards to whole pixels: 10.4 to 20.2 becomes 10 to 21, 11 pixels wide. The clamp keeps
// the clip on the screen, and one wholly outside ends with size 0, so nothing is drawn; GL would
// reject a negative size.
void GlRenderer::setScissor(const std::optional<engine::ui::Rect>& clip, glm::ivec2 size) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    int x0 = std::clamp(static_cast<int>(std::floor(clip->min.x)), 0, size.x);
    int y0 = std::clamp(static_cast<int>(std::floor(clip->min.y)), 0, size.y);
    int x1 = std::clamp(static_cast<int>(std::ceil(clip->max().x)), 0, size.x);
    int y1 = std::clamp(static_cast<int>(std::ceil(clip->max().y)), 0, size.y);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Expects the screen program, m_screenVao and m_screenBuffer to be bound, as drawScreen does
// before its loop; the upload goes to whichever array buffer is bound.
void GlRenderer::drawTriangles(const std::vector<ScreenVertex>& vertices, unsigned texture) {
    if (vertices.empty()) {
        return;
    }
    glUniform1i((*m_screenProgram)["u_textured"], texture == m_white ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

unsigned GlRenderer::textureOf(const std::shared_ptr<const engine::content::Texture>& texture) {
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) {
        return m_white;
    }
    auto it = m_textures.find(texture.get());
    // An expired entry was made for a freed picture whose address this one now has; its texture is
    // deleted and replaced below, or the old picture would be shown.
    if (it != m_textures.end() && !it->second.source.expired()) {
        return it->second.texture;
    }
    if (it != m_textures.end()) {
        glDeleteTextures(1, &it->second.texture);
        m_textures.erase(it);
    }
    GLuint id = uploadTexture(texture->width(), texture->height(), texture->rgba().data());
    m_textures[texture.get()] = {texture, id};
    return id;
}

// Returns the cached picture of a text, made on first use. The pointer leads into m_texts and
// holds until render drops the entry.
const GlRenderer::CachedText* GlRenderer::textOf(const ScreenText& text) {
    std::string key = textKey(text);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TextRasterizer::Bitmap bitmap = m_text.render(text);
        CachedText cached;
        if (bitmap.width > 0 && bitmap.height > 0) {
            cached.texture = uploadTexture(bitmap.width, bitmap.height, bitmap.rgba.data());
            cached.width = bitmap.width;
            cached.height = bitmap.height;
        }
        it = m_texts.emplace(std::move(key), cached).first;
    }
    it->second.lastUsed = m_frame;
    return &it->second;
}

void GlRenderer::drawScreen(const DrawList& list) {
    glViewport(0, 0, list.size.x, list.size.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Program& p = *m_screenProgram;
    glUseProgram(p.id);
    glUniform2f(p["u_screen"], static_cast<float>(list.size.x), static_cast<float>(list.size.y));
    glUniform1i(p["u_texture"], 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_screenBuffer);
    // Items are drawn in list order with no depth test, so later ones cover earlier ones.
    for (const ScreenItem& item : list.screen) {
        if (const auto* batch = std::get_if<ScreenBatch>(&item)) {
            setScissor(batch->clip, list.size);
            drawTriangles(batch->vertices, textureOf(batch->texture));
            continue;
        }
        const auto& text = std::get<ScreenText>(item);
        const CachedText* cached = textOf(text);
        if (cached->texture == 0) {
            continue;
        }
        // The picture holds the lines aligned across the box's width; the block sits in the box by
        // the vertical share of the alignment.
        float w = static_cast<float>(cached->width);
        float h = static_cast<float>(cached->height);
        // Only a picture wider than its box is shifted: 120 wide in a box of 100 with a share of
        // 0.5 moves 10 to the left, so it sticks out equally on both sides.
        float x = text.box.min.x +
                  std::min(0.0f, text.box.width() - w) * engine::ui::horizontalShare(text.alignment);
        // A box from 100 to 200 with a picture 40 high and a share of 0.5 gives 200 - 40 - 60 *
        // 0.5 = 130, which leaves 30 above and below.
        float y = text.box.max().y - h - (text.box.height() - h) * engine::ui::verticalShare(text.alignment);
        // Whole pixels put each texel on one pixel and keep the letters sharp.
        x = std::round(x);
        y = std::round(y);
        Color white = Color::white();
        // The bitmap's first row is its top, which GL takes as texture coordinate 0, so the bottom
        // corners get 1.
        std::vector<ScreenVertex> quad{{{x, y}, {0, 1}, white},         {{x, y + h}, {0, 0}, white},
                                       {{x + w, y + h}, {1, 0}, white}, {{x, y}, {0, 1}, white},
                                       {{x + w, y + h}, {1, 0}, white}, {{x + w, y}, {1, 1}, white}};
        setScissor(text.clip, list.size);
        drawTriangles(quad, cached->texture);
    }
    // The last item may have left a clip behind, which would cut the blit at the end of render.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Returns the last offscreen frame, or an empty image when drawing to a window, when the renderer
// is not ready or before the first frame. It reads the renderer's own framebuffer, not the default
// one.
PixelImage GlRenderer::readPixels() {
    if (!m_ready || m_target == RenderTarget::Window || m_framebuffer == 0) {
        return {};
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(m_size.y) *
                                     4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; pictures start at the top.
    std::vector<std::uint8_t> flipped(pixels.size());
    std::size_t row = static_cast<std::size_t>(m_size.x) * 4;
    // With 3 rows, row 0 of the picture comes from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < m_size.y; ++y) {
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &pixels[static_cast<std::size_t>(m_size.y - 1 - y) * row], row);
    }
    return PixelImage(m_size.x, m_size.y, std::move(flipped));
}

}  // namespace hosts::desktop

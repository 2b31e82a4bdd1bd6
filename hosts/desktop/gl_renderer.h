#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/texture.h"
#include "hosts/desktop/renderer.h"
#include "hosts/desktop/text_rasterizer.h"

namespace hosts::desktop {

/// Where frames are drawn: into an offscreen framebuffer copied to the window afterwards, so the last
/// frame can be read back at any time (screenshots, tests), or straight into the window (play).
enum class RenderTarget { Offscreen, Window };

/// Draws frames with OpenGL 3.3 core (or OpenGL ES 3.0; the shaders are written for both), into an
/// offscreen framebuffer or straight into the window.
/// The world: primitives lit by the directional light with ambient light and fog, in plain colours
/// or covered by their material's pictures (lit windows at night), soft patches of shade and light on
/// the ground, see-through and
/// ordinary outlines through the stencil buffer, particles and lines as camera-facing quads. The
/// screen: triangles with or without pictures, clipped by scissor areas, and texts drawn by
/// SDL2_ttf. Needs a current GL context for its whole life.
class GlRenderer : public Renderer {
public:
    /// Outline width in pixels.
    static constexpr float kOutlinePixels = 3.0f;

    /// Builds the shaders and meshes in the current context. ready() tells whether it worked.
    explicit GlRenderer(RenderTarget target = RenderTarget::Offscreen);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ready() const { return m_ready; }
    /// Why the renderer is not ready.
    const std::string& error() const { return m_error; }
    /// "OpenGL 4.5 (Core Profile) Mesa ..." or "OpenGL ES 3.2 Mesa ...".
    const std::string& version() const { return m_version; }
    bool isEs() const { return m_es; }
    /// Whether texts can be drawn (SDL2_ttf and the fonts are there), and why not.
    bool drawsTexts() const { return m_text.ready(); }
    const std::string& textError() const { return m_text.error(); }

    std::string_view name() const override { return "opengl"; }
    void render(const DrawList& list) override;
    /// The last frame; empty when drawing straight into the window, whose picture is gone once shown.
    PixelImage readPixels() override;

private:
    struct Program;
    struct MeshBuffers;
    struct CachedText;
    struct CachedTexture;

    bool buildPrograms();
    void buildMeshes();
    void ensureTarget(glm::ivec2 size);
    void drawPass(const DrawList& list, const CameraPass& pass, bool first);
    /// Shapes in their colours and pictures; `flat` draws all of them in plain colour (outline colours
    /// with `outlineColors`) by the program in use.
    void drawMeshes(const std::vector<const MeshInstance*>& instances, bool outlineColors, bool flat = false);
    void drawPatches(const CameraPass& pass);
    unsigned surfaceOf(const std::shared_ptr<const engine::content::Texture>& texture);
    void drawSilhouettes(const CameraPass& pass, const std::array<glm::vec4, 6>& planes);
    void drawOutlines(const std::vector<const MeshInstance*>& outlined);
    void drawUnlit(const CameraPass& pass);
    void drawScreen(const DrawList& list);
    void drawTriangles(const std::vector<ScreenVertex>& vertices, unsigned texture);
    unsigned textureOf(const std::shared_ptr<const engine::content::Texture>& texture);
    const CachedText* textOf(const ScreenText& text);
    void setScissor(const std::optional<engine::ui::Rect>& clip, glm::ivec2 size);

    RenderTarget m_target;
    bool m_ready = false;
    bool m_es = false;
    std::string m_error;
    std::string m_version;
    std::unique_ptr<Program> m_meshProgram;
    std::unique_ptr<Program> m_surfaceProgram;
    std::unique_ptr<Program> m_unlitProgram;
    std::unique_ptr<Program> m_screenProgram;
    std::vector<MeshBuffers> m_meshes;
    unsigned m_instanceBuffer = 0;
    unsigned m_dynamicVao = 0;
    unsigned m_dynamicBuffer = 0;
    unsigned m_screenVao = 0;
    unsigned m_screenBuffer = 0;
    unsigned m_white = 0;
    unsigned m_framebuffer = 0;
    unsigned m_colorTexture = 0;
    unsigned m_depthStencil = 0;
    glm::ivec2 m_size{0};
    long m_frame = 0;
    TextRasterizer m_text;
    std::map<std::string, CachedText> m_texts;
    std::map<const engine::content::Texture*, CachedTexture> m_textures;
    std::map<const engine::content::Texture*, CachedTexture> m_surfaceTextures;
};

}  // namespace hosts::desktop

#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/Math.h"

namespace eng {

// 0 is "no texture": draws untextured (flat colour). A renderer never hands out an id twice, so
// an id names the same pixels for as long as it is drawn.
using TextureId = uint32_t;

struct Vertex {
    Vec2 position;  // screen pixels, origin top-left, y down
    Color color;
    Vec2 uv;        // normalised texture coordinates
};

// Clip rectangle in screen pixels (origin top-left, y down).
struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// What the engine needs to draw a frame. Implemented over SDL's renderer in platform/sdl;
// the headless backend is the same renderer on SDL's offscreen video driver.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Size of the drawable area in pixels (may differ from the window size on high-DPI screens).
    virtual Vec2i OutputSize() const = 0;
    // Loads a PNG (atlas page); returns 0 and logs when it cannot.
    virtual TextureId LoadTexture(const std::string& path) = 0;
    // Makes a texture from RGBA8 pixels (text runs, generated pictures). Owned by the renderer
    // until FreeTexture. Each pixel is the bytes R, G, B, A in memory order, straight alpha.
    virtual TextureId CreateTexture(int width, int height, const uint32_t* rgba) = 0;
    virtual void FreeTexture(TextureId id) = 0;
    virtual Vec2i TextureSize(TextureId id) const = 0;
    // Says that these texels of a texture (an opaque sprite of an atlas page) are wholly
    // opaque, so a renderer may copy them untinted by alpha without blending. Kept while the
    // texture lives; a renderer that always blends may ignore it.
    virtual void MarkOpaque(TextureId /*id*/, const ClipRect& /*texels*/) {}
    // Whether a texture's pixels are held now. A renderer may decode a file's texture (an atlas
    // page) only when it is first drawn and let its pixels go while it is not drawn; the id stays
    // valid throughout.
    virtual bool Decoded(TextureId /*id*/) const { return true; }
    // Says a texture is about to be drawn: a renderer that decodes pages on their first draw may
    // begin decoding it now, off the frame's thread. The draw that needs it waits for it (or
    // decodes it there), so what is drawn never depends on the timing. Nothing to do for a
    // renderer that holds every texture's pixels from the start.
    virtual void Prefetch(TextureId /*id*/) {}

    virtual void BeginFrame(Color clear) = 0;
    // Starts a frame that changes only `area`: the rest keeps what the last finished frame
    // showed, of the same output size; the frame's calls then draw only inside `area`. Called
    // again before EndFrame, the same frame goes on in another area. False (nothing started)
    // when the renderer cannot; the caller then draws the whole frame.
    virtual bool BeginFrameIn(Color /*clear*/, const ClipRect& /*area*/) { return false; }
    // nullptr removes the clip.
    virtual void SetClip(const ClipRect* clip) = 0;
    // Triangles of one texture; consecutive calls with the same texture are batched.
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // A nine-slice picture: its pieces as quads (four vertices each, corners as DrawBatch::Quad
    // gives them), one texture, one colour. A renderer may assemble the picture once per size
    // and copy it whole; by default the pieces are drawn one by one.
    virtual void DrawSliced(TextureId texture, std::span<const Vertex> pieces) {
        static const int quad[6] = {0, 1, 2, 0, 2, 3};
        for (size_t q = 0; q + 4 <= pieces.size(); q += 4) DrawTriangles(texture, pieces.subspan(q, 4), quad);
    }
    // Says that the draw just made left `area` (screen pixels) opaque: nothing drawn before it
    // shows there. A hint a renderer may ignore; one that keeps its last frame may leave changes
    // beneath it undrawn.
    virtual void Cover(const Rect& /*area*/) {}
    virtual void EndFrame() = 0;  // presents the frame
    // Writes what the last finished frame showed as a PNG of OutputSize().
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Off-screen pictures. A render target is a texture that can be drawn into and drawn;
    // 0 when it cannot be made (logged).
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    // Between these, drawing goes into `target` (cleared first) and OutputSize() is its size.
    // Not within BeginFrame/EndFrame.
    virtual void BeginPicture(TextureId target, Color clear) = 0;
    virtual void EndPicture() = 0;
    // Writes the target's pixels as an opaque PNG; false (logged) when it cannot.
    virtual bool SavePicture(TextureId target, const std::string& path) = 0;
};

struct TextStyle {
    std::string font;  // "display", "body" or "cjk" (see platform/sdl fonts)
    int pixelSize = 24;
    int outlinePixels = 0;  // stroke drawn around the glyphs
};

// A rendered run of text: a white (or outline-coloured) texture tinted at draw time.
struct TextImage {
    TextureId texture = 0;
    int width = 0, height = 0;
};

// Shapes and rasterises single lines of text (SDL2_ttf with HarfBuzz). Layout (wrapping,
// alignment, best fit) is the engine's; this only measures and renders lines, and caches.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual int MeasureWidth(const TextStyle& style, const std::string& utf8) = 0;
    virtual int LineHeight(const TextStyle& style) = 0;
    virtual int Ascent(const TextStyle& style) = 0;
    // White glyphs on transparent; the texture stays valid until EvictUnused drops it.
    virtual TextImage Render(const TextStyle& style, const std::string& utf8) = 0;
    // Marks a run rendered before as shown again, by its texture: what a label that did not
    // change calls each frame instead of Render. False when the run is gone (render it again).
    virtual bool Keep(TextureId texture) = 0;
    // Called once a frame: frees runs not rendered for a while.
    virtual void EvictUnused() = 0;
};

}  // namespace eng

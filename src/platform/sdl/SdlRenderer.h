#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace plat {

class SdlApp;

// eng::Renderer over SDL_Renderer: accelerated with vsync in a window, software when headless.
// Each frame is drawn into an offscreen target of the output size and then copied to the
// screen, so that the last finished frame can always be read back for a screenshot, whichever
// renderer is in use. Consecutive DrawTriangles calls with the same texture and clip are merged
// into one SDL_RenderGeometry call.
class SdlRenderer : public eng::Renderer {
  public:
    explicit SdlRenderer(SdlApp& app);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    // PNG files loaded from now on are decoded when first drawn, not when loaded: a headless
    // run draws only for its pictures, and most of its atlas pages are never drawn. A file
    // whose pixels turn out not to decode draws nothing (logged once).
    void DecodeOnFirstDraw(bool on) { decodeOnFirstDraw_ = on; }

    eng::Vec2i OutputSize() const override;
    eng::TextureId LoadTexture(const std::string& path) override;
    eng::TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    // Takes a texture from a surface of any pixel format (the surface stays the caller's).
    eng::TextureId CreateTextureFromSurface(SDL_Surface* surface);
    void FreeTexture(eng::TextureId id) override;
    eng::Vec2i TextureSize(eng::TextureId id) const override;

    void BeginFrame(eng::Color clear) override;
    // Keeps the last frame in the offscreen target and redraws `area` of it.
    bool BeginFrameIn(eng::Color clear, const eng::ClipRect& area) override;
    void SetClip(const eng::ClipRect* clip) override;
    void DrawTriangles(eng::TextureId texture, std::span<const eng::Vertex> vertices,
                       std::span<const int> indices) override;
    // Upright pieces are assembled once per drawn size into a picture of their own and copied
    // whole: one copy instead of nine, and copies are what a software renderer pays for.
    void DrawSliced(eng::TextureId texture, std::span<const eng::Vertex> pieces) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    eng::TextureId CreateRenderTarget(int width, int height) override;
    void BeginPicture(eng::TextureId target, eng::Color clear) override;
    void EndPicture() override;
    bool SavePicture(eng::TextureId target, const std::string& path) override;

  private:
    struct Texture {
        SDL_Texture* texture;
        eng::Vec2i size;
        uint32_t tint = 0xFFFFFFFF;  // the colour and alpha modulation last set, RGBA
        std::string png;             // not decoded yet: the file to decode when first drawn
    };
    // The texture's SDL texture, decoded now if it waited for its first draw; null if it cannot be.
    SDL_Texture* Pixels(Texture& t);
    struct BatchVertex {  // laid out as SDL_Vertex
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    eng::TextureId Adopt(SDL_Texture* texture);
    void Flush();
    void AppendGeometry(std::span<const eng::Vertex> vertices, std::span<const int> indices);
    bool DrawRectangles(std::span<const eng::Vertex> vertices, std::span<const int> indices);
    bool EnsureFrameTarget();
    // Reads `texture` (a render target) and writes it as an opaque PNG.
    bool WritePng(SDL_Texture* texture, eng::Vec2i size, const std::string& path, const char* what);
    // Sets a texture's modulation unless `current` says it is set already.
    static void SetTint(SDL_Texture* texture, uint32_t& current, const eng::Color& color);
    void ApplyClip();
    // A nine-slice picture piece by piece, each piece at exactly its place.
    void DrawPieces(eng::TextureId texture, std::span<const eng::Vertex> pieces);
    void DropAssembled(bool all);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the offscreen target every frame is drawn into
    eng::Vec2i frameSize_;
    bool frameFinished_ = false;  // frame_ holds a complete frame
    bool presentToScreen_ = false;
    std::unordered_map<eng::TextureId, Texture> textures_;
    eng::TextureId nextId_ = 1;
    bool decodeOnFirstDraw_ = false;

    eng::TextureId batchTexture_ = 0;
    SDL_Texture* batchSdlTexture_ = nullptr;
    std::vector<BatchVertex> batchVertices_;
    std::vector<int> batchIndices_;
    bool drawing_ = false;  // between BeginFrame and EndFrame, with the output size then
    eng::Vec2i drawingSize_;
    bool clipped_ = false;
    bool drawingPieces_ = false;  // inside DrawPieces
    eng::ClipRect clip_;
    bool partial_ = false;  // the frame redraws only area_ of the last one
    eng::ClipRect area_;

    static constexpr uint64_t kNever = ~uint64_t(0);
    struct Assembled {
        SDL_Texture* texture = nullptr;
        uint32_t tint = 0xFFFFFFFF;
        uint64_t lastUsed = kNever;
    };
    // By texture, then each piece's source and place: numbers, as a frame looks every picture up.
    std::map<std::vector<int>, Assembled> assembled_;
    uint64_t frameCount_ = 0;
};

}  // namespace plat

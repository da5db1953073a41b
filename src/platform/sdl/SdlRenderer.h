#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "platform/sdl/PageDecoder.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;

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
    // PNG files loaded from now on are decoded when first drawn, not when loaded: most atlas
    // pages wait for a screen the player may never open, and a headless run draws only for its
    // pictures. Such a page not drawn for a while lets its pixels go again. A file whose pixels
    // turn out not to decode draws nothing (logged once). A page announced by Prefetch decodes
    // on a worker thread meanwhile, and its first draw waits for it.
    void DecodeOnFirstDraw(bool on) { decodeOnFirstDraw_ = on; }

    eng::Vec2i OutputSize() const override;
    eng::TextureId LoadTexture(const std::string& path) override;
    eng::TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    // Takes a texture from a surface of any pixel format (the surface stays the caller's).
    eng::TextureId CreateTextureFromSurface(SDL_Surface* surface);
    void FreeTexture(eng::TextureId id) override;
    bool Decoded(eng::TextureId id) const override;
    // A page waiting for its first draw is decoded on a worker thread from now on.
    void Prefetch(eng::TextureId id) override;
    eng::Vec2i TextureSize(eng::TextureId id) const override;
    void MarkOpaque(eng::TextureId id, const eng::ClipRect& texels) override;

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

    // Pictures kept scaled to the size they are drawn at (see DrawScaled).
    size_t KeptScaledCopies() const;

private:
    struct Texture {
        SDL_Texture* texture;
        eng::Vec2i size;
        uint32_t tint = 0xFFFFFFFF;  // the colour and alpha modulation last set, RGBA
        std::string png;             // decoded on first draw: the file its pixels come from
        bool undecodable = false;    // its file would not decode (logged once)
        uint64_t lastDrawn = 0;      // the whole frame (fullFrames_) it was last drawn in
        std::shared_ptr<PageDecoder::Job> ahead;  // its decoding ahead of its first draw
        std::vector<eng::ClipRect> opaque{};  // texels marked wholly opaque
    };
    // Whether `src` lies wholly in texels of `t` marked opaque.
    static bool Opaque(const Texture& t, const SDL_Rect& src);
    // Copies `src` of a texture to `dst` (SDL_RenderCopy or SDL_RenderCopyF), without blending
    // when what it copies is opaque and drawn at full alpha: a plain copy of each row instead of
    // a blend of each pixel, and the same pixels.
    template <class Rect>
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const Rect* dst, bool opaque, uint32_t tint);
    // Pages decoded on first draw and not drawn for a couple of seconds of whole frames let their
    // pixels go, the longest idle first, while the decoded pages hold more than their budget: a
    // closed popup's or an old skins page's art is decoded again if shown again.
    void ReleaseIdlePages();
    // Frees a decoded page's pixels; it is decoded again from its file when next drawn.
    void ReleasePixels(eng::TextureId id);
    // Every frame's first draw of a texture goes through Pixels, which notes the texture drawn.
    void ForgetBatchTexture();
    // The texture's SDL texture, decoded now if it waited for its first draw; null if it cannot be.
    SDL_Texture* Pixels(Texture& t);
    struct BatchVertex {  // laid out as SDL_Vertex
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    eng::TextureId Adopt(SDL_Texture* texture);
    // A texture of the surface's pixels in kFramePixels; null when it cannot be made.
    SDL_Texture* TextureFrom(SDL_Surface* surface);
    SDL_Texture* TextureFrom(PagePixels& page);
    // The pixels decoded ahead as a texture; decoded here if that failed (logged once).
    SDL_Texture* TextureDecodedAhead(Texture& t);
    // Pages decoded ahead but not drawn yet become textures at the end of a frame, as if drawn
    // then: their pixels are held under the decoded pages' budget, not beside it.
    void AdoptDecodedAhead();
    // A texture of a PNG file's pixels in kFramePixels; null (SDL's error set) when the file does
    // not decode.
    SDL_Texture* TextureFromFile(const std::string& path);
    static constexpr uint32_t kFramePixels = 0x16362004;  // SDL_PIXELFORMAT_ARGB8888, the frame's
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
    // Drops the kept pictures (nine-slice and scaled) not drawn for a while, or all of them.
    void DropAssembled(bool all);
    template <class Map>
    void DropIdle(Map& pictures, bool all);
    // A transparent picture of `size` filled by `copy`, which copies texels of `from` into it
    // untinted and unblended; null when it cannot be made.
    SDL_Texture* MakePicture(Texture& from, eng::Vec2i size, const std::function<void()>& copy);
    // Draws `src` of a texture scaled to `dst` from a kept copy at that size; false (nothing
    // drawn) when the size is its own or no copy is kept for it yet.
    // The part of `box` (a kept picture's place) to keep: all of it, or for a large picture what
    // the frame being drawn shows; nothing when none shows or it is larger than the renderer's
    // textures may be.
    std::optional<SDL_Rect> Shown(const SDL_Rect& box) const;
    bool DrawScaled(eng::TextureId id, Texture& tex, const SDL_Rect& src, const SDL_FRect& dst,
                    const eng::Color& tint);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the offscreen target every frame is drawn into
    eng::Vec2i frameSize_;
    bool frameFinished_ = false;  // frame_ holds a complete frame
    bool presentToScreen_ = false;
    // A software renderer draws into the window's own pixels, which keep what they showed: a
    // frame redrawn in part goes to the screen only where it changed.
    SDL_Window* window_ = nullptr;
    bool screenKeepsFrame_ = false;
    std::vector<SDL_Rect> redrawn_;  // the areas of the frame redrawn in part
    std::unordered_map<eng::TextureId, Texture> textures_;
    eng::TextureId nextId_ = 1;
    bool decodeOnFirstDraw_ = false;
    uint64_t fullFrames_ = 0;  // whole frames finished
    // Two workers: a popup's first frame meets two or three new pages, and more at once would
    // only hold more pages' pixels at a time.
    PageDecoder decoder_{2};
    std::vector<eng::TextureId> ahead_;  // textures being decoded ahead
    size_t decodedPageBytes_ = 0;  // the pixels of the pages decoded on first draw held now

    eng::TextureId batchTexture_ = 0;
    Texture* batchTextureInfo_ = nullptr;  // batchTexture_'s entry (a map's values stay put)
    SDL_Texture* batchSdlTexture_ = nullptr;
    std::vector<BatchVertex> batchVertices_;
    std::vector<int> batchIndices_;
    bool drawing_ = false;  // between BeginFrame and EndFrame, with the output size then
    eng::Vec2i drawingSize_;
    eng::Vec2i maxPicture_;  // the largest texture the renderer makes; 0: no limit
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
        uint32_t frames = 0;  // frames running it was drawn in, up to the last
        bool opaque = false;  // every pixel wholly opaque
    };
    // A nine-slice picture by its texture and its pieces' texels and places in it.
    static constexpr size_t kMaxPieces = 9;
    struct PiecesKey {
        eng::TextureId texture = 0;
        uint32_t count = 0;
        std::array<int, kMaxPieces * 8> numbers{};  // those past count's pieces are zero
        std::array<int, 4> shown{};  // the part kept, in the picture's own pixels
        bool operator==(const PiecesKey& o) const {
            return texture == o.texture && count == o.count && shown == o.shown &&
                   std::equal(numbers.begin(), numbers.begin() + count * 8, o.numbers.begin());
        }
    };
    struct PiecesHash {
        size_t operator()(const PiecesKey& k) const;
    };
    std::unordered_map<PiecesKey, Assembled, PiecesHash> assembled_;
    // A texture's texels scaled to a size, by texture, texels and size.
    struct ScaledKey {
        eng::TextureId texture = 0;
        std::array<int, 4> src{};
        int w = 0, h = 0;
        std::array<int, 4> shown{};  // the part kept, in the scaled picture's own pixels
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const;
    };
    std::unordered_map<ScaledKey, Assembled, ScaledHash> scaled_;
    uint64_t frameCount_ = 0;
};

}  // namespace plat

#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "platform/sdl/PagePixels.h"
#include "platform/sdl/SdlApp.h"

namespace plat {

namespace {

// The pixels a texture of `size` holds decoded.
size_t PixelBytes(eng::Vec2i size) {
    return size_t(size.x) * size_t(size.y) * 4;
}

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

void PrepareSpriteTexture(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

// OpenGL drawn by the CPU (Mesa's llvmpipe, as under Xvfb or without a graphics driver): SDL's
// own software renderer draws the same pictures on one thread for a fraction of the cost.
bool DrawsGlOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software Rasterizer") != std::string::npos;
}

// Whether the machine has a graphics device OpenGL could draw with. Without one (a container,
// a bare Xvfb) Mesa would only draw on the CPU, and asking it first loads its whole driver,
// tens of megabytes resident, before the software renderer takes over anyway.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

}  // namespace

SdlRenderer::SdlRenderer(SdlApp& app) {
    static_assert(sizeof(BatchVertex) == sizeof(SDL_Vertex));
    static_assert(offsetof(BatchVertex, r) == offsetof(SDL_Vertex, color));
    static_assert(offsetof(BatchVertex, u) == offsetof(SDL_Vertex, tex_coord));
    static_assert(kFramePixels == SDL_PIXELFORMAT_ARGB8888);
    if (!app.Ok()) return;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!app.Headless() && HasGraphicsDevice())
        renderer_ = SDL_CreateRenderer(
            app.Window(), -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ && DrawsGlOnTheCpu(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    // The window's own framebuffer, not one more OpenGL texture drawn by the CPU.
    if (!renderer_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(app.Window(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        eng::Log::Write(std::string("SDL renderer could not be created: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    if (known && !app.Headless())
        eng::Log::Write(std::string("drawing with SDL's ") + info.name + " renderer");
    if (known) maxPicture_ = {info.max_texture_width, info.max_texture_height};
    // The screen itself is shown only in a window; headless frames stay in the offscreen target.
    presentToScreen_ = !app.Headless();
    window_ = app.Window();
    screenKeepsFrame_ = presentToScreen_ && known && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    if (!renderer_) return;
    DropAssembled(true);
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
}

eng::Vec2i SdlRenderer::OutputSize() const {
    // Asked for every sprite drawn; the size cannot change while a frame is drawn.
    if (drawing_) return drawingSize_;
    eng::Vec2i size;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

eng::TextureId SdlRenderer::Adopt(SDL_Texture* texture) {
    PrepareSpriteTexture(texture);
    eng::Vec2i size;
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    eng::TextureId id = nextId_++;
    textures_.emplace(id, Texture{texture, size, 0xFFFFFFFF, {}, false, 0, {}});
    return id;
}

namespace {
// The size a PNG file's header gives; nothing when the file does not open or is no PNG.
std::optional<eng::Vec2i> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint8_t h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const uint8_t kSignature[12] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    if (std::memcmp(h, kSignature, sizeof kSignature) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto be = [](const uint8_t* p) {
        return int(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    };
    const eng::Vec2i size{be(h + 16), be(h + 20)};
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return size;
}
}  // namespace

SDL_Texture* SdlRenderer::TextureFrom(PagePixels& page) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(page.bytes.data(), page.width, page.height, 32,
                                                              page.width * 4, kFramePixels);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* SdlRenderer::TextureFromFile(const std::string& path) {
    std::string error;
    if (std::optional<PagePixels> page = DecodePagePng(path, error)) return TextureFrom(*page);
    // Any other PNG goes through the general loader.
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return nullptr;
    SDL_Texture* texture = TextureFrom(surface);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* SdlRenderer::Pixels(Texture& t) {
    t.lastDrawn = fullFrames_;
    if (t.texture || t.png.empty() || t.undecodable) return t.texture;
    t.texture = t.ahead ? TextureDecodedAhead(t) : TextureFromFile(t.png);
    if (!t.texture) {
        t.undecodable = true;
        eng::Log::Once("sdl.decode." + t.png,
                       "Texture could not be loaded: " + t.png + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    PrepareSpriteTexture(t.texture);
    t.tint = 0xFFFFFFFF;
    decodedPageBytes_ += PixelBytes(t.size);
    return t.texture;
}

SDL_Texture* SdlRenderer::TextureDecodedAhead(Texture& t) {
    std::string error;
    if (std::optional<PagePixels> page = decoder_.Finish(*std::exchange(t.ahead, nullptr), error))
        return TextureFrom(*page);
    eng::Log::Once("sdl.ahead." + t.png,
                   "Page not decoded ahead: " + t.png + " (" + error + "); decoding it as it is drawn");
    return TextureFromFile(t.png);
}

void SdlRenderer::Prefetch(eng::TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    Texture& t = it->second;
    if (t.texture || t.png.empty() || t.undecodable || t.ahead) return;
    t.ahead = decoder_.Start(t.png);
    ahead_.push_back(id);
}

void SdlRenderer::AdoptDecodedAhead() {
    std::erase_if(ahead_, [this](eng::TextureId id) {
        auto it = textures_.find(id);
        if (it == textures_.end() || !it->second.ahead) return true;
        if (!decoder_.Done(*it->second.ahead)) return false;
        Pixels(it->second);
        return true;
    });
}

bool SdlRenderer::Decoded(eng::TextureId id) const {
    auto it = textures_.find(id);
    return it != textures_.end() && it->second.texture;
}

void SdlRenderer::ForgetBatchTexture() {
    batchTexture_ = 0;
    batchTextureInfo_ = nullptr;
    batchSdlTexture_ = nullptr;
}

void SdlRenderer::ReleaseIdlePages() {
    // Counted in whole frames: a partial frame may leave out what the rest of the screen shows.
    constexpr uint64_t kIdleFrames = 120;
    // Decoded pages may hold this much before idle ones go, the longest idle first: a round's
    // pages come back every few seconds and would otherwise be decoded again each time.
    constexpr size_t kDecodedBudget = size_t(32) << 20;
    ++fullFrames_;
    if (decodedPageBytes_ <= kDecodedBudget) return;  // the common case: nothing to look at
    std::vector<std::pair<uint64_t, eng::TextureId>> idle;
    for (const auto& [id, t] : textures_)
        if (t.texture && !t.png.empty() && fullFrames_ - t.lastDrawn > kIdleFrames)
            idle.push_back({t.lastDrawn, id});
    std::sort(idle.begin(), idle.end());
    for (const auto& [lastDrawn, id] : idle) {
        if (decodedPageBytes_ <= kDecodedBudget) break;
        ReleasePixels(id);
    }
}

void SdlRenderer::ReleasePixels(eng::TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !it->second.texture || it->second.png.empty()) return;
    if (batchTexture_ == id) {
        Flush();
        ForgetBatchTexture();
    }
    SDL_DestroyTexture(std::exchange(it->second.texture, nullptr));
    decodedPageBytes_ -= PixelBytes(it->second.size);
}

SDL_Texture* SdlRenderer::TextureFrom(SDL_Surface* surface) {
    // Pictures are kept in the frame's own pixel format: SDL's software blitter blends between
    // equal formats several times faster than it converts each pixel as it blends.
    if (surface->format->format == kFramePixels) return SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kFramePixels, 0);
    SDL_Texture* texture = converted ? SDL_CreateTextureFromSurface(renderer_, converted) : nullptr;
    SDL_FreeSurface(converted);
    return texture;
}

eng::TextureId SdlRenderer::LoadTexture(const std::string& path) {
    if (!renderer_) return 0;
    if (decodeOnFirstDraw_)
        if (auto size = PngSize(path)) {
            const eng::TextureId id = nextId_++;
            textures_.emplace(id, Texture{nullptr, *size, 0xFFFFFFFF, path, false, 0, {}});
            return id;
        }
    SDL_Texture* texture = TextureFromFile(path);
    if (!texture) {
        eng::Log::Write("Texture could not be loaded: " + path + " (" + SDL_GetError() + ")");
        return 0;
    }
    return Adopt(texture);
}

eng::TextureId SdlRenderer::CreateTextureFromSurface(SDL_Surface* surface) {
    if (!renderer_ || !surface) return 0;
    SDL_Texture* texture = TextureFrom(surface);
    if (!texture) {
        eng::Log::Once("sdl.texture", std::string("SDL texture could not be created: ") + SDL_GetError());
        return 0;
    }
    return Adopt(texture);
}

eng::TextureId SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    if (!renderer_ || width <= 0 || height <= 0) return 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    const eng::TextureId id = CreateTextureFromSurface(surface);
    SDL_FreeSurface(surface);
    return id;
}

void SdlRenderer::FreeTexture(eng::TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (batchTexture_ == id) {
        Flush();
        ForgetBatchTexture();
    }
    if (it->second.texture && !it->second.png.empty()) decodedPageBytes_ -= PixelBytes(it->second.size);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

eng::Vec2i SdlRenderer::TextureSize(eng::TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? eng::Vec2i{} : it->second.size;
}

void SdlRenderer::MarkOpaque(eng::TextureId id, const eng::ClipRect& texels) {
    if (auto it = textures_.find(id); it != textures_.end()) it->second.opaque.push_back(texels);
}

bool SdlRenderer::Opaque(const Texture& t, const SDL_Rect& src) {
    return std::any_of(t.opaque.begin(), t.opaque.end(), [&](const eng::ClipRect& r) {
        return src.x >= r.x && src.y >= r.y && src.x + src.w <= r.x + r.w && src.y + src.h <= r.y + r.h;
    });
}

namespace {
int RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    return SDL_RenderCopy(r, t, src, dst);
}
int RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    return SDL_RenderCopyF(r, t, src, dst);
}
}  // namespace

template <class Rect>
void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const Rect* dst, bool opaque,
                       uint32_t tint) {
    // SDL takes a texture's blend mode when a copy is queued, so it can go back at once.
    const bool plain = opaque && (tint & 0xFF) == 0xFF;
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    RenderCopy(renderer_, texture, src, dst);
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::EnsureFrameTarget() {
    eng::Vec2i size;
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    if (frame_ && size == frameSize_) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frameFinished_ = false;
    if (size.x <= 0 || size.y <= 0) return false;  // a minimised window
    frame_ = SDL_CreateTexture(renderer_, kFramePixels, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!frame_) {
        eng::Log::Once("sdl.frame", std::string("SDL frame target could not be created: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frameSize_ = size;
    return true;
}

void SdlRenderer::BeginFrame(eng::Color clear) {
    if (!renderer_) return;
    partial_ = false;
    ForgetBatchTexture();
    frameFinished_ = false;
    drawing_ = false;
    drawingSize_ = OutputSize();
    drawing_ = true;
    SDL_SetRenderTarget(renderer_, EnsureFrameTarget() ? frame_ : nullptr);
    clipped_ = false;
    ApplyClip();
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::BeginFrameIn(eng::Color clear, const eng::ClipRect& area) {
    if (drawing_ && partial_) {
        Flush();  // what the last area drew, then on to the next one of the same frame
    } else {
        if (!renderer_ || !frame_ || !frameFinished_ || OutputSize() != frameSize_) return false;
        frameFinished_ = false;
        drawingSize_ = frameSize_;
        drawing_ = true;
        SDL_SetRenderTarget(renderer_, frame_);
        partial_ = true;
        ForgetBatchTexture();
        redrawn_.clear();
    }
    area_ = area;
    redrawn_.push_back({area.x, area.y, area.w, area.h});
    clipped_ = false;
    ApplyClip();
    // A clear would reach the whole target whatever the clip: the area is filled instead.
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::SetClip(const eng::ClipRect* clip) {
    if (!renderer_) return;
    Flush();
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    ApplyClip();
}

void SdlRenderer::DrawTriangles(eng::TextureId texture, std::span<const eng::Vertex> vertices,
                                std::span<const int> indices) {
    if (!renderer_ || vertices.empty()) return;
    if (texture != batchTexture_) {
        SDL_Texture* sdlTexture = nullptr;
        Texture* info = nullptr;
        if (texture) {
            auto it = textures_.find(texture);
            if (it == textures_.end()) {
                eng::Log::Once("sdl.unknowntexture",
                               "Drawing with a texture that does not exist: " + std::to_string(texture));
                return;
            }
            info = &it->second;
            sdlTexture = Pixels(*info);
            if (!sdlTexture) return;
        }
        Flush();
        batchTexture_ = texture;
        batchTextureInfo_ = info;
        batchSdlTexture_ = sdlTexture;
    }
    // Quads in the batch's own index pattern are whole rectangles (their indices are in range
    // by that pattern); anything else is checked before it is queued: merged into a batch, a bad
    // index would silently draw another call's vertices.
    if (DrawRectangles(vertices, indices)) return;
    const int count = static_cast<int>(vertices.size());
    for (int i : indices)
        if (i < 0 || i >= count) {
            eng::Log::Once("sdl.badindex", "DrawTriangles: vertex index out of range");
            return;
        }
    AppendGeometry(vertices, indices);
}

void SdlRenderer::AppendGeometry(std::span<const eng::Vertex> vertices, std::span<const int> indices) {
    const int base = static_cast<int>(batchVertices_.size());
    for (const eng::Vertex& v : vertices)
        batchVertices_.push_back({v.position.x, v.position.y, Channel(v.color.r), Channel(v.color.g),
                                  Channel(v.color.b), Channel(v.color.a), v.uv.x, v.uv.y});
    if (indices.empty())
        for (int i = 0; i < int(vertices.size()); ++i) batchIndices_.push_back(base + i);
    else
        for (int i : indices) batchIndices_.push_back(base + i);
}

namespace {
bool Same(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

// Four corners (bottom-left, bottom-right, top-right, top-left) that make an upright,
// evenly coloured rectangle with an upright texture rectangle.
bool IsUprightRectangle(const eng::Vertex* q) {
    return Same(q[0].position.y, q[1].position.y) && Same(q[2].position.y, q[3].position.y) &&
           Same(q[0].position.x, q[3].position.x) && Same(q[1].position.x, q[2].position.x) &&
           Same(q[0].uv.x, q[3].uv.x) && Same(q[1].uv.x, q[2].uv.x) && Same(q[0].uv.y, q[1].uv.y) &&
           Same(q[2].uv.y, q[3].uv.y) && q[0].color == q[1].color && q[0].color == q[2].color &&
           q[0].color == q[3].color;
}
}  // namespace

namespace {
// How far from its own size a picture may be drawn at its own size.
constexpr float kNearOne = 0.03f;

// Where an upright quad lands (whole pixels) and which texels of a texture of `texSize` it
// shows (no size: a fill); false when nothing would show. `nearOne`: a picture near its own
// size may be drawn at it.
bool Place(const eng::Vec2i* texSize, const eng::Vertex* v, SDL_FRect& dst, SDL_Rect& src, int& flip,
           bool nearOne) {
    float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
    float y0 = std::min(v[0].position.y, v[3].position.y), y1 = std::max(v[0].position.y, v[3].position.y);
    // Whole-pixel edges: neighbouring pieces (a nine-slice panel) then share their edge
    // exactly instead of each being rounded on its own, which leaves hairline seams.
    x0 = eng::RoundWhole(x0), y0 = eng::RoundWhole(y0), x1 = eng::RoundWhole(x1), y1 = eng::RoundWhole(y1);
    if (x1 <= x0 || y1 <= y0 || v[0].color.a <= 0) return false;  // nothing would show (a faded-out veil)
    dst = {x0, y0, x1 - x0, y1 - y0};
    flip = SDL_FLIP_NONE;
    if (!texSize) return true;
    float u0 = std::min(v[0].uv.x, v[1].uv.x), u1 = std::max(v[0].uv.x, v[1].uv.x);
    float t0 = std::min(v[0].uv.y, v[3].uv.y), t1 = std::max(v[0].uv.y, v[3].uv.y);
    src = {eng::RoundToInt(u0 * texSize->x), eng::RoundToInt(t0 * texSize->y), eng::RoundToInt((u1 - u0) * texSize->x),
           eng::RoundToInt((t1 - t0) * texSize->y)};
    if (src.w <= 0 || src.h <= 0) return false;
    // A piece meant at its own size (a text run) keeps exactly that size: rounding both edges
    // could make it a pixel wider, and a scaled copy is slower and softer.
    const float fw = std::fabs(v[1].position.x - v[0].position.x),
                fh = std::fabs(v[3].position.y - v[0].position.y);
    if (std::fabs(fw - float(src.w)) < 0.5f) dst.w = float(src.w);
    if (std::fabs(fh - float(src.h)) < 0.5f) dst.h = float(src.h);
    // A picture within a few percent of its own size (world sprites land at 195 px a unit
    // against the atlas's 192) is copied at its own size, centred where it was meant: a 1:1
    // copy is several times cheaper than SDL's scaler and sharper. Pieces that must meet their
    // neighbours edge to edge (a nine-slice panel) keep their exact place.
    if (nearOne && std::fabs(fw - float(src.w)) <= kNearOne * float(src.w) &&
        std::fabs(fh - float(src.h)) <= kNearOne * float(src.h)) {
        dst = {eng::RoundWhole((x0 + x1 - float(src.w)) / 2), eng::RoundWhole((y0 + y1 - float(src.h)) / 2),
               float(src.w), float(src.h)};
    }
    if ((v[1].position.x - v[0].position.x) * (v[1].uv.x - v[0].uv.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((v[3].position.y - v[0].position.y) * (v[3].uv.y - v[0].uv.y) < 0) flip |= SDL_FLIP_VERTICAL;
    return true;
}
}  // namespace

bool SdlRenderer::DrawRectangles(std::span<const eng::Vertex> vertices, std::span<const int> indices) {
    // Upright rectangles go through SDL's copy, which blits far faster than its triangle
    // rasteriser fills; anything else (rotated, radial fills, gradients) stays geometry.
    // Only calls made purely of quads in the batch's index pattern qualify, so drawing
    // order is kept by flushing before each copy.
    size_t quads = vertices.size() / 4;
    if (quads == 0 || vertices.size() != quads * 4 || indices.size() != quads * 6) return false;
    static const int pattern[6] = {0, 1, 2, 0, 2, 3};
    for (size_t q = 0; q < quads; ++q)
        for (int k = 0; k < 6; ++k)
            if (indices[q * 6 + k] != int(q * 4) + pattern[k]) return false;
    Texture* tex = batchTextureInfo_;
    for (size_t q = 0; q < quads; ++q) {
        const eng::Vertex* v = &vertices[q * 4];
        if (!IsUprightRectangle(v)) {
            AppendGeometry(vertices.subspan(q * 4, 4), std::span<const int>(pattern, 6));
            continue;
        }
        Flush();
        const eng::Color& c = v[0].color;
        SDL_FRect dst;
        SDL_Rect src;
        int flip;
        if (!Place(tex ? &tex->size : nullptr, v, dst, src, flip, !drawingPieces_)) continue;
        if (!tex) {
            // An opaque fill (a camera's background) is a plain fill, far cheaper than a blend.
            SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
            SDL_RenderFillRectF(renderer_, &dst);
            continue;
        }
        // A sprite drawn at another size than its own, frame after frame (a phone's density
        // against the atlas's), is scaled once and then copied 1:1.
        if (flip == SDL_FLIP_NONE && !drawingPieces_ && DrawScaled(batchTexture_, *tex, src, dst, c))
            continue;
        SetTint(tex->texture, tex->tint, c);
        // The software renderer turns every "Ex" copy into a rotation through scratch surfaces,
        // so only mirrored pieces pay for it.
        if (flip == SDL_FLIP_NONE)
            Copy(tex->texture, &src, &dst, Opaque(*tex, src), tex->tint);
        else
            SDL_RenderCopyExF(renderer_, tex->texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    }
    return true;
}

void SdlRenderer::SetTint(SDL_Texture* texture, uint32_t& current, const eng::Color& c) {
    // Most pieces are untinted: setting an unchanged modulation again costs a call each.
    const uint32_t tint = uint32_t(Channel(c.r)) << 24 | uint32_t(Channel(c.g)) << 16 |
                          uint32_t(Channel(c.b)) << 8 | Channel(c.a);
    if (tint == current) return;
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
    current = tint;
}

size_t SdlRenderer::PiecesHash::operator()(const PiecesKey& k) const {
    // FNV-1a over the first and the last piece (the corners: together they give the picture's
    // place in the texture and its size) and the part shown; equality still compares every piece.
    uint64_t h = (1469598103934665603ull ^ k.texture) * 1099511628211ull;
    h = (h ^ k.count) * 1099511628211ull;
    const size_t last = k.count > 0 ? (size_t(k.count) - 1) * 8 : 0;
    for (size_t i = 0; i < 8; ++i) {
        h = (h ^ uint32_t(k.numbers[i])) * 1099511628211ull;
        h = (h ^ uint32_t(k.numbers[last + i])) * 1099511628211ull;
    }
    for (int n : k.shown) h = (h ^ uint32_t(n)) * 1099511628211ull;
    return size_t(h);
}

void SdlRenderer::DrawSliced(eng::TextureId texture, std::span<const eng::Vertex> pieces) {
    auto it = textures_.find(texture);
    const size_t count = pieces.size() / 4;
    if (count > kMaxPieces) return DrawPieces(texture, pieces);
    std::array<SDL_Rect, kMaxPieces> src;
    std::array<SDL_FRect, kMaxPieces> dst;
    bool whole =
        renderer_ && it != textures_.end() && Pixels(it->second) && count > 0 && pieces.size() == count * 4;
    SDL_Rect box{0, 0, 0, 0};
    for (size_t q = 0; whole && q < count; ++q) {
        const eng::Vertex* v = &pieces[q * 4];
        int flip;
        whole = IsUprightRectangle(v) && v->color == pieces[0].color &&
                Place(&it->second.size, v, dst[q], src[q], flip, false) && flip == SDL_FLIP_NONE;
        if (!whole) break;
        SDL_Rect r{int(dst[q].x), int(dst[q].y), int(dst[q].w), int(dst[q].h)};
        if (q == 0) box = r;
        SDL_UnionRect(&box, &r, &box);
    }
    // Pieces that are not a plain upright picture go piece by piece.
    if (!whole) return DrawPieces(texture, pieces);
    const std::optional<SDL_Rect> shown = Shown(box);
    if (!shown) return DrawPieces(texture, pieces);
    Flush();
    PiecesKey key{texture, uint32_t(count), {}, {shown->x - box.x, shown->y - box.y, shown->w, shown->h}};
    for (size_t q = 0; q < count; ++q) {
        const int n[8] = {
            src[q].x,      src[q].y,     src[q].w, src[q].h, int(dst[q].x) - box.x, int(dst[q].y) - box.y,
            int(dst[q].w), int(dst[q].h)};
        std::copy(n, n + 8, key.numbers.begin() + q * 8);
    }
    Assembled& a = assembled_[key];
    // Only a size drawn in two frames running is assembled: a panel scaled by an animation has
    // a new size every frame and is cheaper drawn piece by piece.
    const bool steady = a.lastUsed != kNever && a.lastUsed + 1 == frameCount_;
    a.lastUsed = frameCount_;
    // A frame redrawn in part draws a picture as the last frame did, so that its two parts meet:
    // one not assembled then stays in pieces.
    if (!a.texture && (!steady || partial_)) return DrawPieces(texture, pieces);
    if (!a.texture) {
        Texture& tex = it->second;
        a.texture = MakePicture(tex, {shown->w, shown->h}, [&] {
            for (size_t q = 0; q < count; ++q) {
                SDL_FRect at{dst[q].x - float(shown->x), dst[q].y - float(shown->y), dst[q].w, dst[q].h};
                SDL_RenderCopyF(renderer_, tex.texture, &src[q], &at);
            }
        });
        if (!a.texture) {
            assembled_.erase(key);
            return DrawPieces(texture, pieces);
        }
    }
    SetTint(a.texture, a.tint, pieces[0].color);
    SDL_RenderCopy(renderer_, a.texture, nullptr, &*shown);
}

std::optional<SDL_Rect> SdlRenderer::Shown(const SDL_Rect& box) const {
    // A picture of a moderate size is kept whole, wherever it stands: one sliding in past the
    // screen's edge keeps its picture. A larger one (a counter spanning the kitchen, a background
    // filling a tall screen) is kept only as far as the frame shows it.
    constexpr int kWhole = 2048;
    SDL_Rect shown = box;
    const SDL_Rect frame{0, 0, drawingSize_.x, drawingSize_.y};
    if ((box.w > kWhole || box.h > kWhole) && !SDL_IntersectRect(&box, &frame, &shown)) return std::nullopt;
    if ((maxPicture_.x > 0 && shown.w > maxPicture_.x) || (maxPicture_.y > 0 && shown.h > maxPicture_.y))
        return std::nullopt;
    return shown;
}

SDL_Texture* SdlRenderer::MakePicture(Texture& from, eng::Vec2i size, const std::function<void()>& copy) {
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, kFramePixels, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!picture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, picture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The texels are copied as they are (their alpha too) and tinted when the picture is drawn.
    SetTint(from.texture, from.tint, eng::Color{1, 1, 1, 1});
    SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_NONE);
    copy();
    SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();  // a change of target may reset the clip, depending on the backend
    return picture;
}

size_t SdlRenderer::ScaledHash::operator()(const ScaledKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t n : {k.texture, uint32_t(k.src[0]), uint32_t(k.src[1]), uint32_t(k.src[2]),
                       uint32_t(k.src[3]), uint32_t(k.w), uint32_t(k.h), uint32_t(k.shown[0]),
                       uint32_t(k.shown[1]), uint32_t(k.shown[2]), uint32_t(k.shown[3])})
        h = (h ^ n) * 1099511628211ull;
    return size_t(h);
}

bool SdlRenderer::DrawScaled(eng::TextureId id, Texture& tex, const SDL_Rect& src, const SDL_FRect& dst,
                             const eng::Color& tint) {
    const int w = int(dst.w), h = int(dst.h);
    if (w == src.w && h == src.h) return false;
    const SDL_Rect at{int(dst.x), int(dst.y), w, h};
    const std::optional<SDL_Rect> shown = Shown(at);
    if (!shown) return false;
    const ScaledKey key{
        id, {src.x, src.y, src.w, src.h}, w, h, {shown->x - at.x, shown->y - at.y, shown->w, shown->h}};
    Assembled& a = scaled_[key];
    // A size drawn in several frames running is kept: an animated scale that settles on a size
    // for a frame or two now and then stays a scaled copy. None is made in a partial frame.
    constexpr uint32_t kSteadyFrames = 8;
    if (a.lastUsed != frameCount_)
        a.frames = a.lastUsed != kNever && a.lastUsed + 1 == frameCount_ ? a.frames + 1 : 1;
    a.lastUsed = frameCount_;
    if (!a.texture && (a.frames < kSteadyFrames || partial_)) return false;
    if (!a.texture) {
        a.texture = MakePicture(tex, {shown->w, shown->h}, [&] {
            const SDL_Rect into{at.x - shown->x, at.y - shown->y, w, h};
            SDL_RenderCopy(renderer_, tex.texture, &src, &into);
        });
        if (!a.texture) {
            scaled_.erase(key);
            return false;
        }
        // Scaled within its own texels, an opaque picture stays opaque.
        a.opaque = Opaque(tex, src);
    }
    SetTint(a.texture, a.tint, tint);
    Copy(a.texture, nullptr, &*shown, a.opaque, a.tint);
    return true;
}

void SdlRenderer::DrawPieces(eng::TextureId texture, std::span<const eng::Vertex> pieces) {
    drawingPieces_ = true;
    eng::Renderer::DrawSliced(texture, pieces);
    drawingPieces_ = false;
}

void SdlRenderer::ApplyClip() {
    SDL_Rect r{clip_.x, clip_.y, std::max(0, clip_.w), std::max(0, clip_.h)};
    if (partial_) {
        const SDL_Rect area{area_.x, area_.y, std::max(0, area_.w), std::max(0, area_.h)};
        if (!clipped_)
            r = area;
        else if (!SDL_IntersectRect(&r, &area, &r))
            r = {area.x, area.y, 0, 0};
    }
    SDL_RenderSetClipRect(renderer_, clipped_ || partial_ ? &r : nullptr);
}

size_t SdlRenderer::KeptScaledCopies() const {
    return size_t(
        std::count_if(scaled_.begin(), scaled_.end(), [](const auto& p) { return p.second.texture; }));
}

void SdlRenderer::DropAssembled(bool all) {
    // Looked over now and then, not every frame: each look visits every picture kept.
    constexpr uint64_t kSweepFrames = 16;
    if (!all && frameCount_ % kSweepFrames != 0) return;
    DropIdle(assembled_, all);
    DropIdle(scaled_, all);
}

template <class Map>
void SdlRenderer::DropIdle(Map& pictures, bool all) {
    // Pictures not drawn for a few seconds go; a size seen once is forgotten after a frame.
    constexpr uint64_t kKeepFrames = 180;
    for (auto it = pictures.begin(); it != pictures.end();) {
        const uint64_t idle = frameCount_ - it->second.lastUsed;
        if (all || idle > kKeepFrames || (!it->second.texture && idle > 1)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Flush() {
    if (!batchIndices_.empty())
        SDL_RenderGeometry(renderer_, batchSdlTexture_,
                           reinterpret_cast<const SDL_Vertex*>(batchVertices_.data()),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::EndFrame() {
    if (!renderer_) return;
    drawing_ = false;
    Flush();
    ++frameCount_;
    DropAssembled(false);
    AdoptDecodedAhead();
    if (!partial_) ReleaseIdlePages();
    bool intoTarget = SDL_GetRenderTarget(renderer_) != nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    frameFinished_ = intoTarget;
    if (!presentToScreen_) return;
    if (intoTarget && partial_ && screenKeepsFrame_) {
        for (const SDL_Rect& r : redrawn_) SDL_RenderCopy(renderer_, frame_, &r, &r);
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, redrawn_.data(), int(redrawn_.size()));
        return;
    }
    if (intoTarget) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    if (!renderer_ || !frameFinished_) {
        eng::Log::Write("Screenshot skipped, no finished frame: " + path);
        return false;
    }
    return WritePng(frame_, frameSize_, path, "Screenshot");
}

bool SdlRenderer::WritePng(SDL_Texture* texture, eng::Vec2i size, const std::string& path, const char* what) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size.x) * size.y);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) {
        eng::Log::Write(std::string(what) + " could not read the picture: " + SDL_GetError());
        return false;
    }
    // The screen is opaque whatever alpha the clear colour had.
    for (uint32_t& p : pixels) reinterpret_cast<uint8_t*>(&p)[3] = 255;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    // The picture's own folder is made if missing, never a chain of folders up to it.
    std::error_code ec;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directory(parent, ec);
    bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        eng::Log::Write(std::string(what) + " could not be written: " + path + " (" + SDL_GetError() + ")");
    SDL_FreeSurface(surface);
    return saved;
}

eng::TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    if (!renderer_) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, kFramePixels, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        eng::Log::Write(std::string("SDL picture target could not be created: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    eng::TextureId id = nextId_++;
    textures_[id] = Texture{t, {width, height}, 0xFFFFFFFF, {}, false, 0, {}};
    return id;
}

void SdlRenderer::BeginPicture(eng::TextureId target, eng::Color clear) {
    auto it = textures_.find(target);
    if (!renderer_ || it == textures_.end()) return;
    drawingSize_ = it->second.size;
    drawing_ = true;
    SDL_SetRenderTarget(renderer_, it->second.texture);
    clipped_ = false;
    ApplyClip();
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndPicture() {
    if (!renderer_) return;
    Flush();
    drawing_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
}

bool SdlRenderer::SavePicture(eng::TextureId target, const std::string& path) {
    auto it = textures_.find(target);
    if (!renderer_ || it == textures_.end()) {
        eng::Log::Write("Picture not saved, no such target: " + path);
        return false;
    }
    return WritePng(it->second.texture, it->second.size, path, "Picture");
}

}  // namespace plat

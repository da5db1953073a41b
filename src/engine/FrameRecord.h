#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

// One frame's drawing as the renderer would receive it. The draw pass fills it instead of the
// screen; a frame that would draw exactly what the last one drew need not reach the screen,
// which already shows it. Everything but drawing passes straight to the target renderer.
// Texture ids name their pixels for good (a renderer never hands out an id twice), so equal
// calls mean an equal picture.
class FrameRecord : public Renderer {
  public:
    explicit FrameRecord(Renderer& target) : target_(target) {}

    Vec2i OutputSize() const override { return target_.OutputSize(); }
    TextureId LoadTexture(const std::string& path) override { return target_.LoadTexture(path); }
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override {
        return target_.CreateTexture(width, height, rgba);
    }
    void FreeTexture(TextureId id) override { target_.FreeTexture(id); }
    Vec2i TextureSize(TextureId id) const override { return target_.TextureSize(id); }
    void MarkOpaque(TextureId id, const ClipRect& texels) override { target_.MarkOpaque(id, texels); }
    bool Decoded(TextureId id) const override { return target_.Decoded(id); }
    void Prefetch(TextureId id) override { target_.Prefetch(id); }
    bool SaveScreenshot(const std::string& path) override { return target_.SaveScreenshot(path); }
    TextureId CreateRenderTarget(int width, int height) override {
        return target_.CreateRenderTarget(width, height);
    }
    void BeginPicture(TextureId target, Color clear) override { target_.BeginPicture(target, clear); }
    void EndPicture() override { target_.EndPicture(); }
    bool SavePicture(TextureId target, const std::string& path) override {
        return target_.SavePicture(target, path);
    }

    void BeginFrame(Color clear) override;
    void SetClip(const ClipRect* clip) override;
    void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void DrawSliced(TextureId texture, std::span<const Vertex> pieces) override;
    void Cover(const Rect& area) override;
    void EndFrame() override {}

    // What this frame changes on a screen that shows `shown`: nothing (the same calls with the
    // same numbers, bit for bit), only `areas` (the same calls, some of them moved or recoloured
    // inside them: one rectangle for each group of changes, so that two small things pulsing
    // far apart do not redraw all that lies between them), or the whole screen. A change that
    // lies under a cover drawn after it, in both frames, is no change: nobody sees it.
    struct Change {
        enum class Kind { None, Area, Whole } kind;
        std::vector<ClipRect> areas;
    };
    Change ChangeFrom(const FrameRecord& shown) const;
    // Makes the recorded calls on the target renderer and presents the frame. With `areas`, the
    // renderer may redraw only those rectangles and keep the rest of the frame it showed last.
    void Replay(std::span<const ClipRect> areas = {}) const;

  private:
    enum class Kind : uint8_t { Clip, NoClip, Triangles, Sliced, Cover };
    struct Call {
        Kind kind = Kind::NoClip;
        TextureId texture = 0;
        ClipRect clip;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Call& o) const {
            return kind == o.kind && texture == o.texture && clip.x == o.clip.x && clip.y == o.clip.y &&
                   clip.w == o.clip.w && clip.h == o.clip.h && firstVertex == o.firstVertex &&
                   vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount;
        }
    };
    // The pixels a Cover call surely hides, whatever the renderer's rounding and near-size copies.
    Rect Hidden(const Call& cover) const;
    void DrawCalls() const;
    Call& Add(Kind kind, TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices);

    Renderer& target_;
    TextureId lastPrefetched_ = 0;
    Vec2i size_;
    Color clear_;
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng

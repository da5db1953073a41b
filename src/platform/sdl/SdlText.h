#pragma once
#include <cstdint>
#include <vector>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace plat {

class SdlRenderer;

// eng::TextRasterizer over SDL2_ttf (shaped by HarfBuzz). Font families and their files in
// the cooked fonts folder: "display" Comfortaa Bold, "body" Noto Sans Regular, "bodybold"
// Noto Sans Bold, "cjk" a subset of Noto Sans CJK. A run that holds a CJK character its
// family lacks is set wholly in "cjk", placed so that its baseline matches the family's.
//
// Images: white glyphs on transparent, tinted by the engine. With `outlinePixels` = o > 0 the
// image is the stroke alone (glyphs grown by o, also white), 2o wider and 2o taller than the
// fill image of the same text: draw the outline at the fill's position minus (o, o), then the
// fill (the same style with outlinePixels 0) on top. In every fill image the baseline lies
// Ascent(style) pixels below the top. MeasureWidth, LineHeight and Ascent ignore the outline.
//
// Rendered runs are cached by style and text; EvictUnused (once a frame) frees runs unused for
// kKeepFrames frames (looking every kSweepFrames frames), and the least recently used ones
// beyond kMaxCachedBytes of pixels.
class SdlText : public eng::TextRasterizer {
  public:
    SdlText(SdlRenderer& renderer, std::string fontFolder);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    int MeasureWidth(const eng::TextStyle& style, const std::string& utf8) override;
    int LineHeight(const eng::TextStyle& style) override;
    int Ascent(const eng::TextStyle& style) override;
    eng::TextImage Render(const eng::TextStyle& style, const std::string& utf8) override;
    bool Keep(eng::TextureId texture) override;
    void EvictUnused() override;

    // Code points that are set in the CJK font when the run's family lacks them.
    static bool IsCjk(uint32_t codePoint);
    // Every (family, code point) measured or rendered so far in a font without that glyph;
    // each is also logged once as "[TEXT] Missing glyph U+XXXX in FILE: TEXT".
    const std::set<std::pair<std::string, uint32_t>>& MissingGlyphs() const { return missingGlyphs_; }

    static constexpr int64_t kKeepFrames = 120, kSweepFrames = 16;
    static constexpr size_t kMaxCachedBytes = 48u << 20;

  private:
    struct Run {
        int width = -1;  // measured advance width; -1 until measured
        eng::TextImage image;
        bool rendered = false;  // Render was tried (a failure is not retried every frame)
        int64_t lastUsed = 0;
    };
    TTF_Font* Font(const std::string& family, int pixelSize, int outline);
    TTF_Font* RunFont(const eng::TextStyle& style, const std::string& utf8, int outline, bool* fallback);
    void ReportMissingGlyphs(const std::string& family, TTF_Font* font, const std::string& utf8);
    Run& Touch(const eng::TextStyle& style, int outline, const std::string& utf8);
    void Drop(std::unordered_map<std::string, Run>::iterator it);

    SdlRenderer& renderer_;
    std::string fontFolder_;
    bool ttfReady_ = false;
    struct FontFileBytes {
        struct Free {
            void operator()(uint8_t* p) const;
        };
        std::unique_ptr<uint8_t, Free> data;
        size_t size = 0;
    };
    std::map<std::string, FontFileBytes> files_;  // by path; outlive every font opened from them
    std::map<std::string, TTF_Font*> fonts_;      // "family/size/outline"; null when it failed to open
    std::unordered_map<std::string, Run> runs_;
    std::unordered_map<eng::TextureId, Run*> byTexture_;  // the rendered runs of runs_
    std::set<std::pair<std::string, uint32_t>> missingGlyphs_;
    size_t cachedBytes_ = 0;
    int64_t frame_ = 0;
};

}  // namespace plat

#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "platform/sdl/SdlRenderer.h"

namespace plat {

namespace {

constexpr const char* kCjkFamily = "cjk";

const char* FontFile(const std::string& family) {
    if (family == "display") return "Comfortaa-Bold.ttf";
    if (family == "bodybold") return "NotoSans-Bold.ttf";
    if (family == kCjkFamily) return "NotoSansCJK-Subset.otf";
    return "NotoSans-Regular.ttf";
}

// Calls fn with each code point; a malformed sequence yields U+FFFD and resynchronises.
template <typename Fn>
void ForEachCodePoint(const std::string& s, Fn fn) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb >> 6) == 2;
            c = (c << 6) | (cb & 0x3F);
        }
        fn(ok ? c : 0xFFFD);
        i += ok ? len : 1;
    }
}

std::string RunKey(const eng::TextStyle& style, int outline, const std::string& utf8) {
    return style.font + '\x1f' + std::to_string(style.pixelSize) + '\x1f' + std::to_string(outline) + '\x1f' +
           utf8;
}

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 512);
}

// Moves a run set in the fallback font so that its baseline sits where the family's would:
// `dy` = family ascent - fallback ascent, positive when the run must move down.
SDL_Surface* ShiftBaseline(SDL_Surface* run, int dy) {
    if (dy == 0) return run;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, run->w, std::max(1, run->h + dy), 32, run->format->format);
    if (!out) return run;
    SDL_FillRect(out, nullptr, 0);
    SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, dy, run->w, run->h};
    SDL_BlitSurface(run, nullptr, out, &to);
    SDL_FreeSurface(run);
    return out;
}

}  // namespace

bool SdlText::IsCjk(uint32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
           (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, Hangul compatibility jamo, Han
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul jamo extended
           (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // half- and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

void SdlText::FontFileBytes::Free::operator()(uint8_t* p) const {
    SDL_free(p);
}

SdlText::SdlText(SdlRenderer& renderer, std::string fontFolder)
    : renderer_(renderer), fontFolder_(std::move(fontFolder)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) eng::Log::Write(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

SdlText::~SdlText() {
    for (auto& [key, run] : runs_)
        if (run.image.texture) renderer_.FreeTexture(run.image.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlText::Font(const std::string& family, int pixelSize, int outline) {
    if (!ttfReady_) return nullptr;
    std::string key = family + '/' + std::to_string(pixelSize) + '/' + std::to_string(outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = fontFolder_ + "/" + FontFile(family);
    // Every size opens from the one copy of the file in memory: a face per size opened from the
    // file would hold a file descriptor each, and best-fit layout asks for many sizes.
    auto& file = files_[path];
    if (!file.data) file.data.reset(static_cast<uint8_t*>(SDL_LoadFile(path.c_str(), &file.size)));
    TTF_Font* font = file.data
                         ? TTF_OpenFontRW(SDL_RWFromConstMem(file.data.get(), int(file.size)), 1, pixelSize)
                         : nullptr;
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    } else {
        eng::Log::Once("font:" + path, "Font could not be opened: " + path + " (" +
                                           (file.data ? SDL_GetError() : "the file cannot be read") + ")");
    }
    fonts_.emplace(key, font);  // a failure is remembered so that it is not retried every frame
    return font;
}

TTF_Font* SdlText::RunFont(const eng::TextStyle& style, const std::string& utf8, int outline,
                           bool* fallback) {
    const int size = ClampSize(style.pixelSize);
    TTF_Font* font = Font(style.font, size, outline);
    *fallback = false;
    if (!font) return font;
    bool needsCjk = false;
    if (style.font != kCjkFamily) {
        ForEachCodePoint(utf8, [&](uint32_t c) {
            if (!needsCjk && IsCjk(c) && !TTF_GlyphIsProvided32(font, c)) needsCjk = true;
        });
    }
    TTF_Font* cjk = needsCjk ? Font(kCjkFamily, size, outline) : nullptr;
    *fallback = cjk != nullptr;
    ReportMissingGlyphs(cjk ? kCjkFamily : style.font, cjk ? cjk : font, utf8);
    return cjk ? cjk : font;
}

// A glyph the font lacks shows as an empty box: name it once, so a table or a font that
// stops covering a language is caught by whoever reads the log or MissingGlyphs().
void SdlText::ReportMissingGlyphs(const std::string& family, TTF_Font* font, const std::string& utf8) {
    ForEachCodePoint(utf8, [&](uint32_t c) {
        if (c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200D) || c == 0xFEFF) return;
        if (TTF_GlyphIsProvided32(font, c)) return;
        if (!missingGlyphs_.insert({family, c}).second) return;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        eng::Log::Write(std::string("[TEXT] Missing glyph ") + code + " in " + FontFile(family) + ": " + utf8);
    });
}

SdlText::Run& SdlText::Touch(const eng::TextStyle& style, int outline, const std::string& utf8) {
    std::string key = RunKey(style, outline, utf8);
    Run& run = runs_.try_emplace(std::move(key)).first->second;
    run.lastUsed = frame_;
    return run;
}

bool SdlText::Keep(eng::TextureId texture) {
    auto it = byTexture_.find(texture);
    if (it == byTexture_.end()) return false;
    it->second->lastUsed = frame_;
    return true;
}

int SdlText::MeasureWidth(const eng::TextStyle& style, const std::string& utf8) {
    if (utf8.empty()) return 0;
    Run& run = Touch(style, 0, utf8);
    if (run.width < 0) {
        bool fallback;
        TTF_Font* font = RunFont(style, utf8, 0, &fallback);
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
        run.width = w;
    }
    return run.width;
}

int SdlText::LineHeight(const eng::TextStyle& style) {
    TTF_Font* font = Font(style.font, ClampSize(style.pixelSize), 0);
    return font ? TTF_FontLineSkip(font) : 0;
}

int SdlText::Ascent(const eng::TextStyle& style) {
    TTF_Font* font = Font(style.font, ClampSize(style.pixelSize), 0);
    return font ? TTF_FontAscent(font) : 0;
}

eng::TextImage SdlText::Render(const eng::TextStyle& style, const std::string& utf8) {
    if (utf8.empty()) return {};
    const int outline = std::max(0, style.outlinePixels);
    Run& run = Touch(style, outline, utf8);
    if (run.rendered) return run.image;
    run.rendered = true;
    bool fallback;
    TTF_Font* font = RunFont(style, utf8, outline, &fallback);
    if (!font) return {};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        eng::Log::Once("text:" + utf8, std::string("Text could not be rendered: ") + TTF_GetError());
        return {};
    }
    if (fallback) {
        TTF_Font* own = Font(style.font, ClampSize(style.pixelSize), 0);
        TTF_Font* cjk = Font(kCjkFamily, ClampSize(style.pixelSize), 0);
        if (own && cjk) surface = ShiftBaseline(surface, TTF_FontAscent(own) - TTF_FontAscent(cjk));
    }
    eng::TextureId texture = renderer_.CreateTextureFromSurface(surface);
    if (texture) {
        run.image = {texture, surface->w, surface->h};
        byTexture_[texture] = &run;  // a map's values stay put
        cachedBytes_ += static_cast<size_t>(surface->w) * surface->h * 4;
    }
    SDL_FreeSurface(surface);
    return texture ? run.image : eng::TextImage{};
}

void SdlText::Drop(std::unordered_map<std::string, Run>::iterator it) {
    Run& run = it->second;
    if (run.image.texture) {
        byTexture_.erase(run.image.texture);
        renderer_.FreeTexture(run.image.texture);
        cachedBytes_ -= static_cast<size_t>(run.image.width) * run.image.height * 4;
    }
    runs_.erase(it);
}

void SdlText::EvictUnused() {
    // Runs used in the frame now ending are never dropped: their textures may still be queued.
    // Looked over now and then, not every frame: each look visits every run kept.
    if (frame_ % kSweepFrames == 0 || cachedBytes_ > kMaxCachedBytes) {
        for (auto it = runs_.begin(); it != runs_.end();)
            if (frame_ - it->second.lastUsed >= kKeepFrames)
                Drop(it++);
            else
                ++it;
        if (cachedBytes_ > kMaxCachedBytes) {
            std::vector<std::pair<int64_t, std::string>> idle;  // least recently used first
            for (const auto& [key, run] : runs_)
                if (run.lastUsed < frame_) idle.emplace_back(run.lastUsed, key);
            std::sort(idle.begin(), idle.end());
            for (size_t i = 0; i < idle.size() && cachedBytes_ > kMaxCachedBytes; ++i) Drop(runs_.find(idle[i].second));
        }
    }
    ++frame_;
}

}  // namespace plat

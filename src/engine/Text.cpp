#include "engine/Text.h"

#include "engine/Fields.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/DrawBatch.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace eng {

FieldTable<Text> Text::Fields() {
    static const char* const aligns[] = {"upperLeft",  "upperCenter",  "upperRight",
                                         "middleLeft", "middleCenter", "middleRight",
                                         "lowerLeft",  "lowerCenter",  "lowerRight"};
    return {{"color", &Text::color},
            // Scene texts let the pointer through unless they say otherwise.
            {"raycastTarget", [](Text& t, const FieldReader& r) { t.raycastTarget = r.data().Bool(r.key(), false); }},
            {"text", &Text::text},
            {"font", &Text::font},
            {"size", &Text::fontSize},
            {"align", &Text::alignment, aligns},
            {"wrap", &Text::wrap},
            {"bestFit", &Text::bestFit},
            {"minSize", &Text::minSize},
            // Best fit grows up to the text's own size unless told a maximum.
            {"maxSize", [](Text& t, const FieldReader& r) { t.maxSize = r.data().Int(r.key(), t.fontSize); }},
            {"lineSpacing", &Text::lineSpacing},
            {"richText", &Text::richText},
            {"outlineColor", &Text::outlineColor},
            {"outline", &Text::outlineWidth}};
}

namespace {

struct Span {
    std::string utf8;
    float sizeScale;  // relative to the base font size (a <size=N> tag gives N / fontSize)
};

// Splits rich text into spans of one size. Unknown tags stay as written.
std::vector<Span> ParseSpans(const std::string& s, bool rich, int baseSize) {
    std::vector<Span> out;
    std::vector<float> stack{1.f};
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back({cur, stack.back()});
        cur.clear();
    };
    for (size_t i = 0; i < s.size();) {
        if (rich && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string tag = s.substr(i + 1, close - i - 1);
                if (tag.rfind("size=", 0) == 0) {
                    flush();
                    float n = std::strtof(tag.c_str() + 5, nullptr);
                    stack.push_back(baseSize > 0 && n > 0 ? n / float(baseSize) : stack.back());
                    i = close + 1;
                    continue;
                }
                if (tag == "/size") {
                    flush();
                    if (stack.size() > 1) stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        cur += s[i++];
    }
    flush();
    return out;
}

size_t Utf8Len(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

uint32_t Utf8Decode(const std::string& s, size_t i) {
    unsigned char c = s[i];
    size_t n = Utf8Len(c);
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    return cp;
}

// Characters of scripts written without spaces may break anywhere.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// A piece that line breaking keeps whole: a word with its trailing spaces, one CJK
// character, or a line break.
struct Piece {
    std::string utf8;
    size_t span;
    bool newline = false;
};

std::vector<Piece> SplitPieces(const std::vector<Span>& spans) {
    std::vector<Piece> out;
    for (size_t si = 0; si < spans.size(); ++si) {
        const std::string& s = spans[si].utf8;
        std::string cur;
        auto flush = [&] {
            if (!cur.empty()) out.push_back({cur, si});
            cur.clear();
        };
        for (size_t i = 0; i < s.size();) {
            size_t n = Utf8Len(s[i]);
            uint32_t cp = Utf8Decode(s, i);
            if (cp == '\n') {
                flush();
                out.push_back({"", si, true});
            } else if (BreaksAnywhere(cp)) {
                flush();
                out.push_back({s.substr(i, n), si});
            } else {
                bool space = cp == ' ';
                if (!space && !cur.empty() && cur.back() == ' ') flush();
                cur += s.substr(i, n);
            }
            i += n;
        }
        flush();
    }
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

namespace {
// Whether two layouts set the same texts at the same sizes, wherever they place them.
bool SameRuns(const Text::Layout& a, const Text::Layout& b) {
    return std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(), b.runs.end(),
                      [](const Text::Run& x, const Text::Run& y) {
                          return x.pixelSize == y.pixelSize && x.utf8 == y.utf8;
                      });
}
}  // namespace

Text::Layout Text::ComputeLayout(TextRasterizer& raster, float boxW, float boxH, float scale,
                                 float sizeScale) const {
    auto spans = ParseSpans(text, richText, fontSize);
    auto pieces = SplitPieces(spans);
    int outlinePx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;

    // Lays the text out at `basePx`. Widths are measured only where a decision needs them: a
    // line's width when the next word may wrap it, each run's at its line's end. A `probe` may
    // stop as soon as the text cannot fit, and then says only that.
    auto layoutAt = [&](int basePx, bool probe) {
        Layout L;
        L.pixelSize = basePx;
        struct LineRun {
            std::string utf8;
            int px;
            int width;  // -1 until measured
        };
        std::vector<std::vector<LineRun>> lines(1);
        auto styleFor = [&](int px) { return TextStyle{font, std::max(1, px), 0}; };
        auto pxOf = [&](size_t span) { return std::max(1, int(std::lround(basePx * spans[span].sizeScale))); };
        auto widthOf = [&](LineRun& r) {
            if (r.width < 0) r.width = raster.MeasureWidth(styleFor(r.px), r.utf8);
            return r.width;
        };
        auto lineHeight = [&](const std::vector<LineRun>& line) {
            int h = line.empty() ? raster.LineHeight(styleFor(basePx)) : 0;
            for (const LineRun& r : line) h = std::max(h, raster.LineHeight(styleFor(r.px)));
            return h;
        };
        // The height of the lines before the last: the last can only add to it.
        float above = 0;
        auto newLine = [&] {
            above += float(lineHeight(lines.back())) * lineSpacing;
            lines.emplace_back();
            return !probe || above + float(2 * outlinePx) <= boxH + 0.5f;
        };
        auto cannotFit = [&] {
            L.fits = false;
            return std::pair{std::move(L), std::vector<float>{}};
        };
        for (const Piece& p : pieces) {
            if (p.newline) {
                if (!newLine()) return cannotFit();
                continue;
            }
            int px = pxOf(p.span);
            auto& current = lines.back();
            if (wrap && !current.empty()) {
                float width = 0;
                for (LineRun& r : current) width += float(widthOf(r));
                if (width > 0 && width + float(raster.MeasureWidth(styleFor(px), TrimRight(p.utf8))) > boxW &&
                    !newLine())
                    return cannotFit();
            }
            auto& line = lines.back();
            if (!line.empty() && line.back().px == px) {
                line.back().utf8 += p.utf8;
                line.back().width = -1;
            } else {
                line.push_back({p.utf8, px, -1});
            }
        }
        std::vector<float> lineWidths(lines.size(), 0);
        float y = 0;
        for (size_t li = 0; li < lines.size(); ++li) {
            auto& line = lines[li];
            int maxAscent = line.empty() ? raster.Ascent(styleFor(basePx)) : 0;
            const int maxHeight = lineHeight(line);
            for (auto& r : line) maxAscent = std::max(maxAscent, raster.Ascent(styleFor(r.px)));
            // Trailing spaces of a line do not count for alignment.
            if (!line.empty()) {
                auto& last = line.back();
                std::string trimmed = TrimRight(last.utf8);
                if (trimmed.size() != last.utf8.size()) {
                    last.utf8 = trimmed;
                    last.width = -1;
                }
            }
            float x = 0;
            for (auto& r : line) {
                int ascent = raster.Ascent(styleFor(r.px));
                const int w = widthOf(r);
                if (!r.utf8.empty())
                    L.runs.push_back({r.utf8, r.px, x, y + float(maxAscent - ascent), w, int(li)});
                x += float(w);
            }
            L.width = std::max(L.width, x);
            lineWidths[li] = x;
            y += float(maxHeight) * (li + 1 < lines.size() ? lineSpacing : 1.f);
        }
        L.height = y;
        L.width += 2 * outlinePx;
        L.height += 2 * outlinePx;
        L.fits = L.height <= boxH + 0.5f && (wrap || L.width <= boxW + 0.5f) &&
                 std::all_of(lineWidths.begin(), lineWidths.end(), [&](float w) { return w <= boxW + 0.5f; });
        return std::pair{std::move(L), std::move(lineWidths)};
    };

    int basePx = std::max(1, int(std::lround(fontSize * scale * sizeScale)));
    const bool scaled = sizeScale != 1;
    // Best fit searches its own sizes; a scaled text keeps its size if that fits.
    std::optional<std::pair<Layout, std::vector<float>>> result;
    if (!bestFit) result = layoutAt(basePx, scaled);
    if (bestFit || (scaled && !result->first.fits)) {
        const float smallest = bestFit ? float(minSize) : float(std::min(minSize, fontSize));
        const float largest = bestFit ? maxSize * sizeScale : fontSize * sizeScale;
        int lo = std::max(1, int(std::lround(smallest * scale))),
            hi = std::max(lo, int(std::lround(largest * scale)));
        result.reset();  // the largest size that fits, else the smallest
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            auto attempt = layoutAt(mid, true);
            if (attempt.first.fits) {
                lo = mid;
                result = std::move(attempt);
            } else {
                hi = mid - 1;
            }
        }
        if (!result) result = layoutAt(lo, false);
    }
    Layout L = std::move(result->first);
    const auto& lineWidths = result->second;
    // Alignment inside the box; the outline adds its width on every side.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float offY = row == 0 ? 0 : row == 1 ? (boxH - L.height) / 2 : boxH - L.height;
    for (Run& run : L.runs) {
        float w = lineWidths[run.line] + 2 * outlinePx;
        float offX = col == 0 ? 0 : col == 1 ? (boxW - w) / 2 : boxW - w;
        run.x += offX + outlinePx;
        run.y += offY + outlinePx;
    }
    return L;
}

Vec2 Text::PreferredSize(float boxWidth) const {
    auto* raster = GetWorld().services().text;
    if (!raster) return {0, 0};
    Layout L = ComputeLayout(*raster, boxWidth, 1e9f, 1.f, GetWorld().TextScale());
    return {L.width, L.height};
}

void Text::Draw(DrawBatch& b, const UiDrawContext& ctx) {
    auto* raster = GetWorld().services().text;
    RectTransform* rt = GetNode().rect();
    if (!raster || !rt || text.empty()) return;
    Rect r = GetNode().RectInCanvas();
    Vec2 ls = GetNode().LossyScale();
    float w = ls.x != 0 ? r.w / std::fabs(ls.x) : r.w, h = ls.y != 0 ? r.h / std::fabs(ls.y) : r.h;
    float boxW = w * ctx.scale, boxH = h * ctx.scale;
    const float sizeScale = GetWorld().TextScale();
    // Compared in place: a key made each frame would copy the text.
    const CacheKey& o = key_;
    const bool sameText = o.text == text && o.font == font && o.fontSize == fontSize && o.minSize == minSize &&
                          o.maxSize == maxSize && o.wrap == wrap && o.bestFit == bestFit &&
                          o.richText == richText && o.lineSpacing == lineSpacing && o.scale == ctx.scale &&
                          o.outline == outlineWidth && o.sizeScale == sizeScale;
    // At its own size, a text that does not wrap, or sits on one line with room to spare,
    // sets the same runs in any box (a pulsing badge's): only where the alignment puts them moves.
    auto oneLine = [&] {
        return text.find('\n') == std::string::npos &&
               std::all_of(layout_.runs.begin(), layout_.runs.end(), [](const Run& r) { return r.line == 0; });
    };
    constexpr float kRoom = 8;  // pixels: more than measuring a line in pieces can differ by
    if (sameText && (o.boxW != boxW || o.boxH != boxH) && !bestFit && sizeScale == 1 &&
        (!wrap || (layout_.width + kRoom <= boxW && oneLine()))) {
        const int col = int(alignment) % 3, row = int(alignment) / 3;
        const float dx = col == 0 ? 0 : col == 1 ? (boxW - o.boxW) / 2 : boxW - o.boxW;
        const float dy = row == 0 ? 0 : row == 1 ? (boxH - o.boxH) / 2 : boxH - o.boxH;
        for (Run& run : layout_.runs) run.x += dx, run.y += dy;
        layout_.fits = layout_.height <= boxH + 0.5f && (wrap || layout_.width <= boxW + 0.5f);
        key_.boxW = boxW, key_.boxH = boxH;
    } else if (!sameText || o.boxW != boxW || o.boxH != boxH) {
        Layout fresh = ComputeLayout(*raster, boxW, boxH, ctx.scale, sizeScale);
        // A box that only resizes (a pulsing badge) moves the same runs: their pictures stay.
        if (o.font != font || o.scale != ctx.scale || o.outline != outlineWidth || !SameRuns(fresh, layout_))
            images_.clear();
        layout_ = std::move(fresh);
        key_ = {text,     font,        fontSize, minSize, maxSize,   wrap,         bestFit,
                richText, lineSpacing, boxW,     boxH,    ctx.scale, outlineWidth, sizeScale};
    }
    int outlinePx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * ctx.scale))) : 0;
    // The runs' pictures (outlines first) are rendered once and only kept alive while the
    // layout stands; one that is gone brings them all back.
    bool kept = !images_.empty();
    for (const TextImage& img : images_) kept = kept && img.texture && raster->Keep(img.texture);
    if (!kept) {
        images_.clear();
        if (outlinePx > 0)
            for (const Run& run : layout_.runs)
                images_.push_back(raster->Render(TextStyle{font, run.pixelSize, outlinePx}, run.utf8));
        for (const Run& run : layout_.runs)
            images_.push_back(raster->Render(TextStyle{font, run.pixelSize, 0}, run.utf8));
    }
    // Local space of the node in canvas units; pixels of the layout are divided by scale.
    float left = -rt->pivot.x * w, top = (1 - rt->pivot.y) * h;
    auto quad = [&](const TextImage& img, float px, float py, Color c) {
        float x0 = left + px / ctx.scale, y1 = top - py / ctx.scale;
        float x1 = x0 + img.width / ctx.scale, y0 = y1 - img.height / ctx.scale;
        Vec2 corners[4] = {ctx.localToScreen.Apply({x0, y0}), ctx.localToScreen.Apply({x1, y0}),
                           ctx.localToScreen.Apply({x1, y1}), ctx.localToScreen.Apply({x0, y1})};
        b.Quad(img.texture, corners, {0, 0}, {1, 1}, c);
    };
    Color fill = color.WithAlpha(color.a * ctx.alpha);
    const size_t runs = layout_.runs.size();
    if (outlinePx > 0) {
        Color oc = outlineColor.WithAlpha(outlineColor.a * ctx.alpha);
        for (size_t i = 0; i < runs; ++i) {
            const Run& run = layout_.runs[i];
            if (images_[i].texture) quad(images_[i], run.x - outlinePx, run.y - outlinePx, oc);
        }
    }
    const size_t first = outlinePx > 0 ? runs : 0;
    for (size_t i = 0; i < runs; ++i) {
        const Run& run = layout_.runs[i];
        if (images_[first + i].texture) quad(images_[first + i], run.x, run.y, fill);
    }
}

}  // namespace eng

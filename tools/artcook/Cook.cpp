/*
 * Turns folders of SVG sprites into PNG atlas pages and an index.json that tells where each sprite
 * lies. Cook runs the stages in a fixed order: find the art, read its metadata, rasterise,
 * measure, group, pack and write. The art stays in one vector whose order is settled by Collect,
 * and sizes, groups and placements are matched to it by position, so nothing may reorder it in
 * between. Work is saved twice: fresh rasters are reused from the cache folder, and the pages are
 * left alone when the index and file times show nothing has changed.
 */
#include "Cook.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Packing.h"
#include "PngDeflate.h"
#include "Process.h"
#include "SvgMeta.h"

namespace fs = std::filesystem;

namespace artcook {
namespace {

// Filled in stages: Collect sets the name and paths, ReadMeta the metadata, and ReadSizes the size
// and opacity. The size is in raster pixels, so it already includes the zoom.
struct Art {
    std::string name;  // "ui/panel"
    fs::path svg, raster;
    SvgMeta meta;
    Size size;
    bool opaque = false;  // no pixel of it lets anything behind show through
};

void Fail(const std::string& message) {
    std::fprintf(stderr, "artcook: %s\n", message.c_str());
}

// Trims newlines and spaces off the end only, so a message of several lines stays whole.
std::string FirstLines(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "no message" : text;
}

// Binary mode keeps the bytes as they are, which UpToDate needs when it compares an index with the
// text it would write.
bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Finds every SVG below the roots, sorted by name so the atlas comes out the same each time.
bool Collect(const CookOptions& options, std::vector<Art>& arts) {
    std::map<std::string, fs::path> found;
    bool ok = true;
    for (const fs::path& root : options.roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            Fail(root.string() + ": not a folder");
            ok = false;
            continue;
        }
        // The error_code forms end the walk on a failure instead of throwing, and the check after
        // the loop reports it.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
            // The name is the path below its root without the extension: ui/panel.svg gives
            // "ui/panel". The same relative path under two roots therefore collides.
            std::string name = fs::relative(it->path(), root).replace_extension().generic_string();
            // When the name is taken, emplace keeps the first entry and returns it, so the message
            // can name both files.
            auto [at, inserted] = found.emplace(name, it->path());
            if (!inserted) {
                Fail("sprite \"" + name + "\" comes from both " + at->second.string() + " and " +
                     it->path().string());
                ok = false;
            }
        }
        if (ec) {
            Fail(root.string() + ": " + ec.message());
            ok = false;
        }
    }
    for (const auto& [name, svg] : found)
        arts.push_back({name, fs::absolute(svg), fs::absolute(options.cacheDir / (name + ".png")), {}, {}});
    return ok;
}

// Goes on after a bad file so that one run reports all of them.
bool ReadMeta(std::vector<Art>& arts) {
    bool ok = true;
    for (Art& art : arts) {
        std::string text, error;
        if (!ReadText(art.svg, text)) {
            Fail(art.svg.string() + ": cannot read");
            ok = false;
        } else if (!ReadSvgMeta(text, art.meta, error)) {
            Fail(art.svg.string() + ": " + error);
            ok = false;
        }
    }
    return ok;
}

bool IsStale(const Art& art) {
    std::error_code ec;
    auto rasterTime = fs::last_write_time(art.raster, ec);
    // A missing raster sets the error and counts as stale. So do equal times, since an edit made
    // within the same clock tick as the raster would otherwise go unnoticed.
    return ec || rasterTime <= fs::last_write_time(art.svg);
}

// Rasterises each SVG whose raster is missing or not newer than it. A raster is written to a
// temporary name and renamed only on success, so a failed run is retried next time.
bool Rasterise(const std::vector<Art>& arts, int jobs) {
    // Entry i of stale, of commands and of the results below belong together, so a command is
    // added for each stale sprite and RunAll's results are read in the same order.
    std::vector<const Art*> stale;
    std::vector<std::vector<std::string>> commands;
    for (const Art& art : arts) {
        if (!IsStale(art)) continue;
        fs::create_directories(art.raster.parent_path());
        stale.push_back(&art);
        commands.push_back({"rsvg-convert", "--zoom", std::to_string(kZoom), "--format", "png", "--output",
                            art.raster.string() + ".part", art.svg.string()});
    }
    if (stale.empty()) return true;
    // Reports progress about ten times. The minimum of 1 keeps the remainder below from dividing
    // by zero when fewer than ten are stale; with 25 the step is 2, and the last one is reported
    // as well.
    size_t step = std::max<size_t>(1, stale.size() / 10);
    auto results = RunAll(commands, jobs, [&](size_t done) {
        if (done % step == 0 || done == stale.size())
            std::printf("artcook: %zu/%zu rasterised\n", done, stale.size()), std::fflush(stdout);
    });
    bool ok = true;
    for (size_t i = 0; i < stale.size(); ++i) {
        fs::path part = stale[i]->raster.string() + ".part";
        std::error_code ec;
        // The rename is tried only after a successful conversion, so a set error here means the
        // rename itself failed, and the message below chooses its text by that.
        if (results[i].exitCode == 0) fs::rename(part, stale[i]->raster, ec);
        if (results[i].exitCode != 0 || ec) {
            Fail(stale[i]->svg.string() +
                 ": rsvg-convert failed: " + (ec ? ec.message() : FirstLines(results[i].output)));
            fs::remove(part, ec);
            ok = false;
        }
    }
    return ok;
}

bool ReadSizes(std::vector<Art>& arts) {
    bool ok = true;
    for (Art& art : arts) {
        int channels;
        // Reads the picture's header only; the pixels are not decoded until WritePages.
        if (!stbi_info(art.raster.string().c_str(), &art.size.w, &art.size.h, &channels)) {
            Fail(art.raster.string() + ": cannot read the raster of " + art.svg.string());
            ok = false;
            continue;
        }
        // rsvg-convert leaves the alpha channel out of a picture with no transparent pixel.
        art.opaque = channels == 1 || channels == 3;
        const float* b = art.meta.border;
        // The border is in SVG units and the size in raster pixels, hence the zoom. Entries 0 and
        // 2 share the width, 1 and 3 the height; borders that exactly fill the picture are
        // accepted.
        if ((b[0] + b[2]) * kZoom > float(art.size.w) || (b[1] + b[3]) * kZoom > float(art.size.h)) {
            Fail(art.svg.string() + ": data-border is larger than the picture");
            ok = false;
        }
    }
    return ok;
}

bool Matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

// Each art's page group from the groups file (none: all in one group). A pattern that matches
// no sprite is an error: it is a typo or art that went away.
bool AssignGroups(const CookOptions& options, const std::vector<Art>& arts, std::vector<int>& group) {
    // -1 marks a sprite that no pattern has claimed yet.
    group.assign(arts.size(), -1);
    std::vector<std::vector<std::string>> groups;
    if (!options.groupsFile.empty()) {
        std::string text;
        const std::string file = options.groupsFile.string();
        if (!ReadText(options.groupsFile, text)) {
            Fail(file + ": cannot read");
            return false;
        }
        try {
            // Bad syntax, a missing "groups" key and a wrong type all throw from this one
            // statement, so a single message covers them.
            groups = nlohmann::json::parse(text).at("groups").get<std::vector<std::vector<std::string>>>();
        } catch (const nlohmann::json::exception&) {
            Fail(file + ": expected {\"groups\": [[\"name or prefix*\", ...], ...]}");
            return false;
        }
        for (size_t g = 0; g < groups.size(); ++g)
            for (const std::string& pattern : groups[g]) {
                bool used = false;
                for (size_t i = 0; i < arts.size(); ++i) {
                    if (!Matches(pattern, arts[i].name)) continue;
                    used = true;
                    if (group[i] < 0) group[i] = int(g);
                }
                if (!used) {
                    Fail(file + ": \"" + pattern + "\" matches no sprite");
                    return false;
                }
            }
    }
    // Unclaimed sprites share one last group: number 2 after two listed groups, or 0 when there is
    // no groups file.
    for (int& g : group)
        if (g < 0) g = int(groups.size());
    return true;
}

// The result must depend on the art and layout alone, because UpToDate compares its text byte for
// byte. The json library keeps object keys sorted, so the order of insertion does not show.
nlohmann::json MakeIndex(const std::vector<Art>& arts, const Layout& layout) {
    nlohmann::json index;
    index["pages"] = nlohmann::json::array();
    for (size_t p = 0; p < layout.pages.size(); ++p)
        index["pages"].push_back({{"file", "page_" + std::to_string(p) + ".png"},
                                  {"w", layout.pages[p].w},
                                  {"h", layout.pages[p].h}});
    auto& sprites = index["sprites"] = nlohmann::json::object();
    for (size_t i = 0; i < arts.size(); ++i) {
        const Art& a = arts[i];
        const Placement& at = layout.placements[i];
        nlohmann::json border = nlohmann::json::array();
        // Converts to raster pixels and rounds to the nearest whole one: a product of 4.5 becomes
        // 5.
        for (float b : a.meta.border) border.push_back(int(b * kZoom + 0.5f));
        sprites[a.name] = {{"page", at.page},  {"x", at.x},
                           {"y", at.y},        {"w", a.size.w},
                           {"h", a.size.h},    {"pivot", {a.meta.pivot[0], a.meta.pivot[1]}},
                           {"border", border}, {"pixelsPerUnit", kPixelsPerUnit}};
        // Written only when true, so a missing key stands for false.
        if (a.opaque) sprites[a.name]["opaque"] = true;
    }
    return index;
}

// The atlas on disk is current when its index is the one we would write and no raster, nor the
// cooker itself, is newer than it.
bool UpToDate(const CookOptions& options, const std::vector<Art>& arts, const std::string& indexText,
              size_t pageCount) {
    fs::path indexPath = options.outDir / "index.json";
    std::string existing;
    // The text differs when a sprite is added, removed, resized or moved. A sprite repainted at
    // the same size leaves it unchanged and is caught by the raster times below.
    if (!ReadText(indexPath, existing) || existing != indexText) return false;
    auto indexTime = fs::last_write_time(indexPath);
    for (size_t p = 0; p < pageCount; ++p)
        if (!fs::exists(options.outDir / ("page_" + std::to_string(p) + ".png"))) return false;
    for (const Art& art : arts)
        if (fs::last_write_time(art.raster) >= indexTime) return false;
    // A cooker built since then may write its pages otherwise.
    std::error_code ec;
    // Follows the link to the running program. Where it cannot be read, the cooker's age is left
    // out and the atlas counts as current.
    const fs::path cooker = fs::read_symlink("/proc/self/exe", ec);
    return ec || fs::last_write_time(cooker, ec) < indexTime;
}

// The page as the smaller PNG of two row filterings: none, and stb's choice per row. Flat
// vector art usually packs best unfiltered, as its long runs of one colour repeat exactly;
// gradients may pack better filtered. The two are compared at a quick level and the smaller
// packed at the best. Nullopt when it cannot be encoded.
std::optional<std::string> EncodePage(const Image& page) {
    constexpr int kQuickLevel = 6;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size));
    };
    std::string best;
    size_t bestSize = 0;
    // 0 forces no filtering and -1 leaves the choice to stb.
    for (int filter : {0, -1}) {
        std::string png;
        // This is a global of stb, so it is put back to -1 right after the call, and two pages
        // must not be encoded at the same time.
        stbi_write_force_png_filter = filter;
        const bool written =
            stbi_write_png_to_func(append, &png, page.w, page.h, 4, page.rgba.data(), page.w * 4);
        stbi_write_force_png_filter = -1;
        const std::optional<std::string> packed = written ? Redeflate(png, kQuickLevel) : std::nullopt;
        // Keeps stb's own PNG and only compares the packed sizes. On a tie the unfiltered one
        // stays, as it comes first and the test asks for strictly smaller.
        if (packed && (best.empty() || packed->size() < bestSize))
            best = std::move(png), bestSize = packed->size();
    }
    return best.empty() ? std::nullopt : Redeflate(best);
}

bool WritePages(const CookOptions& options, const std::vector<Art>& arts, const Layout& layout) {
    std::vector<Image> pages;
    // Four bytes per pixel, all zero: whatever no sprite covers stays fully transparent.
    for (const Size& s : layout.pages)
        pages.push_back({s.w, s.h, std::vector<uint8_t>(size_t(s.w) * s.h * 4, 0)});
    for (size_t i = 0; i < arts.size(); ++i) {
        int w, h, channels;
        // The final 4 asks for RGBA whatever the file holds, so opaque rasters stored without
        // alpha also fill w * h * 4 bytes.
        uint8_t* pixels = stbi_load(arts[i].raster.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Fail(arts[i].raster.string() + ": cannot read the raster of " + arts[i].svg.string());
            return false;
        }
        Image sprite{w, h, std::vector<uint8_t>(pixels, pixels + size_t(w) * h * 4)};
        stbi_image_free(pixels);
        BleedColour(sprite);
        const Placement& at = layout.placements[i];
        // The padding must be the same one PackGroups spaced the sprites by, or the extruded edges
        // would not match the gaps left for them.
        BlitExtruded(pages[size_t(at.page)], sprite, at.x, at.y, kPadding);
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        fs::path file = options.outDir / ("page_" + std::to_string(p) + ".png");
        const std::optional<std::string> packed = EncodePage(pages[p]);
        std::ofstream out(file, std::ios::binary);
        // Small writes may sit in the stream's buffer, so the flush is what brings a full disk to
        // light.
        if (!packed || !(out << *packed) || !out.flush()) {
            Fail(file.string() + ": cannot write");
            return false;
        }
    }
    // Pages left over from a bigger atlas would only confuse whoever looks at the folder.
    for (size_t p = pages.size(); fs::exists(options.outDir / ("page_" + std::to_string(p) + ".png")); ++p)
        fs::remove(options.outDir / ("page_" + std::to_string(p) + ".png"));
    return true;
}

}  // namespace

// Returns 0 when the atlas was written or was already current, and 1 after any failure, which has
// been reported by then. Each stage relies on the one before it, so the first that fails ends the
// run.
int Cook(const CookOptions& options) {
    std::vector<Art> arts;
    if (!Collect(options, arts) || !ReadMeta(arts)) return 1;
    if (!Rasterise(arts, options.jobs) || !ReadSizes(arts)) return 1;

    std::vector<Size> sizes;
    for (const Art& art : arts) sizes.push_back(art.size);
    std::vector<int> group;
    if (!AssignGroups(options, arts, group)) return 1;
    Layout layout;
    size_t tooBig = 0;
    // On failure tooBig is the position of the offending sprite in sizes, and so in arts.
    if (!PackGroups(sizes, group, kMaxPageSide, kPadding, layout, tooBig)) {
        const Art& a = arts[tooBig];
        Fail(a.svg.string() + ": " + std::to_string(a.size.w) + "x" + std::to_string(a.size.h) +
             " pixels do not fit on a " + std::to_string(kMaxPageSide) + " pixel atlas page");
        return 1;
    }
    std::string indexText = MakeIndex(arts, layout).dump() + "\n";
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    if (UpToDate(options, arts, indexText, layout.pages.size())) {
        std::printf("artcook: %zu sprites, atlas up to date\n", arts.size());
        return 0;
    }
    if (!WritePages(options, arts, layout)) return 1;
    // Written after the pages because UpToDate measures age by this file's time. If writing a page
    // fails, the old index keeps its old time, so rasters newer than it still call for a rewrite
    // on the next run.
    std::ofstream out(options.outDir / "index.json", std::ios::binary | std::ios::trunc);
    out << indexText;
    if (!out.flush()) {
        Fail((options.outDir / "index.json").string() + ": cannot write");
        return 1;
    }
    std::printf("artcook: %zu sprites on %zu page%s\n", arts.size(), layout.pages.size(),
                layout.pages.size() == 1 ? "" : "s");
    return 0;
}

}  // namespace artcook

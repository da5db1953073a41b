#pragma once
// Cooks folders of SVG art into atlas pages and an index the engine's SpriteAtlas reads.
#include <filesystem>
#include <vector>

namespace artcook {

// Raster pixels per design pixel: art is drawn for a 540×960 screen, the UI's reference is 1080×1920.
constexpr int kZoom = 2;
// World sprites: the portrait camera of size 5 shows 10 world units over 1920 raster pixels.
constexpr int kPixelsPerUnit = 192;
constexpr int kMaxPageSide = 2048;
constexpr int kPadding = 2;

struct CookOptions {
    // Sprite names are paths below their root without ".svg"; a name may come from one root only.
    std::vector<std::filesystem::path> roots;
    std::filesystem::path cacheDir;  // rasters, one PNG per SVG, redone only when the SVG is newer
    std::filesystem::path outDir;    // page_N.png and index.json
    // Optional JSON {"groups": [["ui/*", "round/coin"], ...]}: each sprite joins the first group
    // with a name or "prefix*" pattern that matches it (the rest form one last group), and groups
    // never share a page.
    std::filesystem::path groupsFile;
    int jobs = 4;                    // rasterisers run at once
};

// Returns the process exit code; reports progress on stdout and every problem on stderr,
// naming the file it concerns.
int Cook(const CookOptions& options);

}  // namespace artcook

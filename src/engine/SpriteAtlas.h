#pragma once
// Sprites cooked from SVG art into atlas pages by tools/artcook. The index (atlas/index.json):
//   { "pages":   [ { "file": "page_0.png", "w": 2048, "h": 1024 }, ... ],
//     "sprites": { "ui/panel": { "page": 0, "x": 2, "y": 2, "w": 120, "h": 120,
//                                "pivot": [0.5, 0.5], "border": [48, 48, 48, 48],
//                                "pixelsPerUnit": 192 }, ... } }
// x, y, w, h are pixels of the page with the origin at its top-left corner.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

struct Sprite {
    TextureId texture = 0;
    Rect pixels;                // where the sprite lies in its page (origin top-left, y down)
    Vec2i size;                 // in pixels
    Vec2 pivot{0.5f, 0.5f};     // fractions of the size from the bottom-left corner
    float border[4] = {};       // nine-slice insets in pixels: left, bottom, right, top
    float pixelsPerUnit = 192;  // pixels per world unit when drawn in the world
    Vec2 uvMin, uvMax;          // normalised page coordinates of the top-left and bottom-right corners
};

class SpriteAtlas {
  public:
    // Maps a page file named in the index ("page_0.png") to a loaded texture; 0 means it failed.
    using PageLoader = std::function<TextureId(const std::string& pageFile)>;

    // Builds an atlas from a parsed index. On a malformed index returns nothing and sets `error`
    // as the data reader words it: "atlas/index.json: sprites.ui/panel: w: expected an integer, found \"8\"".
    static std::optional<SpriteAtlas> ParseIndex(const nlohmann::json& index, const std::string& file,
                                                 const PageLoader& loadPage, std::string& error);

    // Reads the index and loads its pages (files beside it) through the renderer. Logs the
    // problem and returns false when the index is missing or malformed or a page will not load.
    bool Load(Renderer& renderer, const std::string& indexPath);

    // nullptr for an unknown name, logged once per name.
    const Sprite* Find(std::string_view name) const;
    // Every sprite name, sorted.
    std::vector<std::string> Names() const;
    const std::vector<TextureId>& Pages() const { return pages_; }

  private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::vector<TextureId> pages_;
};

}  // namespace eng

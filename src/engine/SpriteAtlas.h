#pragma once
// Sprites cooked from SVG art into atlas pages by tools/artcook. The index (atlas/index.json):
//   { "pages":   [ { "file": "page_0.png", "w": 2048, "h": 1024 }, ... ],
//     "sprites": { "ui/panel": { "page": 0, "x": 2, "y": 2, "w": 120, "h": 120,
//                                "pivot": [0.5, 0.5], "border": [48, 48, 48, 48],
//                                "pixelsPerUnit": 192, "opaque": [3, 3, 114, 114] }, ... } }
// x, y, w, h are pixels of the page with the origin at its top-left corner; "opaque" (optional)
// is a rectangle of the sprite's own pixels, origin top-left, that hides whatever lies beneath.
// A page is loaded the first time one of its sprites is looked up; the renderer may wait with
// decoding its pixels until it is drawn, so start-up pays only for the pages the boot scene
// shows; the cooker groups sprites that are shown together onto shared pages.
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
    TextureId texture = 0;      // its page's texture, set when the page is loaded
    int page = 0;
    Rect pixels;                // where the sprite lies in its page (origin top-left, y down)
    Vec2i size;                 // in pixels
    Vec2 pivot{0.5f, 0.5f};     // fractions of the size from the bottom-left corner
    float border[4] = {};       // nine-slice insets in pixels: left, bottom, right, top
    float pixelsPerUnit = 192;  // pixels per world unit when drawn in the world
    Rect opaque;                // wholly opaque pixels (origin top-left, y down); w = 0: none
    Vec2 uvMin, uvMax;          // normalised page coordinates of the top-left and bottom-right corners
};

class SpriteAtlas {
  public:
    // Maps a page file named in the index ("page_0.png") to a loaded texture; 0 means it failed.
    using PageLoader = std::function<TextureId(const std::string& pageFile)>;
    // Told the texels of each opaque sprite of a page just loaded.
    using OpaqueMarker = std::function<void(TextureId page, const ClipRect& texels)>;

    // Builds an atlas from a parsed index; `loadPage` is kept and called when a page is first
    // needed. On a malformed index returns nothing and sets `error` as the data reader words it:
    // "atlas/index.json: sprites.ui/panel: w: expected an integer, found \"8\"".
    static std::optional<SpriteAtlas> ParseIndex(const nlohmann::json& index, const std::string& file,
                                                 PageLoader loadPage, std::string& error);

    // Reads the index; its pages (files beside it) load through the renderer on first use. Logs
    // the problem and returns false when the index is missing or malformed or a page file is missing.
    bool Load(Renderer& renderer, const std::string& indexPath);

    // The sprite with its page loaded. nullptr for an unknown name or a page that will not load,
    // each logged once.
    const Sprite* Find(std::string_view name) const;
    // Every sprite name, sorted.
    std::vector<std::string> Names() const;
    // Page files in index order, and how many of them are loaded so far.
    const std::vector<std::string>& PageFiles() const { return pageFiles_; }
    size_t LoadedPageCount() const;

  private:
    enum class PageState { waiting, loaded, failed };
    bool EnsurePage(int page) const;

    std::string file_;
    std::vector<std::string> pageFiles_;
    PageLoader loadPage_;
    OpaqueMarker markOpaque_;
    // Pages load from the const lookup: filling in a page's texture is a cache fill that callers
    // never see, and sprite addresses stay put (a map's nodes never move).
    mutable std::map<std::string, Sprite, std::less<>> sprites_;
    mutable std::vector<PageState> pageStates_;
};

}  // namespace eng

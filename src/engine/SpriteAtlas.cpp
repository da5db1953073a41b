/*
 * Turns a cooked sprite index into a table of sprites by name and brings in their page textures on
 * demand. Load reads the index, has ParseIndex validate it, checks that the page files exist and
 * only then replaces the current atlas. After that Find looks a name up and goes through
 * EnsurePage, which loads the page on first need and writes its texture into the sprites lying on
 * it. A DataError raised on the way ends as the error text, never as an exception from ParseIndex.
 */
#include "engine/SpriteAtlas.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/DataReader.h"
#include "engine/Log.h"

namespace eng {
namespace {

using nlohmann::json;

int AtLeast(const DataNode& node, const char* key, int min) {
    int v = node.Int(key);
    if (v < min) node.Fail(key, "must be at least " + std::to_string(min));
    return v;
}

// Nine-slice insets: [left, bottom, right, top]; none means no slicing.
void ReadBorder(const DataNode& node, float* border) {
    if (!node.Has("border")) return;
    const json& v = node.Raw()["border"];
    if (!v.is_array() || v.size() != 4)
        node.Fail("border", "expected [left, bottom, right, top], found " + v.dump());
    for (size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number() || v[i].get<float>() < 0)
            node.Fail("border", "expected four numbers of at least 0, found " + v.dump());
        border[i] = v[i].get<float>();
    }
}

// The opaque rectangle [x, y, w, h] in the sprite's pixels (origin top-left); none: none.
void ReadOpaque(const DataNode& node, Sprite& s) {
    if (!node.Has("opaque")) return;
    const json& v = node.Raw()["opaque"];
    const auto whole = [&](size_t i, int most) {
        return v[i].is_number_integer() && v[i].get<int>() >= 0 && v[i].get<int>() <= most;
    };
    // The order of the tests matters: the shape is settled before elements are read, and x and y
    // are accepted before the room left for w and h is worked out from them. In a 120 by 120
    // sprite, [3, 3, 114, 114] passes because 114 is at most 120 - 3 = 117.
    if (!v.is_array() || v.size() != 4 || !whole(0, s.size.x) || !whole(1, s.size.y) ||
        !whole(2, s.size.x - v[0].get<int>()) || !whole(3, s.size.y - v[1].get<int>()))
        node.Fail("opaque", "expected [x, y, w, h] inside the sprite, found " + v.dump());
    s.opaque = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::ParseIndex(const json& index, const std::string& file,
                                                   PageLoader loadPage, std::string& error) {
    SpriteAtlas atlas;
    atlas.file_ = file;
    try {
        DataNode root(index, file, "");
        if (!index.is_object()) root.Fail("(top)", "expected an object");
        // Looking up an absent key in a const json object is undefined, hence the contains test;
        // the null put in its place then fails the array test.
        const json& pages = index.contains("pages") ? index["pages"] : json();
        if (!pages.is_array()) root.Fail("pages", "expected a list of pages");
        // Pages are read before sprites because each sprite's bounds and texture coordinates are
        // worked out from its page's size.
        std::vector<Vec2i> pageSizes;
        for (size_t p = 0; p < pages.size(); ++p) {
            DataNode page(pages[p], file, "pages[" + std::to_string(p) + "]");
            if (!pages[p].is_object()) root.Fail("pages[" + std::to_string(p) + "]", "expected an object");
            atlas.pageFiles_.push_back(page.String("file"));
            pageSizes.push_back({AtLeast(page, "w", 1), AtLeast(page, "h", 1)});
        }
        DataNode sprites = root.Child("sprites");
        for (const auto& [name, entry] : sprites.Raw().items()) {
            if (!entry.is_object()) sprites.Fail(name, "expected an object");
            DataNode node(entry, file, "sprites." + name);
            Sprite s;
            int page = node.Int("page");
            if (page < 0 || size_t(page) >= pageSizes.size()) node.Fail("page", "no such page");
            s.page = page;
            int x = AtLeast(node, "x", 0), y = AtLeast(node, "y", 0);
            s.size = {AtLeast(node, "w", 1), AtLeast(node, "h", 1)};
            Vec2i pageSize = pageSizes[size_t(page)];
            if (x + s.size.x > pageSize.x || y + s.size.y > pageSize.y)
                node.Fail("x", "the sprite lies outside its page");
            s.pixels = {float(x), float(y), float(s.size.x), float(s.size.y)};
            // Page sizes are at least 1, so the divisions hold. A sprite at x 2, 120 wide, on a
            // page 2048 wide spans u from 2/2048 to 122/2048.
            s.uvMin = {float(x) / float(pageSize.x), float(y) / float(pageSize.y)};
            s.uvMax = {float(x + s.size.x) / float(pageSize.x), float(y + s.size.y) / float(pageSize.y)};
            s.pivot = node.GetVec2("pivot", s.pivot);
            ReadBorder(node, s.border);
            ReadOpaque(node, s);
            s.pixelsPerUnit = node.Float("pixelsPerUnit", s.pixelsPerUnit);
            // The negated comparison also refuses NaN, which a test for <= 0 would let through.
            // Drawing divides by this value.
            if (!(s.pixelsPerUnit > 0)) node.Fail("pixelsPerUnit", "must be more than 0");
            atlas.sprites_.emplace(name, s);
        }
    } catch (const DataError& e) {
        error = e.what();
        return std::nullopt;
    }
    atlas.loadPage_ = std::move(loadPage);
    atlas.pageStates_.assign(atlas.pageFiles_.size(), PageState::waiting);
    return atlas;
}

// Settles a waiting page once: a failed page is neither tried nor logged again. The index must be
// in range, which ParseIndex has checked for each sprite's page.
bool SpriteAtlas::EnsurePage(int page) const {
    PageState& state = pageStates_[size_t(page)];
    if (state == PageState::waiting) {
        TextureId texture = loadPage_ ? loadPage_(pageFiles_[size_t(page)]) : 0;
        state = texture ? PageState::loaded : PageState::failed;
        if (!texture)
            Log::Write("SpriteAtlas: " + file_ + ": pages[" + std::to_string(page) + "]: file: cannot load " +
                       pageFiles_[size_t(page)]);
        // Each sprite carries its own copy of the texture id, so the whole map is walked. Opaque
        // rectangles are shifted from sprite to page pixels: a sprite at x 2 whose opaque part
        // starts at 3 is marked from 5.
        for (auto& [name, s] : sprites_) {
            if (s.page != page) continue;
            s.texture = texture;
            // The renderer may copy what lies in a sprite's opaque rectangle without blending.
            if (texture && s.opaque.w > 0 && markOpaque_)
                markOpaque_(texture, {int(s.pixels.x + s.opaque.x), int(s.pixels.y + s.opaque.y), int(s.opaque.w),
                                      int(s.opaque.h)});
        }
    }
    return state == PageState::loaded;
}

size_t SpriteAtlas::LoadedPageCount() const {
    size_t n = 0;
    for (PageState s : pageStates_) n += s == PageState::loaded;
    return n;
}

bool SpriteAtlas::Load(Renderer& renderer, const std::string& indexPath) {
    std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
    // This callback is kept in the atlas after Load returns: the folder is copied into it, but the
    // renderer is held by reference and has to outlive the atlas.
    auto loadPage = [&renderer, folder](const std::string& page) {
        return renderer.LoadTexture((folder / page).string());
    };
    std::string error;
    std::optional<SpriteAtlas> atlas;
    try {
        atlas = ParseIndex(DataNode::ReadFile(indexPath, indexPath), indexPath, loadPage, error);
    } catch (const DataError& e) {
        error = e.what();
    }
    // A missing page is an install fault worth reporting at start, not when it is first shown.
    for (size_t p = 0; atlas && p < atlas->pageFiles_.size(); ++p)
        if (!std::filesystem::exists(folder / atlas->pageFiles_[p])) {
            // The message is built before the reset because it reads the page name from the atlas.
            // The reset also ends the loop, so the first missing file is the one reported.
            error = indexPath + ": pages[" + std::to_string(p) + "]: file: cannot find " + atlas->pageFiles_[p];
            atlas.reset();
        }
    if (!atlas) {
        Log::Write("SpriteAtlas: " + error);
        return false;
    }
    // Set before any Find can load a page, since rectangles are marked only at that moment. Moving
    // the new atlas in drops the old sprites, so pointers from earlier Find calls no longer hold;
    // a failed Load leaves them as they were.
    atlas->markOpaque_ = [&renderer](TextureId page, const ClipRect& texels) {
        renderer.MarkOpaque(page, texels);
    };
    *this = std::move(*atlas);
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return EnsurePage(it->second.page) ? &it->second : nullptr;
    Log::Once("SpriteAtlas.missing." + std::string(name),
              "SpriteAtlas: no sprite \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    // The map walks its keys in order, which is what sorts the result.
    for (const auto& entry : sprites_) names.push_back(entry.first);
    return names;
}

}  // namespace eng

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

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::ParseIndex(const json& index, const std::string& file,
                                                   const PageLoader& loadPage, std::string& error) {
    SpriteAtlas atlas;
    try {
        DataNode root(index, file, "");
        if (!index.is_object()) root.Fail("(top)", "expected an object");
        const json& pages = index.contains("pages") ? index["pages"] : json();
        if (!pages.is_array()) root.Fail("pages", "expected a list of pages");
        std::vector<std::string> pageFiles;
        std::vector<Vec2i> pageSizes;
        for (size_t p = 0; p < pages.size(); ++p) {
            DataNode page(pages[p], file, "pages[" + std::to_string(p) + "]");
            if (!pages[p].is_object()) root.Fail("pages[" + std::to_string(p) + "]", "expected an object");
            pageFiles.push_back(page.String("file"));
            pageSizes.push_back({AtLeast(page, "w", 1), AtLeast(page, "h", 1)});
        }
        DataNode sprites = root.Child("sprites");
        for (const auto& [name, entry] : sprites.Raw().items()) {
            if (!entry.is_object()) sprites.Fail(name, "expected an object");
            DataNode node(entry, file, "sprites." + name);
            Sprite s;
            int page = node.Int("page");
            if (page < 0 || size_t(page) >= pageSizes.size()) node.Fail("page", "no such page");
            s.texture = TextureId(page);  // the page's index until the pages are loaded
            int x = AtLeast(node, "x", 0), y = AtLeast(node, "y", 0);
            s.size = {AtLeast(node, "w", 1), AtLeast(node, "h", 1)};
            Vec2i pageSize = pageSizes[size_t(page)];
            if (x + s.size.x > pageSize.x || y + s.size.y > pageSize.y)
                node.Fail("x", "the sprite lies outside its page");
            s.pixels = {float(x), float(y), float(s.size.x), float(s.size.y)};
            s.uvMin = {float(x) / float(pageSize.x), float(y) / float(pageSize.y)};
            s.uvMax = {float(x + s.size.x) / float(pageSize.x), float(y + s.size.y) / float(pageSize.y)};
            s.pivot = node.GetVec2("pivot", s.pivot);
            ReadBorder(node, s.border);
            s.pixelsPerUnit = node.Float("pixelsPerUnit", s.pixelsPerUnit);
            if (!(s.pixelsPerUnit > 0)) node.Fail("pixelsPerUnit", "must be more than 0");
            atlas.sprites_.emplace(name, s);
        }
        // Pages are loaded only once the whole index has proved sound.
        for (size_t p = 0; p < pageFiles.size(); ++p) {
            TextureId texture = loadPage(pageFiles[p]);
            if (texture == 0)
                DataNode(pages[p], file, "pages[" + std::to_string(p) + "]")
                    .Fail("file", "cannot load " + pageFiles[p]);
            atlas.pages_.push_back(texture);
        }
        for (auto& entry : atlas.sprites_) entry.second.texture = atlas.pages_[entry.second.texture];
    } catch (const DataError& e) {
        error = e.what();
        return std::nullopt;
    }
    return atlas;
}

bool SpriteAtlas::Load(Renderer& renderer, const std::string& indexPath) {
    std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
    auto loadPage = [&](const std::string& page) { return renderer.LoadTexture((folder / page).string()); };
    std::string error;
    std::optional<SpriteAtlas> atlas;
    try {
        atlas = ParseIndex(DataNode::ReadFile(indexPath, indexPath), indexPath, loadPage, error);
    } catch (const DataError& e) {
        error = e.what();
    }
    if (!atlas) {
        Log::Write("SpriteAtlas: " + error);
        return false;
    }
    *this = std::move(*atlas);
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return &it->second;
    Log::Once("SpriteAtlas.missing." + std::string(name),
              "SpriteAtlas: no sprite \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : sprites_) names.push_back(entry.first);
    return names;
}

}  // namespace eng

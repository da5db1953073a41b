#include "engine/SpriteAtlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace eng {
namespace {

using nlohmann::json;

// A problem at one key of the index; caught in ParseIndex and turned into its error text.
struct BadKey {
    std::string key, problem;
};

const json& Member(const json& object, const char* name, const std::string& at) {
    auto it = object.find(name);
    if (it == object.end()) throw BadKey{at + "." + name, "missing"};
    return *it;
}

int Int(const json& object, const char* name, const std::string& at, int min = 0) {
    const json& v = Member(object, name, at);
    if (!v.is_number_integer()) throw BadKey{at + "." + name, "expected an integer"};
    if (v.get<int64_t>() < min) throw BadKey{at + "." + name, "must be at least " + std::to_string(min)};
    return v.get<int>();
}

// An array of `count` numbers written into `out`.
void Numbers(const json& object, const char* name, const std::string& at, float* out, size_t count) {
    const json& v = Member(object, name, at);
    if (!v.is_array() || v.size() != count)
        throw BadKey{at + "." + name, "expected " + std::to_string(count) + " numbers"};
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number())
            throw BadKey{at + "." + name, "expected " + std::to_string(count) + " numbers"};
        out[i] = v[i].get<float>();
    }
}

const json& Typed(const json& object, const char* name, const std::string& at, bool isArray) {
    const json& v = Member(object, name, at);
    if (isArray ? !v.is_array() : !v.is_object())
        throw BadKey{at + "." + name, isArray ? "expected an array" : "expected an object"};
    return v;
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::ParseIndex(const json& index, const std::string& file,
                                                   const PageLoader& loadPage, std::string& error) {
    SpriteAtlas atlas;
    std::vector<std::string> pageFiles;
    std::vector<Vec2i> pageSizes;
    try {
        if (!index.is_object()) throw BadKey{"(top)", "expected an object"};
        const json& pages = Typed(index, "pages", "", true);
        for (size_t p = 0; p < pages.size(); ++p) {
            std::string at = "pages[" + std::to_string(p) + "]";
            if (!pages[p].is_object()) throw BadKey{at, "expected an object"};
            const json& name = Member(pages[p], "file", at);
            if (!name.is_string()) throw BadKey{at + ".file", "expected a string"};
            pageFiles.push_back(name.get<std::string>());
            pageSizes.push_back({Int(pages[p], "w", at, 1), Int(pages[p], "h", at, 1)});
        }
        for (const auto& [name, entry] : Typed(index, "sprites", "", false).items()) {
            std::string at = "sprites." + name;
            if (!entry.is_object()) throw BadKey{at, "expected an object"};
            Sprite s;
            int page = Int(entry, "page", at);
            if (size_t(page) >= pageSizes.size()) throw BadKey{at + ".page", "no such page"};
            s.texture = TextureId(page);  // the page's index until the pages are loaded
            int x = Int(entry, "x", at), y = Int(entry, "y", at);
            s.size = {Int(entry, "w", at, 1), Int(entry, "h", at, 1)};
            Vec2i pageSize = pageSizes[size_t(page)];
            if (x + s.size.x > pageSize.x || y + s.size.y > pageSize.y)
                throw BadKey{at, "lies outside its page"};
            s.pixels = {float(x), float(y), float(s.size.x), float(s.size.y)};
            s.uvMin = {float(x) / float(pageSize.x), float(y) / float(pageSize.y)};
            s.uvMax = {float(x + s.size.x) / float(pageSize.x), float(y + s.size.y) / float(pageSize.y)};
            float pivot[2];
            Numbers(entry, "pivot", at, pivot, 2);
            s.pivot = {pivot[0], pivot[1]};
            Numbers(entry, "border", at, s.border, 4);
            const json& ppu = Member(entry, "pixelsPerUnit", at);
            if (!ppu.is_number() || ppu.get<float>() <= 0)
                throw BadKey{at + ".pixelsPerUnit", "expected a positive number"};
            s.pixelsPerUnit = ppu.get<float>();
            atlas.sprites_.emplace(name, s);
        }
        // Pages are loaded only once the whole index has proved sound.
        for (size_t p = 0; p < pageFiles.size(); ++p) {
            TextureId texture = loadPage(pageFiles[p]);
            if (texture == 0)
                throw BadKey{"pages[" + std::to_string(p) + "].file", "cannot load " + pageFiles[p]};
            atlas.pages_.push_back(texture);
        }
        for (auto& entry : atlas.sprites_) entry.second.texture = atlas.pages_[entry.second.texture];
    } catch (const BadKey& bad) {
        std::string key = bad.key.starts_with(".") ? bad.key.substr(1) : bad.key;
        error = file + ": " + key + ": " + bad.problem;
        return std::nullopt;
    }
    return atlas;
}

bool SpriteAtlas::Load(Renderer& renderer, const std::string& indexPath) {
    std::ifstream in(indexPath, std::ios::binary);
    if (!in) {
        Log::Write("SpriteAtlas: cannot open " + indexPath);
        return false;
    }
    json index = json::parse(in, nullptr, false);
    if (index.is_discarded()) {
        Log::Write("SpriteAtlas: " + indexPath + ": not valid JSON");
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
    std::string error;
    auto atlas = ParseIndex(
        index, indexPath,
        [&](const std::string& page) { return renderer.LoadTexture((folder / page).string()); }, error);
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

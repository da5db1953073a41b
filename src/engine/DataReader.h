#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>  // files reading values include json.hpp themselves
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Curve.h"
#include "engine/Math.h"

namespace eng {

class AssetReader;

// A data file that does not say what the game needs. The message names the file, the place
// in it (a node path or key path) and the key: "scenes/main.json: /Main/Play: Image.sprite: ...".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one reader for every data file: typed getters over a JSON object that know where they
// are, so a bad value is reported with file, place and key. Getters with a fallback accept a
// missing key; a present key of the wrong type is always an error.
class DataNode {
public:
    DataNode(const nlohmann::json& value, std::string file, std::string place);
    // Reads and parses a file; throws DataError naming the file on failure.
    static nlohmann::json ReadFile(const std::string& path, const std::string& shownName);
    // The same for a game data file under the asset root, read through `assets`.
    static nlohmann::json ReadAsset(const AssetReader& assets, const std::string& relative,
                                    const std::string& shownName);

    bool Has(const std::string& key) const;
    bool HasValue(const std::string& key) const;  // present and not null
    const nlohmann::json& Raw() const { return *value_; }
    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }

    std::string String(const std::string& key) const;
    std::string String(const std::string& key, const std::string& fallback) const;
    float Float(const std::string& key, float fallback) const;
    float Float(const std::string& key) const;
    int Int(const std::string& key, int fallback) const;
    int Int(const std::string& key) const;
    bool Bool(const std::string& key, bool fallback) const;
    Vec2 GetVec2(const std::string& key, Vec2 fallback) const;
    Vec3 GetVec3(const std::string& key, Vec3 fallback) const;
    Color GetColor(const std::string& key, Color fallback) const;  // "#RRGGBB[AA]" or [r, g, b, a] in 0..1
    Rect GetRect(const std::string& key, Rect fallback) const;     // [x, y, w, h]
    // Keyframes as [[time, value, inTangent, outTangent], ...]; "inf" tangents make steps.
    AnimationCurve Curve(const std::string& key) const;
    std::vector<std::string> StringList(const std::string& key) const;

    DataNode Child(const std::string& key) const;
    std::vector<DataNode> Children(const std::string& key) const;  // an array of objects; missing: empty
    // The same object seen from another place (a component inside a node).
    DataNode At(std::string place) const { return DataNode(*value_, file_, std::move(place)); }

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    // "file: place: key", as errors name a value.
    std::string Where(const std::string& key) const;

private:
    const nlohmann::json& Need(const std::string& key) const;
    float Number(const nlohmann::json& v, const std::string& key) const;

    const nlohmann::json* value_;
    std::string file_, place_;
};

}  // namespace eng

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/DataReader.h"
#include "engine/Node.h"  // the reference binders below call into nodes

namespace eng {

class World;
class Scene;
class SpriteAtlas;
struct Sprite;
class SceneLoader;

// Scene references written as node paths, resolved once the whole scene or template exists.
// "/Root/Child" starts at the roots of the scene being built (then of the whole world); any
// other path is relative to the component's node ("Child/Grandchild", "../Sibling").
class SceneBinder {
public:
    template <class T>
    void Ref(T*& field, Node& from, const DataNode& data, const std::string& key) {
        if (!data.HasValue(key)) return;
        Add(from, data, key, [&field](Node& target) {
            field = target.template Get<T>();
            return field != nullptr;
        });
    }
    void NodeRef(Node*& field, Node& from, const DataNode& data, const std::string& key);
    template <class T>
    void RefList(std::vector<T*>& field, Node& from, const DataNode& data, const std::string& key) {
        for (const std::string& path : data.StringList(key)) {
            field.push_back(nullptr);
            size_t i = field.size() - 1;
            AddPath(from, data, key, path, [&field, i](Node& target) {
                field[i] = target.template Get<T>();
                return field[i] != nullptr;
            });
        }
    }
    void NodeRefList(std::vector<Node*>& field, Node& from, const DataNode& data, const std::string& key) {
        for (const std::string& path : data.StringList(key)) {
            field.push_back(nullptr);
            size_t i = field.size() - 1;
            AddPath(from, data, key, path, [&field, i](Node& target) {
                field[i] = &target;
                return true;
            });
        }
    }
    // Throws DataError naming file, node and field for the first reference that does not resolve.
    void Resolve(World& world, const std::vector<Node*>& roots);

private:
    struct Pending {
        Node* from;
        std::string path, where;
        std::function<bool(Node&)> assign;
    };
    void Add(Node& from, const DataNode& data, const std::string& key, std::function<bool(Node&)> assign);
    void AddPath(Node& from, const DataNode& data, const std::string& key, const std::string& path,
                 std::function<bool(Node&)> assign);
    std::vector<Pending> pending_;
};

// What a component maker gets: the node being built, the component's data, the binder for
// its references and the sprites.
struct LoadContext {
    World& world;
    Node& node;
    const DataNode& data;
    SceneBinder& binder;
    SceneLoader& loader;
    // The sprite named by data[key]; a name the atlas does not have is a DataError.
    const Sprite* GetSprite(const std::string& key) const;
    // The clip named by data[key] (0 when absent), through the loader's clip loader; a name
    // it cannot load is a DataError.
    AudioClipId GetClip(const std::string& key) const;
};

// Component type names, as scene files write them, and how to make each one.
class ComponentFactory {
public:
    using Maker = std::function<void(LoadContext&)>;
    static void Register(const std::string& type, Maker maker);
    static const Maker* Find(const std::string& type);
    static std::vector<std::string> Types();

private:
    static std::map<std::string, Maker>& Table();
};
// Registers the engine's own component types (Camera, SpriteRenderer, Canvas, Image, Text,
// Button, CanvasGroup, RectMask, ...). Defined in EngineComponents.cpp.
void RegisterEngineComponents();

// A scene being loaded additively over several frames.
struct SceneLoad {
    float progress = 0;  // 0..1; 1 once the scene is awake
    bool isDone = false;
    std::string error;   // set (and isDone) when the file is bad
    Scene* scene = nullptr;
};

// Builds scenes and templates from the JSON files under a folder ("main" -> main.json,
// "templates/chef" -> templates/chef.json). The folder is under the asset root, read through
// the platform, when the world has one ("scenes"); a world without one (engine tests) reads
// a plain folder.
class SceneLoader {
public:
    SceneLoader(World& world, std::string folder, const SpriteAtlas* atlas);
    ~SceneLoader();

    // Loads a whole scene now. Returns null and sets `error` on a bad file (nothing of it is kept).
    Scene* Load(const std::string& name, std::string* error = nullptr);
    // Loads a scene over the coming frames, building `nodesPerFrame` nodes a frame; the
    // scene wakes up in one piece when all of it exists.
    std::shared_ptr<SceneLoad> LoadAsync(const std::string& name, int nodesPerFrame = 40);
    // Creates a template under `parent` (or as a root of the active scene). Null on error.
    Node* Instantiate(const std::string& templateName, Node* parent, std::string* error = nullptr);

    const SpriteAtlas* atlas() const { return atlas_; }
    // Turns the clip names of scene files into clips (0: no such clip).
    using ClipLoader = std::function<AudioClipId(const std::string& name)>;
    void SetClipLoader(ClipLoader loader) { clipLoader_ = std::move(loader); }
    World& world() { return world_; }

private:
    friend struct LoadContext;
    struct Job;
    const nlohmann::json& File(const std::string& name);
    // A template file with its parameters ("params": defaults in the file, values at the use)
    // written into it.
    static nlohmann::json WithParams(const nlohmann::json& file, const std::string& name, const DataNode& use);
    Node& BuildNode(const DataNode& data, Node* parent, Scene* scene, SceneBinder& binder, const std::string& file);
    void ApplyNodeFields(Node& node, const DataNode& data);

    World& world_;
    std::string folder_;
    const SpriteAtlas* atlas_;
    ClipLoader clipLoader_;
    std::map<std::string, nlohmann::json> cache_;
    // The templates being built, outermost first: a template met again inside itself is a cycle.
    std::vector<std::string> building_;
};

}  // namespace eng

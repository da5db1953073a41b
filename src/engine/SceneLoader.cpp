/*
 * Builds node trees with their components from JSON, either a whole scene or a single template.
 * BuildNode recurses through the data, expanding templates and their parameters on the way, while
 * references between nodes are queued in a SceneBinder. They are resolved once the whole tree
 * stands, because a path may name a node built later, and only then is the tree woken. Load and
 * LoadAsync share one step that can spread over frames; Instantiate does all its work in one call.
 * Bad data travels as DataError and reaches the caller as error text.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"

namespace eng {

using nlohmann::json;

// ---- references

void SceneBinder::Add(Node& from, const DataNode& data, const std::string& key, std::function<bool(Node&)> assign) {
    const json& v = data.Raw()[key];
    if (!v.is_string()) data.Fail(key, "expected a node path, found " + v.dump());
    AddPath(from, data, key, v.get<std::string>(), std::move(assign));
}

void SceneBinder::AddPath(Node& from, const DataNode& data, const std::string& key, const std::string& path,
                          std::function<bool(Node&)> assign) {
    // The error location is put into text now, for use when Resolve runs. `from` is kept as a
    // plain pointer, so that node must still exist then.
    pending_.push_back({&from, path, data.file() + ": " + data.place() + ": " + key, std::move(assign)});
}

void SceneBinder::NodeRef(Node*& field, Node& from, const DataNode& data, const std::string& key) {
    if (!data.Has(key) || data.Raw()[key].is_null()) return;
    // The field is captured by reference: whatever holds it must not move or die before Resolve.
    Add(from, data, key, [&field](Node& target) {
        field = &target;
        return true;
    });
}

namespace {
// Paths are relative to `from` unless they start with a slash. "/Hud/Coins" looks for a root named
// Hud among `roots`, then for Coins below it; the world is asked only when no root has that name.
Node* Resolve1(World& world, const std::vector<Node*>& roots, Node* from, const std::string& path) {
    if (!path.empty() && path[0] == '/') {
        std::string p = path.substr(1);
        size_t slash = p.find('/');
        std::string root = p.substr(0, slash), rest = slash == std::string::npos ? "" : p.substr(slash + 1);
        // The first root with the name decides: if the rest is not found below it, no other root
        // is tried.
        for (Node* r : roots)
            if (r->name() == root) return rest.empty() ? r : r->Find(rest);
        return world.Find(path);
    }
    Node* cur = from;
    size_t pos = 0;
    // Walks one part at a time: "../Icon" goes to the parent, then to Icon. Empty parts and "."
    // stay put, so an empty path gives `from` itself; stepping above a root gives null and ends
    // the walk.
    while (cur && pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        if (part == "..")
            cur = cur->parent();
        else if (!part.empty() && part != ".")
            cur = cur->Find(part);
        pos = end + 1;
    }
    return cur;
}
}  // namespace

void SceneBinder::Resolve(World& world, const std::vector<Node*>& roots) {
    for (auto& p : pending_) {
        Node* target = Resolve1(world, roots, p.from, p.path);
        if (!target) throw DataError(p.where + ": no node at \"" + p.path + "\"");
        // The assigner returns false when the target was found but does not suit the field, which
        // gets its own message.
        if (!p.assign(*target)) throw DataError(p.where + ": node \"" + p.path + "\" lacks the component this field needs");
    }
    pending_.clear();
}

// ---- factory

std::map<std::string, ComponentFactory::Maker>& ComponentFactory::Table() {
    // Created on first use, so types may be registered during static initialisation in whatever
    // order that runs.
    static std::map<std::string, Maker> table;
    return table;
}
// A second registration of a type replaces the first.
void ComponentFactory::Register(const std::string& type, Maker maker) { Table()[type] = std::move(maker); }
const ComponentFactory::Maker* ComponentFactory::Find(const std::string& type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}
std::vector<std::string> ComponentFactory::Types() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

const Sprite* LoadContext::GetSprite(const std::string& key) const {
    // An absent or null key means "no sprite" and is accepted; a name that cannot be found is an
    // error, also when there is no atlas.
    if (!data.Has(key) || data.Raw()[key].is_null()) return nullptr;
    std::string name = data.String(key);
    const Sprite* s = loader.atlas() ? loader.atlas()->Find(name) : nullptr;
    if (!s) data.Fail(key, "no sprite named \"" + name + "\"");
    return s;
}

AudioClipId LoadContext::GetClip(const std::string& key) const {
    if (!data.Has(key) || data.Raw()[key].is_null()) return 0;
    std::string name = data.String(key);
    // 0 stands for no clip, so without a clip loader every name given ends in the error below.
    AudioClipId clip = loader.clipLoader_ ? loader.clipLoader_(name) : 0;
    if (!clip) data.Fail(key, "no sound clip named \"" + name + "\"");
    return clip;
}

// ---- template parameters

namespace {
// "${name}" as a whole string becomes the parameter's value (of any kind); inside a longer
// string it is replaced by the parameter's text.
json Substitute(const json& v, const json& params, const std::string& file) {
    if (v.is_object()) {
        json out = json::object();
        // Only values are substituted; keys are copied as they are.
        for (const auto& [k, x] : v.items()) out[k] = Substitute(x, params, file);
        return out;
    }
    if (v.is_array()) {
        json out = json::array();
        for (const json& x : v) out.push_back(Substitute(x, params, file));
        return out;
    }
    if (!v.is_string()) return v;
    const std::string& s = v.get_ref<const std::string&>();
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = s.find("${", pos);
        if (open == std::string::npos) break;
        size_t close = s.find('}', open);
        // An opening "${" with no closing brace stays as plain text.
        if (close == std::string::npos) break;
        std::string name = s.substr(open + 2, close - open - 2);
        if (!params.contains(name)) throw DataError(file + ": no parameter \"" + name + "\" for \"" + s + "\"");
        const json& value = params[name];
        // Keeps the value's kind: with size = 40, "${size}" becomes the number 40, while
        // "w${size}" becomes the string "w40". In "${a}${b}" the first brace closes early, so the
        // two are joined as text.
        if (open == 0 && close == s.size() - 1) return value;
        out += s.substr(pos, open - pos) + (value.is_string() ? value.get<std::string>() : value.dump());
        // Continues after the placeholder, so inserted text is not itself searched for parameters.
        pos = close + 1;
    }
    return pos == 0 ? v : json(out + s.substr(pos));
}
}  // namespace

json SceneLoader::WithParams(const json& file, const std::string& name, const DataNode& use) {
    // The template's own "params" both declare the names and give their defaults; a use may
    // override them but not add others.
    json params = file.is_object() && file.contains("params") ? file["params"] : json::object();
    if (use.Has("params")) {
        const json& given = use.Raw()["params"];
        if (!given.is_object()) use.Fail("params", "expected an object of parameter values");
        for (const auto& [k, v] : given.items()) {
            if (!params.contains(k)) use.Fail("params", "template \"" + name + "\" has no parameter \"" + k + "\"");
            params[k] = v;
        }
    }
    if (params.empty()) return file;
    // The whole file is walked, "params" included, so a default containing "${...}" must also name
    // a declared parameter.
    return Substitute(file, params, name + ".json");
}

// ---- loader

SceneLoader::~SceneLoader() = default;

SceneLoader::SceneLoader(World& world, std::string folder, const SpriteAtlas* atlas)
    : world_(world), folder_(std::move(folder)), atlas_(atlas) {}

const json& SceneLoader::File(const std::string& name) {
    auto it = cache_.find(name);
    // A cached name is returned without reading its file again.
    if (it != cache_.end()) return it->second;
    const std::string file = folder_ + "/" + name + ".json";
    const Platform* platform = world_.services().platform;
    json j = platform ? DataNode::ReadAsset(*platform, file, name + ".json")
                      : DataNode::ReadFile(file, name + ".json");
    return cache_.emplace(name, std::move(j)).first->second;
}

// Runs twice on a template's root, first with the template's fields and then with those of its
// use. Defaults are mostly the node's present values, so what the use omits keeps the template's
// setting; "active" instead falls back to true.
void SceneLoader::ApplyNodeFields(Node& node, const DataNode& d) {
    node.SetActive(d.Bool("active", true));
    node.localPosition = d.GetVec3("position", node.localPosition);
    Vec3 one = node.localScale;
    if (d.Has("scale") && d.Raw()["scale"].is_number()) {
        float s = d.Float("scale");
        node.localScale = {s, s, s};
    } else {
        node.localScale = d.GetVec3("scale", one);
        // A list of two leaves depth unscaled: [2, 3] gives {2, 3, 1}, whereas the plain number 2
        // gives {2, 2, 2}.
        if (d.Has("scale") && d.Raw()["scale"].size() == 2) node.localScale.z = 1;
    }
    node.localRotation = d.Float("rotation", node.localRotation);
    if (d.Has("rect")) {
        DataNode r = d.Child("rect");
        RectTransform& rt = node.EnsureRect();
        // Sets both corners first, so that anchorMin or anchorMax can still override one of them.
        if (r.Has("anchor")) rt.anchorMin = rt.anchorMax = r.GetVec2("anchor", {0.5f, 0.5f});
        rt.anchorMin = r.GetVec2("anchorMin", rt.anchorMin);
        rt.anchorMax = r.GetVec2("anchorMax", rt.anchorMax);
        rt.pivot = r.GetVec2("pivot", rt.pivot);
        rt.anchoredPosition = r.GetVec2("pos", rt.anchoredPosition);
        rt.sizeDelta = r.GetVec2("size", rt.sizeDelta);
        if (r.Bool("stretch", false)) {  // fill the parent
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
            // Read again with a zero default, so a size set earlier, such as by a template, does
            // not carry over.
            rt.sizeDelta = r.GetVec2("size", {0, 0});
        }
    }
}

namespace {
// Holds a template's name on the stack of those being built while its tree is built.
class Building {
  public:
    Building(std::vector<std::string>& stack, const std::string& name) : stack_(stack) {
        stack_.push_back(name);
    }
    // Popping in the destructor also clears the name when a DataError leaves the build; a copy
    // would pop twice, hence no copying.
    ~Building() { stack_.pop_back(); }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

  private:
    std::vector<std::string>& stack_;
};
}  // namespace

Node& SceneLoader::BuildNode(const DataNode& d, Node* parent, Scene* scene, SceneBinder& binder,
                             const std::string& file) {
    std::string name = d.String("name", "");
    Node* node;
    if (d.Has("template")) {
        std::string tname = d.String("template");
        // A template that is still being built may not be used inside itself, or the recursion
        // would not end. A using B using A is reported as "A > B > A".
        if (std::find(building_.begin(), building_.end(), tname) != building_.end()) {
            std::string chain;
            for (const std::string& t : building_) chain += t + " > ";
            d.Fail("template", "template cycle: " + chain + tname);
        }
        const json instance = WithParams(File(tname), tname, d);
        DataNode t(instance, tname + ".json", "");
        // Lasts only for the template's own tree. Children that the use adds are built further
        // down, after the name is popped, so they may use the same template again.
        Building inside(building_, tname);
        node = &BuildNode(t.Child("node"), parent, scene, binder, tname + ".json");
        // A use without a name keeps the one from the template.
        if (!name.empty()) node->SetName(name);
    } else {
        if (name.empty()) d.Fail("name", "is missing");
        node = &world_.CreateNode(name, parent, scene);
    }
    // Taken after naming, so errors from here on show the node's final path.
    std::string place = node->Path();
    DataNode here = d.At(place);
    ApplyNodeFields(*node, here);
    // For a template's use, these components and the children below come on top of those the
    // template built.
    for (const DataNode& c : here.Children("components")) {
        std::string type = c.String("type");
        const ComponentFactory::Maker* make = ComponentFactory::Find(type);
        DataNode cd = c.At(place + ": " + type);
        if (!make) cd.Fail("type", "unknown component type \"" + type + "\"");
        LoadContext ctx{world_, *node, cd, binder, *this};
        (*make)(ctx);
    }
    for (const DataNode& ch : here.Children("children")) BuildNode(ch, node, scene, binder, file);
    return *node;
}

namespace {
// Runs a step once a frame until it says it is done.
Routine StepUntilDone(std::function<bool()> step) {
    while (!step()) co_await NextFrame{};
}
}  // namespace

// Gives null on failure. `error`, when passed, is written either way and is empty on success.
Scene* SceneLoader::Load(const std::string& name, std::string* error) {
    // With an unlimited budget the routine finishes in its first, synchronous run.
    auto load = LoadAsync(name, 1 << 30);
    if (error) *error = load->error;
    return load->error.empty() ? load->scene : nullptr;
}

// State carried from one step to the next. The step shares ownership of it, and `next` is the
// top-level entry where the following frame goes on.
struct SceneLoader::Job {
    std::shared_ptr<SceneLoad> load;
    std::string name;
    json file;
    size_t next = 0;
    std::vector<Node*> roots;
    SceneBinder binder;
};

std::shared_ptr<SceneLoad> SceneLoader::LoadAsync(const std::string& name, int nodesPerFrame) {
    auto job = std::make_shared<Job>();
    job->load = std::make_shared<SceneLoad>();
    job->name = name;
    try {
        job->file = File(name);
        if (!job->file.is_object() || !job->file.contains("nodes") || !job->file["nodes"].is_array())
            throw DataError(name + ".json: nodes: expected a list of nodes");
    } catch (const DataError& e) {
        // A file that cannot be used comes back as a load already done, before a scene is created.
        job->load->error = e.what();
        job->load->isDone = true;
        return job->load;
    }
    Scene& scene = world_.CreateScene(name);
    job->load->scene = &scene;
    // Top-level entries are built a few a frame; the scene wakes in one piece at the end.
    auto step = [this, job, nodesPerFrame]() -> bool {
        const json& nodes = job->file["nodes"];
        Scene& scene = *job->load->scene;
        // Opened and closed within each step, so the world is not left in a build between frames.
        world_.BeginBuild();
        try {
            // The budget counts top-level entries, however many nodes each holds, and must be
            // above zero for a load to advance. Five entries at two a frame take three steps, with
            // progress 0.36, 0.72 and then 1.
            for (int budget = nodesPerFrame; job->next < nodes.size() && budget > 0; --budget, ++job->next) {
                DataNode d(nodes[job->next], job->name + ".json", "nodes[" + std::to_string(job->next) + "]");
                job->roots.push_back(&BuildNode(d, nullptr, &scene, job->binder, job->name + ".json"));
            }
            // Waits for the last entry, since an earlier node may refer to a later root.
            if (job->next == nodes.size()) job->binder.Resolve(world_, job->roots);
        } catch (const DataError& e) {
            world_.EndBuild();
            job->load->error = e.what();
            job->load->isDone = true;
            // Cleared before unloading, so holders of the load do not keep a pointer to a scene
            // that is gone.
            job->load->scene = nullptr;
            world_.UnloadScene(scene);
            return true;
        }
        world_.EndBuild();
        if (job->next < nodes.size()) {
            job->load->progress = 0.9f * float(job->next) / float(nodes.size());
            return false;
        }
        // Comes after Resolve, so components wake with their references already set.
        for (Node* r : job->roots) world_.WakeUp(*r);
        job->load->progress = 1;
        job->load->isDone = true;
        return true;
    };
    // The step is passed as a parameter and so lives in the coroutine's frame. It uses this
    // loader, which must outlast the load.
    world_.scheduler().StartRoutine(nullptr, StepUntilDone(std::move(step)));
    return job->load;
}

Node* SceneLoader::Instantiate(const std::string& templateName, Node* parent, std::string* error) {
    SceneBinder binder;
    Node* root = nullptr;
    world_.BeginBuild();
    try {
        const json none = json::object();
        // An empty use overrides nothing, so the template's parameters take their defaults.
        const json instance = WithParams(File(templateName), templateName, DataNode(none, templateName + ".json", ""));
        DataNode t(instance, templateName + ".json", "");
        Building inside(building_, templateName);
        root = &BuildNode(t.Child("node"), parent, parent ? parent->scene() : world_.ActiveScene(), binder,
                          templateName + ".json");
        // The new root is the only one listed, so a path starting with a slash tries it before the
        // rest of the world.
        binder.Resolve(world_, {root});
    } catch (const DataError& e) {
        world_.EndBuild();
        if (error) *error = e.what();
        if (root) world_.Destroy(*root);
        return nullptr;
    }
    world_.EndBuild();
    // Waking waits until the references are set and the build is closed.
    world_.WakeUp(*root);
    return root;
}

}  // namespace eng

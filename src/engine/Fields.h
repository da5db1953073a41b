#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Curve.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/SceneLoader.h"

namespace eng {

struct Sprite;
class SpriteAtlas;

// A component's scene fields, declared by the component next to its members:
//
//     eng::FieldTable<Veil> Veil::Fields() {
//         return {{"veilImage", &Veil::veilImage, eng::Need::required},
//                 {"time", &Veil::time}};
//     }
//
// and registered once with RegisterComponent<Veil>("Veil"). The kind of each field follows
// from its member: numbers, booleans, strings, colours, vectors, rectangles, curves, eases,
// sprites (by atlas name), node references and component references (by node path, see
// SceneBinder), and lists of each. An optional field keeps the member's own default when the
// data leaves it out. Unknown keys, missing required fields and references that do not resolve
// are DataErrors naming file, node and key. Every component also takes "enabled": false.
enum class Need { optional, required };

// Fails on the first key of `data` that is none of `keys` (nor "type" or "enabled").
void CheckFieldKeys(const DataNode& data, const std::vector<const char*>& keys);
// Applies "enabled": false.
void ApplyEnabled(Component& component, const DataNode& data);

// Where a field takes its value from: the component's data under one key.
class FieldReader {
  public:
    FieldReader(LoadContext& ctx, const char* key, Need need) : ctx_(ctx), key_(key), need_(need) {}

    LoadContext& context() const { return ctx_; }
    const DataNode& data() const { return ctx_.data; }
    const char* key() const { return key_; }
    bool Present() const;

    void Read(float& v) const;
    void Read(int32_t& v) const;
    void Read(bool& v) const;
    void Read(std::string& v) const;
    void Read(Vec2& v) const;
    void Read(Vec3& v) const;
    void Read(Color& v) const;
    void Read(Rect& v) const;
    void Read(AnimationCurve& v) const;
    void Read(Ease& v) const;
    void Read(const Sprite*& v) const;
    void Read(Node*& v) const;
    void Read(std::vector<std::string>& v) const;
    void Read(std::vector<int32_t>& v) const;
    void Read(std::vector<float>& v) const;
    void Read(std::vector<Color>& v) const;
    void Read(std::vector<const Sprite*>& v) const;
    void Read(std::vector<Node*>& v) const;
    // A sound clip by name (AudioClipId is a plain number, so it is asked for by name).
    void ReadClip(AudioClipId& v) const;
    // One of `names`, stored as its index.
    int ReadChoice(int current, const char* const* names, size_t count) const;

    template <class T>
    requires std::is_base_of_v<Component, T>
    void Read(T*& v) const {
        if (Present()) ctx_.binder.Ref(v, ctx_.node, ctx_.data, key_);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    void Read(std::vector<T*>& v) const {
        if (Present()) ctx_.binder.RefList(v, ctx_.node, ctx_.data, key_);
    }

  private:
    LoadContext& ctx_;
    const char* key_;
    Need need_;
};

// What a field gets from the loader rather than from the data (no key).
struct FromLoader {};
inline constexpr FromLoader fromLoader{};

template <class C>
struct FieldDef {
    // A member read by its kind.
    template <class M, class B>
    requires std::is_base_of_v<B, C> FieldDef(const char* key, M B::*member, Need need = Need::optional)
        : key(key),
          need(need),
          read([member](C& c, const FieldReader& r) { r.Read(static_cast<B&>(c).*member); }) {}
    // An enumeration written as one of `names` (in the order of its values).
    template <class E, class B, size_t N>
    requires(std::is_enum_v<E>&& std::is_base_of_v<B, C>)
        FieldDef(const char* key, E B::*member, const char* const (&names)[N], Need need = Need::optional)
        : key(key), need(need), read([member, &names](C& c, const FieldReader& r) {
              E& e = static_cast<B&>(c).*member;
              e = E(r.ReadChoice(int(e), names, N));
          }) {}
    // The loader itself or its atlas.
    template <class M, class B>
    requires std::is_base_of_v<B, C> FieldDef(FromLoader, M B::*member)
        : key(nullptr), need(Need::optional), read([member](C& c, const FieldReader& r) {
              M& m = static_cast<B&>(c).*member;
              if constexpr (std::is_same_v<M, SceneLoader*>)
                  m = &r.context().loader;
              else {
                  static_assert(std::is_same_v<M, const SpriteAtlas*>,
                                "the loader gives itself or its atlas");
                  m = r.context().loader.atlas();
              }
          }) {}
    // A field read its own way: `custom` runs whether or not the key is present (it asks
    // FieldReader::Present), so it can also set a default of its own.
    FieldDef(const char* key, std::function<void(C&, const FieldReader&)> custom, Need need = Need::optional)
        : key(key), need(need), read(std::move(custom)) {}

    const char* key;
    Need need;
    std::function<void(C&, const FieldReader&)> read;
};

template <class C>
class FieldTable {
  public:
    FieldTable(std::initializer_list<FieldDef<C>> defs) : defs_(defs) {}
    // A derived component's table: its base's fields, then its own.
    template <class B>
    requires std::is_base_of_v<B, C> FieldTable(const FieldTable<B>& base,
                                                std::initializer_list<FieldDef<C>> more) {
        for (const FieldDef<B>& d : base.defs()) {
            defs_.push_back(FieldDef<C>(
                d.key, [f = d.read](C& c, const FieldReader& r) { f(static_cast<B&>(c), r); }, d.need));
        }
        defs_.insert(defs_.end(), more);
    }

    const std::vector<FieldDef<C>>& defs() const { return defs_; }

    void Bind(C& component, LoadContext& ctx) const {
        CheckKeys(ctx);
        for (const FieldDef<C>& d : defs_) {
            d.read(component, FieldReader(ctx, d.key, d.need));
        }
    }

  private:
    void CheckKeys(const LoadContext& ctx) const {
        std::vector<const char*> keys;
        for (const FieldDef<C>& d : defs_)
            if (d.key) keys.push_back(d.key);
        CheckFieldKeys(ctx.data, keys);
    }
    std::vector<FieldDef<C>> defs_;
};

template <class C>
concept HasFields = requires {
    C::Fields();
};

// Registers component type C under the name scene files use.
template <class C>
void RegisterComponent(const std::string& type) {
    if constexpr (HasFields<C>) {
        ComponentFactory::Register(type, [table = C::Fields()](LoadContext& ctx) {
            C& c = ctx.node.Add<C>();
            table.Bind(c, ctx);
            ApplyEnabled(c, ctx.data);
        });
    } else {
        ComponentFactory::Register(type, [](LoadContext& ctx) {
            CheckFieldKeys(ctx.data, {});
            ApplyEnabled(ctx.node.Add<C>(), ctx.data);
        });
    }
}

}  // namespace eng

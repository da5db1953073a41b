/*
 * Reads component fields from scene data into members, checking them on the way. FieldTable::Bind
 * first has the keys checked by CheckFieldKeys, then runs a FieldReader for each field. The Read
 * overloads ask Present before touching the member, so an absent optional field keeps its default.
 * Bad input ends in DataNode::Fail, and the code after such calls relies on it not returning.
 */
#include "engine/Fields.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/SpriteAtlas.h"

namespace eng {

using nlohmann::json;

namespace {
// Each element of a list read as if it stood alone under the list's key, so a bad element is
// reported like a bad single value ("sprites[2]").
template <class F>
void EachElement(const DataNode& d, const char* key, F&& one) {
    const json& list = d.Raw()[key];
    if (!list.is_array()) d.Fail(key, "expected a list, found " + list.dump());
    for (size_t i = 0; i < list.size(); ++i) {
        // Wrapping the element under the same key lets the single-value getters read it unchanged,
        // while the place gains the index, as in "sprites[2]". The wrapper lives only for this
        // step, so the callback must not keep a reference into it.
        json single = {{key, list[i]}};
        one(DataNode(single, d.file(), d.place() + "." + key + "[" + std::to_string(i) + "]"));
    }
}
}  // namespace

bool FieldReader::Present() const {
    // A null value counts as absent, as does a field without a key. Has comes first because
    // indexing a const json object with a missing key is undefined.
    bool here = key_ && ctx_.data.Has(key_) && !ctx_.data.Raw()[key_].is_null();
    if (!here && need_ == Need::required) ctx_.data.Fail(key_, "is missing");
    return here;
}

void FieldReader::Read(float& v) const {
    if (Present()) v = data().Float(key_);
}
void FieldReader::Read(int32_t& v) const {
    if (Present()) v = data().Int(key_);
}
void FieldReader::Read(bool& v) const {
    if (Present()) v = data().Bool(key_, v);
}
void FieldReader::Read(std::string& v) const {
    if (Present()) v = data().String(key_);
}
void FieldReader::Read(Vec2& v) const {
    if (Present()) v = data().GetVec2(key_, v);
}
void FieldReader::Read(Vec3& v) const {
    if (Present()) v = data().GetVec3(key_, v);
}
void FieldReader::Read(Color& v) const {
    if (Present()) v = data().GetColor(key_, v);
}
void FieldReader::Read(Rect& v) const {
    if (Present()) v = data().GetRect(key_, v);
}
void FieldReader::Read(AnimationCurve& v) const {
    if (Present()) v = data().Curve(key_);
}
void FieldReader::Read(Ease& v) const {
    if (!Present()) return;
    auto ease = EaseFromName(data().String(key_));
    // Fail has to leave the function here, since the next line dereferences the empty optional.
    if (!ease) data().Fail(key_, "\"" + data().String(key_) + "\" is not an ease name");
    v = *ease;
}
void FieldReader::Read(const Sprite*& v) const {
    if (Present()) v = ctx_.GetSprite(key_);
}
void FieldReader::Read(Node*& v) const {
    // The binder gets the member itself and sets it, rather than returning a node to assign.
    if (Present()) ctx_.binder.NodeRef(v, ctx_.node, ctx_.data, key_);
}
void FieldReader::Read(std::vector<std::string>& v) const {
    if (Present()) v = data().StringList(key_);
}
void FieldReader::Read(std::vector<int32_t>& v) const {
    if (!Present()) return;
    // A list in the data replaces the member's default instead of adding to it, so an empty list
    // empties the member.
    v.clear();
    EachElement(data(), key_, [&](const DataNode& one) { v.push_back(one.Int(key_)); });
}
void FieldReader::Read(std::vector<float>& v) const {
    if (!Present()) return;
    v.clear();
    EachElement(data(), key_, [&](const DataNode& one) { v.push_back(one.Float(key_)); });
}
void FieldReader::Read(std::vector<Color>& v) const {
    if (!Present()) return;
    v.clear();
    EachElement(data(), key_, [&](const DataNode& one) { v.push_back(one.GetColor(key_, {})); });
}
void FieldReader::Read(std::vector<const Sprite*>& v) const {
    if (!Present()) return;
    v.clear();
    EachElement(data(), key_, [&](const DataNode& one) {
        // GetSprite reads from a context, so each element gets one whose data is the wrapped
        // element.
        LoadContext sub{ctx_.world, ctx_.node, one, ctx_.binder, ctx_.loader};
        v.push_back(sub.GetSprite(key_));
    });
}
void FieldReader::Read(std::vector<Node*>& v) const {
    if (Present()) ctx_.binder.NodeRefList(v, ctx_.node, ctx_.data, key_);
}
void FieldReader::ReadClip(AudioClipId& v) const {
    if (Present()) v = ctx_.GetClip(key_);
}
// The index is cast straight to the enumeration in FieldDef, so names must follow the order of its
// values, counted from 0: with {"left", "right"}, "right" gives 1. Matching is exact, and the
// error lists the accepted names.
int FieldReader::ReadChoice(int current, const char* const* names, size_t count) const {
    if (!Present()) return current;
    std::string v = data().String(key_);
    for (size_t i = 0; i < count; ++i)
        if (v == names[i]) return int(i);
    std::string all;
    for (size_t i = 0; i < count; ++i) all += std::string(all.empty() ? "" : ", ") + names[i];
    data().Fail(key_, "\"" + v + "\" is not one of " + all);
}

void CheckFieldKeys(const DataNode& data, const std::vector<const char*>& keys) {
    if (!data.Raw().is_object()) return;
    for (const auto& [key, value] : data.Raw().items()) {
        if (key == "type" || key == "enabled") continue;
        // Compares the text, as key is a std::string, not the pointers.
        bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
        if (!known) data.Fail(key, "unknown field");
    }
}

// Can only switch a component off; a missing or true "enabled" changes nothing. RegisterComponent
// calls it after the fields are bound, so SetEnabled already finds them read.
void ApplyEnabled(Component& component, const DataNode& data) {
    if (!data.Bool("enabled", true)) component.SetEnabled(false);
}

}  // namespace eng

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/PrefBool.h"
#include "persistence/PrefComposite.h"
#include "persistence/PrefInt.h"

// A fixed-length array of leaves. Element i is stored under key + "_" + i with an empty
// prefix: a prefix the array gets from a group never reaches its elements.
template <class Leaf>
class PrefArray : public PrefComposite {
  public:
    std::vector<std::unique_ptr<Leaf>> prefs;

    Leaf& operator[](size_t index) { return *prefs.at(index); }
    size_t size() const { return prefs.size(); }

    // Path of element i: path + key + "/" + key + "_" + i.
    void UploadReq(SaveValue& updater, const std::string& path, bool force) override {
        for (auto& element : prefs) element->UploadReq(updater, path + key + "/", force);
    }

    // key, the length, then every element's own dump.
    std::string ToSaveString() override {
        std::string text = key + "\n" + std::to_string(prefs.size()) + "\n";
        for (auto& element : prefs) text += element->ToSaveString();
        return text;
    }

  protected:
    template <class Make>
    PrefArray(std::string key_, size_t length, Make make) : PrefComposite(std::move(key_)) {
        prefs.reserve(length);
        for (size_t i = 0; i < length; ++i) {
            prefs.push_back(make(key + "_" + std::to_string(i)));
            AddChild(*prefs.back());
        }
    }
};

class PrefIntArray final : public PrefArray<PrefInt> {
  public:
    PrefIntArray(std::string key, MergeType merge, int32_t defaultValue, size_t length, bool preload)
        : PrefArray(std::move(key), length, [&](std::string elementKey) {
              return std::make_unique<PrefInt>(std::move(elementKey), merge, defaultValue, preload);
          }) {}
};

class PrefBoolArray final : public PrefArray<PrefBool> {
  public:
    PrefBoolArray(std::string key, MergeType merge, bool defaultValue, size_t length, bool preload)
        : PrefArray(std::move(key), length, [&](std::string elementKey) {
              return std::make_unique<PrefBool>(std::move(elementKey), merge, defaultValue, preload);
          }) {}
};

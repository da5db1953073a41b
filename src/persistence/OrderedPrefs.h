#pragma once
#include <string>
#include <unordered_map>
#include <vector>

class Pref;

// Prefs by key, iterated in the order they were added. Does not own them.
class OrderedPrefs {
  public:
    // Adds `pref` under its key; a second pref with the same key throws std::logic_error
    // and leaves the list unchanged.
    void Add(Pref& pref);
    Pref* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    size_t size() const { return order_.size(); }
    void clear();

    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }

  private:
    std::vector<Pref*> order_;
    std::unordered_map<std::string, Pref*> byKey_;
};

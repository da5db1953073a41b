/*
 * Pairs a vector for iteration order with a map for lookup by key.
 */
#include "persistence/OrderedPrefs.h"

#include <stdexcept>

#include "persistence/Pref.h"

void OrderedPrefs::Add(Pref& pref) {
    // Emplacing first means a duplicate throws before order_ is touched.
    if (!byKey_.emplace(pref.key, &pref).second)
        throw std::logic_error("duplicate pref key \"" + pref.key + "\"");
    order_.push_back(&pref);
}

Pref* OrderedPrefs::Find(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

void OrderedPrefs::clear() {
    order_.clear();
    byKey_.clear();
}

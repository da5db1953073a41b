#pragma once
#include <vector>

#include "persistence/Pref.h"

// What arrays and groups share: the synchronisation calls go to every child in order, and
// a merge takes a server object keyed by child key. A composite's own merge rule stays
// Greater, so its GetDirtyLight is "some child is dirty".
class PrefComposite : public Pref {
  public:
    void Save() override;
    // Arrays fold their elements too: an incremental element that kept its local part after
    // an upload would count it twice once the server's base comes back in a merge.
    void Uploaded() override;
    bool GetDirty() override;
    void SetDirty(bool value, bool deferred) override;
    // Children present in `value` are merged (their results added to 2); absent children
    // are marked dirty at once so that the next upload sends them.
    int Merge(const SaveValue& value, SyncState state, bool overrideLocal) override;
    void CheckServerValue(const SaveValue& value) const override;
    void Erase() override;

    // Every child in iteration order (array index order, group insertion order).
    const std::vector<Pref*>& Children() const { return children_; }

  protected:
    explicit PrefComposite(std::string key, std::string prefix = {})
        : Pref(std::move(key), MergeType::Greater, std::move(prefix)) {}
    void AddChild(Pref& child) { children_.push_back(&child); }

  private:
    std::vector<Pref*> children_;
};

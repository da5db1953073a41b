#pragma once
#include <string>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SceneLoader;
class Text;
}  // namespace eng

// What the main screen must tell the player about the save, one popup at a time: that a save
// which could not be used was kept aside and a new one started (until the player has closed
// it, across restarts), and, once a session, that progress cannot be saved now and why.
// GameControl calls Show on every entry to the main screen. One scene instance.
class SaveNotices : public eng::Component {
  public:
    static eng::FieldTable<SaveNotices> Fields();  // the scene fields
    static inline SaveNotices* instance = nullptr;

    eng::SceneLoader* loader = nullptr;
    std::string popup = "templates/save_notice";

    void Awake() override;
    void OnDestroy() override;
    // Opens the next notice due, unless one is open.
    void Show();
    void Close();
    bool IsOpen() const { return open_ != nullptr; }

  private:
    // `detail` fills the body's {0}.
    void Open(const std::string& title, std::string body, const std::string& detail);

    eng::Node* open_ = nullptr;
    bool recoveredOpen_ = false;
    bool unsavedTold_ = false;
};

// The popup's texts, filled by SaveNotices.
class SaveNoticePopup : public eng::Component {
  public:
    static eng::FieldTable<SaveNoticePopup> Fields();
    eng::Text *title = nullptr, *body = nullptr, *ok = nullptr;
};

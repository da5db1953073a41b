#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SceneLoader;
class Text;
}  // namespace eng

// The "Comfort" page of the options: five settings, each off (normal) until the player
// switches it, each applied at once and kept in the save. Its buttons carry the handlers
// "ComfortPage.Toggle" with the setting's name and "ComfortPage.Close"; on desktop the keys
// 1-5 switch the rows and the back key closes the page.
class ComfortPage : public eng::Component {
  public:
    static eng::FieldTable<ComfortPage> Fields();  // the scene fields
    static inline ComfortPage* instance = nullptr;
    static constexpr const char* kTemplate = "templates/comfort_page";

    // The rows in order, by the names their buttons carry.
    static constexpr std::array<const char*, 5> kSettings = {"relaxedPace", "reducedMotion", "leftHanded",
                                                             "largeGlyphs", "textSize"};

    eng::Text* title = nullptr;
    eng::Text* back = nullptr;                      // the close button's label
    std::vector<eng::Text*> labels, notes, states;  // per row: its name, what it does, its state
    std::vector<eng::Node*> caps;                   // the key caps, shown once a key was used

    // Opens the page under `parent` unless it is open already.
    static ComfortPage* Open(eng::SceneLoader& loader, eng::Node& parent);

    void Awake() override;
    void OnDestroy() override;

    // Flips the named setting (text size: normal <-> large), applies it and redraws the page.
    // False for a name that is not one of kSettings.
    bool Toggle(const std::string& setting);
    void Close();
    void Refresh();

  private:
    bool Key(const std::string& key);
    int listener_ = -1;
};

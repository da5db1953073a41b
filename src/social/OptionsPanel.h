#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class Text;
}  // namespace eng

// The board of the options popup: four switches, the language chooser, the version and
// identity texts and the link buttons. Every button sends "button" first. The first board
// started is `instance`.
class OptionsPanel : public eng::Component {
  public:
    static eng::FieldTable<OptionsPanel> Fields();  // the scene fields
    static inline OptionsPanel* instance = nullptr;

    // Set in the scene data.
    eng::Text *gamecenterPanelTitleText = nullptr, *idText = nullptr, *versionText = nullptr,
              *languageSelectedText = nullptr;
    // Each switch: element 0 shows while it is off, element 1 while it is on.
    std::vector<eng::Node*> sfxSlider, musicSlider, notificationsSlider, gPASliderButton;
    eng::Node* iosRestorePanel = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void UpdateOptionsBoard();
    // The chosen language's name; every live text is refreshed in it.
    void UpdateLanguageSelected();

    void ToggleSFXVolume();
    void ToggleMusicVolume();
    void ToggleNotifications();
    void LerpToNextLanguage();
    void LerpToPreviousLanguage();
    void ToggleGPALog();
    void OpenMoreGamesURL();
    void OpenRanking();
    void RateApp();
    // "twitter", "facebook", "instagram" or "web", only while the internet is reachable.
    void Like(const std::string& app);
    void Close();
};

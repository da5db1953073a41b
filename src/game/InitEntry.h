#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class SceneLoader;
struct SceneLoad;
class Image;
class Text;
}  // namespace eng
class Curtain;

// The boot scene's starter: launches the loading curtain, whose middle step loads the main
// scene additively, and shows the load's progress.
class InitEntry : public eng::Component {
  public:
    static eng::FieldTable<InitEntry> Fields();  // the scene fields
    static inline InitEntry* instance = nullptr;
    Curtain* curtain = nullptr;
    eng::Text* tex = nullptr;
    eng::Image* bar = nullptr;  // filled with the load's real progress, shown while it runs
    std::shared_ptr<eng::SceneLoad> async;
    float preProg = -1;
    std::string scene = "main";
    int nodesPerFrame = 4;  // top-level nodes built a frame
    eng::SceneLoader* loader = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The progress text: "Loading... " and clamp(floor(progress * 100) + 9, 0, 99) "%".
    static std::string ProgressText(float progress);
};

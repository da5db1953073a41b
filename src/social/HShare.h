#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace eng {
template <class C>
class FieldTable;
class Canvas;
}  // namespace eng

// Shares pictures and texts through the platform's share sheet. A picture is the share
// canvas drawn alone into a 1080 x 1080 picture, written as "shared img.png" in the temporary
// folder and handed on with the subject "Tuppino!" and a text. One scene instance.
class HShare : public eng::Component {
  public:
    static eng::FieldTable<HShare> Fields();  // the scene fields
    static inline HShare* instance = nullptr;
    static constexpr int kPictureSize = 1080;

    // Set in the scene data: the composition that is drawn.
    eng::Canvas* shareCanvas = nullptr;

    std::function<void()> callback;  // runs once when the share is done
    eng::TextureId rt = 0;           // the picture's render target, made once
    int picturesDrawn = 0;

    // Last share, for the harness.
    struct Last {
        std::string kind, subject, text, file;
        int width = 0, height = 0;
    } last;

    void Awake() override;
    void OnDestroy() override;

    // The picture with "sharetexts" entry 0 (a skin, from its popup), 2 (from the main screen)
    // or 1 (a new chef).
    void PrepareSkinShare(std::function<void()> done);
    void PrepareMainShare(std::function<void()> done);
    void PrepareChefShare(std::function<void()> done);
    // A text alone (the records table).
    static void ShareA(const std::string& text);
    // Draws the composition and writes it as "shared img.png"; the file, or empty when it
    // could not be made.
    std::string DrawPicture();

  private:
    void Prepare(int entry, std::function<void()> done);
    void RunCallback();
    int focusListener_ = -1;
};

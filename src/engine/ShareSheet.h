#pragma once
#include <functional>
#include <string>

namespace eng {

// The system's share sheet: the player picks where a picture or a text goes.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    // `path` is a file the game wrote (a screenshot); `subject` is used by mail-like targets.
    // `done` runs once the picture has been handed on (a phone tells by the game regaining
    // focus; the desktop at once); never when nothing could be shared.
    virtual void ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                           std::function<void()> done) = 0;
    virtual void ShareText(const std::string& text) = 0;
};

}  // namespace eng

#pragma once
#include <string>

namespace eng {

// The system's share sheet: the player picks where a picture or a text goes.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    // `path` is a file the game wrote (a screenshot); `subject` is used by mail-like targets.
    virtual void ShareFile(const std::string& path, const std::string& subject, const std::string& text) = 0;
    virtual void ShareText(const std::string& text) = 0;
};

}  // namespace eng

#pragma once
#include <string>
#include <vector>

#include "engine/ShareSheet.h"

namespace eng {
class Platform;
}

namespace plat {

// Sharing on a desktop: the picture is saved into a folder and the text goes to the
// clipboard (which headless runs do not have), and every share is recorded for the harness
// and tests.
class DesktopShareSheet : public eng::ShareSheet {
  public:
    struct Share {
        std::string savedPicture;  // empty for a text alone
        std::string subject, text;
    };

    DesktopShareSheet(eng::Platform& platform, std::string folder)
        : platform_(platform), folder_(std::move(folder)) {}

    // A picture that cannot be saved is logged and nothing is shared.
    void ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                   std::function<void()> done) override;

    // The player's pictures folder (XDG_PICTURES_DIR, else ~/Pictures) with the game's own
    // folder in it; empty without a home.
    static std::string PicturesFolder();
    void ShareText(const std::string& text) override;

    const std::vector<Share>& Shares() const { return shares_; }

  private:
    eng::Platform& platform_;
    std::string folder_;
    std::vector<Share> shares_;
};

}  // namespace plat

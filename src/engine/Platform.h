#pragma once
#include <string>

#include "engine/AssetReader.h"
#include "engine/Math.h"

namespace eng {

// Safe area in screen pixels with its origin at the bottom-left, as phones report it.
struct SafeArea {
    float x = 0, y = 0, w = 0, h = 0;
};

// Operating-system services the game needs that are not drawing, sound, storage or web,
// the reading of the game's own data files among them.
class Platform : public AssetReader {
public:
    virtual ~Platform() = default;
    virtual Vec2i ScreenSize() const = 0;  // pixels of the game's drawable area
    virtual SafeArea GetSafeArea() const = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // The game cannot go on (its own data is unusable): the run ends after this frame, `why`
    // is shown to the player and the process exits with a failing status.
    virtual void Fail(const std::string& why) = 0;
    virtual std::string AppVersion() const = 0;
    // Device language as an English name ("English", "Spanish", "Chinese", ...).
    virtual std::string DeviceLanguage() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual bool InternetReachable() const = 0;
    // Folder for the player's data (created on demand) and for temporary files.
    virtual std::string DataFolder() const = 0;
    virtual std::string TemporaryFolder() const = 0;
};

}  // namespace eng

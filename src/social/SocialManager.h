#pragma once
#include <string>
#include <vector>

namespace eng {
class Platform;
}

// The links to the studio's pages, web site and store page. Every address is a remote
// string (provider any) with the studio's address as its default, created on first use.
// A static registry, bound to the platform by the game.
class SocialManager {
  public:
    static inline bool leftApp = false;  // the player left the game for the social app
    // Addresses opened since start, for the harness.
    static inline std::vector<std::string> opened;

    static void Bind(eng::Platform* platform);
    static void Reset();

    static void LoadAllUrls();
    // "twitter", "facebook", "instagram", "web", "rate" or "youtube"; anything else only
    // writes a warning.
    static void UrlClick(const std::string& socialApp);
    // The value of one of the remote addresses ("downloadWeb", ...).
    static std::string Url(const std::string& key);

  private:
    // Opens a network's page: on a desktop, its web address straight away.
    static void OpenSocial(const std::string& appKey, const std::string& webKey);
    static void Open(const std::string& address);
};

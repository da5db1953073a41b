#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The skin catalogue as content: one row per skin, in catalogue order. Ids 0-39 are the
// restaurants' sets (restaurant = id / 4), 40 and 41 the sister games' rewards, 42 the rating's,
// 43-54 the monthly event skins (January to December).
struct SkinEntry {
    int32_t id = -1;
    int32_t price = -1;  // negative: not for sale
    bool soft = true;    // the price is in coins, else in gems
    int32_t position = 0;
    bool kigurumi = false;
    bool video = false;  // offered for three rewarded videos on its tile
    // Which layers the skin draws besides its body and sleeves.
    bool back = false, front = false, behindEyes = false;
};

namespace SkinCatalogue {
inline constexpr int32_t quillonSkin = 40, zibbleSkin = 41, rateSkin = 42;
inline constexpr int32_t firstEventSkin = 43, lastEventSkin = 54;
inline constexpr int32_t videosToUnlock = 3;

const std::vector<SkinEntry>& Entries();
// "skins/s07/body" for (7, "body"); the layers are body, arm, back, front and eyes.
std::string SpriteName(int32_t id, const char* layer);
}  // namespace SkinCatalogue

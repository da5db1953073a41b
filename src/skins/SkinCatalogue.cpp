#include "skins/SkinCatalogue.h"

#include <cstdio>

namespace {

// Per restaurant, its four skins: the first two for coins, the third for gems, the fourth for
// gems or, in every other restaurant, for three videos. The set's extra layers follow its theme
// (a cape, a medal, a mask...), and a few fourth skins are full-body costumes.
struct SetLook {
    bool back, front, behindEyes;
};
constexpr SetLook kSetLooks[4] = {
    {false, true, false}, {true, false, false}, {false, true, true}, {true, true, false}};
constexpr int32_t kKigurumiSets[] = {1, 5, 9};   // the restaurants whose fourth skin is a costume
constexpr int32_t kKigurumiEvents[] = {45, 52};  // the rabbit of March, the bat of October
// The reward and event skins with a cape, wings or backpack, and those with neckwear.
constexpr int32_t kBackEvents[] = {40, 41, 44, 47, 49, 51};
constexpr int32_t kFrontEvents[] = {42, 43, 45, 46, 48, 50, 53, 54};

bool Contains(const int32_t* first, const int32_t* last, int32_t v) {
    for (; first != last; ++first)
        if (*first == v) return true;
    return false;
}

std::vector<SkinEntry> Build() {
    std::vector<SkinEntry> rows;
    for (int32_t id = 0; id < 40; ++id) {
        const int32_t r = id / 4, k = id % 4;
        SkinEntry e;
        e.id = id;
        e.position = id;
        e.back = kSetLooks[k].back;
        e.front = kSetLooks[k].front;
        e.behindEyes = kSetLooks[k].behindEyes;
        if (k == 0) e.price = 500 * (r + 1);
        if (k == 1) e.price = 1000 + 1000 * r;
        if (k == 2) e.price = 10 + 5 * r, e.soft = false;
        if (k == 3) {
            e.kigurumi = Contains(std::begin(kKigurumiSets), std::end(kKigurumiSets), r);
            e.back = e.back || e.kigurumi;  // a costume's hood sits behind the head
            e.front = e.front && !e.kigurumi;
            if (r % 2 == 0)
                e.video = true;
            else
                e.price = 30 + 5 * r, e.soft = false;
        }
        rows.push_back(e);
    }
    for (int32_t id = SkinCatalogue::quillonSkin; id <= SkinCatalogue::lastEventSkin; ++id) {
        SkinEntry e;
        e.id = id;
        e.position = id;
        e.kigurumi = Contains(std::begin(kKigurumiEvents), std::end(kKigurumiEvents), id);
        e.back = e.kigurumi || Contains(std::begin(kBackEvents), std::end(kBackEvents), id);
        e.front = Contains(std::begin(kFrontEvents), std::end(kFrontEvents), id);
        rows.push_back(e);
    }
    return rows;
}

}  // namespace

namespace SkinCatalogue {

const std::vector<SkinEntry>& Entries() {
    static const std::vector<SkinEntry> rows = Build();
    return rows;
}

std::string SpriteName(int32_t id, const char* layer) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "skins/s%02d/%s", int(id), layer);
    return buf;
}

}  // namespace SkinCatalogue

#include "social/AlternateShare.h"

#include <algorithm>
#include <string>

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "social/HShare.h"
#include "social/SkinnedFigure.h"

namespace {
constexpr float kFigureScale = 1.25f;
}

eng::FieldTable<AlternateShare> AlternateShare::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &AlternateShare::loader},
            {"all", &AlternateShare::all, Need::required},
            {"background", &AlternateShare::background, Need::required},
            {"backgroundColors", &AlternateShare::backgroundColors, Need::required},
            {"paternColors", &AlternateShare::paternColors, Need::required},
            {"paternCats", &AlternateShare::paternCats, Need::required},
            {"catContainer", &AlternateShare::catContainer, Need::required}};
}

void AlternateShare::Awake() {
    instance = this;
    all->SetActive(false);
}

void AlternateShare::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
bool Ready() {
    if (AlternateShare::instance && HShare::instance) return true;
    eng::Log::Write("[SHARE] no share composition in the scene: nothing is shared");
    return false;
}

// The share is done: the composition goes and the caller hears of it.
void Finished() {
    AlternateShare& a = *AlternateShare::instance;
    a.all->SetActive(false);
    if (a.callbackFunction) a.callbackFunction();
}
}  // namespace

void AlternateShare::PrepareForSkin(int32_t skinIndex, const std::function<void()>& done, bool mainMenu) {
    if (!Ready()) return;
    const int32_t restaurant = GeneralStats::actualScenario ? GeneralStats::actualScenario->content() : 0;
    instance->Compose(GeneralStats::GetChef(restaurant), skinIndex, done);
    if (mainMenu)
        HShare::instance->PrepareMainShare(Finished);
    else
        HShare::instance->PrepareSkinShare(Finished);
}

void AlternateShare::PrepareForChef(int32_t nindex, const std::function<void()>& done) {
    if (!Ready()) return;
    instance->Compose(nindex, -1, done);
    HShare::instance->PrepareChefShare(Finished);
}

void AlternateShare::Compose(int32_t chefIndex, int32_t skinIndex, const std::function<void()>& done) {
    callbackFunction = done;
    if (chef) GetWorld().Destroy(*chef);
    chef = CreateSkinnedFigure(chefIndex, *catContainer, "PlayerFront", *loader, kFigureScale, skinIndex);
    const size_t pairs = std::min(backgroundColors.size(), paternColors.size());
    if (pairs > 0) {
        const size_t pick = size_t(GetWorld().services().random->Range(0, int(pairs)));
        background->color = backgroundColors[pick];
        for (eng::Image* cat : paternCats) cat->color = paternColors[pick];
    }
    all->SetActive(true);
}

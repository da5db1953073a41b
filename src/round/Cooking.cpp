/*
 * Connects the cooking round to the scene: it registers the button handlers and the state report,
 * advances the display timers, and builds the pictures of the order and of the burger on the
 * counter. Awake must run first, because it pads the button lists that RefreshButtons indexes
 * without checks. Update works only while a round is playing and ends by handing the frame to
 * RoundStep. The counter burger is kept in two parallel lists, spawnedIngredientsIngame and
 * counterLayers_, which AddCounterIngredient extends and ClearCounterBurger empties together.
 */
#include "round/Cooking.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/SpriteAtlas.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "round/IngameCoinsController.h"
#include "round/LimitGroup.h"
#include "round/OrderDisplay.h"
#include "round/Pause.h"
#include "round/RoundFormat.h"
#include "audio/TazzoAudio.h"
#include "round/RoundEvents.h"
#include "round/Shake.h"
#include "round/ShakeAdditionController.h"

eng::FieldTable<Cooking> Cooking::Fields() {
    // The strings are the keys of the scene data, spelling included: renaming one only here would
    // cut its field off from the scene.
    return {{"game", &Cooking::game},
            {"interfaceExtra", &Cooking::interfaceExtra},
            {"ingameExtra", &Cooking::ingameExtra},
            {"burguerCheck", &Cooking::burguerCheck},
            {"extraCheck", &Cooking::extraCheck},
            {"batidoCheck", &Cooking::batidoCheck},
            {"interfaceShake", &Cooking::interfaceShake},
            {"ingameShake", &Cooking::ingameShake},
            {"debugClient", &Cooking::debugClient},
            {"interfaceBurguerParent", &Cooking::interfaceBurguerParent},
            {"ingameBurguerStart", &Cooking::ingameBurguerStart},
            {"burguerEndPos", &Cooking::burguerEndPos},
            {"extraEndPos", &Cooking::extraEndPos},
            {"shakeEndPos", &Cooking::shakeEndPos},
            {"burguerMovement", &Cooking::burguerMovement},
            {"burguerIngredientsButtonsImage", &Cooking::burguerIngredientsButtonsImage},
            {"burguerIngredientsButtons", &Cooking::burguerIngredientsButtons},
            {"burguerIngredientsButtonSpriteRenderers", &Cooking::burguerIngredientsButtonSpriteRenderers},
            {"burguerIngredientsButtonLock", &Cooking::burguerIngredientsButtonLock},
            {"burguerIngredientsButtonsLimit", &Cooking::burguerIngredientsButtonsLimit},
            {"extrasButtonImage", &Cooking::extrasButtonImage},
            {"extrasButtons", &Cooking::extrasButtons},
            {"extrasButtonSpriteRenderers", &Cooking::extrasButtonSpriteRenderers},
            {"extrasButtonLock", &Cooking::extrasButtonLock},
            {"extrasIngredientsButtonsLimit", &Cooking::extrasIngredientsButtonsLimit},
            {"toppingButtonImage", &Cooking::toppingButtonImage},
            {"toppingButton", &Cooking::toppingButton},
            {"toppingButtonSpriteRenderers", &Cooking::toppingButtonSpriteRenderers},
            {"toppingButtonLock", &Cooking::toppingButtonLock},
            {"toppingButtonLimit", &Cooking::toppingButtonLimit},
            {"sirupButtonImage", &Cooking::sirupButtonImage},
            {"sirupButton", &Cooking::sirupButton},
            {"sirupButtonSpriteRenderers", &Cooking::sirupButtonSpriteRenderers},
            {"sirupButtonLock", &Cooking::sirupButtonLock},
            {"sirupButtonLimit", &Cooking::sirupButtonLimit},
            {"milkButtonImage", &Cooking::milkButtonImage},
            {"milkButton", &Cooking::milkButton},
            {"milkButtonSpriteRenderers", &Cooking::milkButtonSpriteRenderers},
            {"milkButtonLock", &Cooking::milkButtonLock},
            {"milkButtonLimit", &Cooking::milkButtonLimit},
            {"colorButtonsLimit", &Cooking::colorButtonsLimit},
            {"closedButtonSprite", &Cooking::closedButtonSprite},
            {"unlockedButtonSprite", &Cooking::unlockedButtonSprite},
            // The restaurant's kitchen art comes from the loader's atlas; itemSprite stands in for
            // a picture it lacks.
            {"itemSprite",
             [](Cooking& k, const eng::FieldReader& r) {
                 k.look.atlas = r.context().loader.atlas();
                 r.Read(k.look.fallback);
             }},
            {"timeBar", &Cooking::timeBar},
            {"clientTimeBar", &Cooking::clientTimeBar},
            {"clients", &Cooking::clients},
            {"gameTimeText", &Cooking::gameTimeText},
            {"closedSign", &Cooking::closedSign},
            {"pause", &Cooking::pause},
            {"tutorialArrow", &Cooking::tutorialArrow},
            {"tutorialVeil", &Cooking::tutorialVeil},
            {"tutorialIngredientMask", &Cooking::tutorialIngredientMask},
            {"tutorialOrderMask", &Cooking::tutorialOrderMask},
            {"onFireDisplay", &Cooking::onFireDisplay},
            {"burguerContainer", &Cooking::burguerContainer},
            {"shakeAdittion", &Cooking::shakeAdittion},
            {"ingameCoinsController", &Cooking::ingameCoinsController},
            {"orderTable", &Cooking::orderTable},
            {"orderTableVeil", &Cooking::orderTableVeil},
            {"orderTableAnimDuration", &Cooking::orderTableAnimDuration},
            {"orderDelay", &Cooking::orderDelay},
            {"onFireDiplayTime", &Cooking::onFireDiplayTime},
            {"ingredientAnimTime", &Cooking::ingredientAnimTime},
            {"ingredientAnimScaler", &Cooking::ingredientAnimScaler}};
}

namespace {

// The order display shows the burger smaller than the counter.
constexpr float kDisplayScale = 0.85f;
// The camera size the order display was laid out for.
constexpr float kDesignOrthographicSize = 4.1f;

// UI items are placed by their rectangle's anchored position.
eng::Vec2& Anchored(eng::Node& node) {
    return node.EnsureRect().anchoredPosition;
}

// A handler argument as an index; anything that is not a plain integer is ignored.
bool ParseIndex(const std::string& text, int32_t& out) {
    // from_chars takes no leading blank or plus sign, and reports an empty or overflowing text
    // through ec. The end check rejects trailing text: "3x" stops at the x and fails, though out
    // already holds 3, so out counts only when the result is true.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

nlohmann::json OrderJson(const CookingOrder& o) {
    // Filled in place: a list of pairs would be built, copied and converted each time, and the
    // bot asks for every order of the round several times a game second.
    nlohmann::json j = nlohmann::json::object();
    j["color1"] = o.color1;
    j["color2"] = o.color2;
    j["color3"] = o.color3;
    j["color4"] = o.color4;
    j["color1Done"] = o.color1Done;
    j["color2Done"] = o.color2Done;
    j["color3Done"] = o.color3Done;
    j["color4Done"] = o.color4Done;
    j["siropeAdded"] = o.siropeAdded;
    j["siropeDone"] = o.siropeDone;
    j["toppingAdded"] = o.toppingAdded;
    j["toppingDone"] = o.toppingDone;
    j["extraDone"] = o.extraDone;
    j["extraAdded"] = o.extraAdded;
    j["ingredients"] = o.ingredients;
    j["totalClientTime"] = o.totalClientTime;
    j["leftClientTime"] = o.leftClientTime;
    j["burguerSequence"] = o.burguerSequence;
    j["finished"] = o.finished;
    j["onFire"] = o.onFire;
    j["onFireFinished"] = o.onFireFinished;
    j["fails"] = o.fails;
    return j;
}

// The first five stand in the same order as the handlers array in Awake, which pairs them by
// position; a new indexed handler has to be added at the same place in both. OnDestroy walks the
// whole list.
const char* const kHandlers[] = {"Cooking.ChooseIngredient", "Cooking.Extra",   "Cooking.Color",
                                 "Cooking.Sirope",           "Cooking.Topping", "Cooking.Pause"};

}  // namespace

void Cooking::Awake() {
    instance = this;
    // Lists from the scene may be short; missing entries are absent buttons.
    for (auto* list : {&burguerIngredientsButtonSpriteRenderers, &burguerIngredientsButtonLock})
        list->resize(9);
    burguerIngredientsButtonsImage.resize(9);
    burguerIngredientsButtons.resize(9);
    burguerIngredientsButtonsLimit.resize(9);
    for (auto* list : {&extrasButtonSpriteRenderers, &extrasButtonLock}) list->resize(3);
    extrasButtonImage.resize(3);
    extrasButtons.resize(3);
    extrasIngredientsButtonsLimit.resize(3);
    colorButtonsLimit.resize(3);
    using Handler = void (Cooking::*)(int32_t);
    const Handler handlers[] = {&Cooking::ChooseIngredient, &Cooking::Extra, &Cooking::Color,
                                &Cooking::Sirope, &Cooking::Topping};
    // Stops before "Cooking.Pause", which takes no index and is registered on its own below. Each
    // lambda copies its method pointer, since the array is gone once Awake returns.
    for (size_t i = 0; i < 5; ++i)
        eng::Handlers::Register(kHandlers[i], [this, h = handlers[i]](const std::string& arg) {
            int32_t index = 0;
            if (ParseIndex(arg, index)) (this->*h)(index);
        });
    eng::Handlers::Register("Cooking.Pause", [this](const std::string&) { Pause(); });
    eng::StateReport::Register("round", [this] { return StateJson(); });
    RefreshVeil();
    if (onFireDisplay) onFireDisplay->SetActive(false);
    // Homes are read here, before a slide can move the holders; read later, they could record a
    // place halfway out.
    if (burguerContainer) burgerHomeX_ = Anchored(*burguerContainer).x;
    if (ingameExtra) extraHomeX_ = Anchored(*ingameExtra).x;
    if (ingameShake) shakeHomeX_ = Anchored(ingameShake->GetNode()).x;
}

void Cooking::OnDestroy() {
    // The handlers and the report captured this, so they have to be withdrawn before the component
    // goes away.
    for (const char* name : kHandlers) eng::Handlers::Unregister(name);
    eng::StateReport::Unregister("round");
    GetWorld().scheduler().StopAll(this);
    // A newer instance may already have taken the slot, and it must not be cleared.
    if (instance == this) instance = nullptr;
}

void Cooking::Update() {
    // Outside a round the display timers freeze instead of running out.
    if (!Playing()) return;
    const float dt = GetTime().deltaTime;
    // The order display's items glide to their targets (with reduced motion they are there).
    const float glide = GetWorld().ReducedMotion() ? 1.f : std::min(1.f, dt * 10);
    for (auto& item : spawnedIngredients)
        if (item.ingredient) {
            eng::Vec2& p = Anchored(*item.ingredient);
            // The gap shrinks by a share each frame: at dt 0.02 glide is 0.2, so an item 40 units
            // away moves 8. The cap at 1 makes a frame of 0.1 s or longer land on the target
            // instead of passing it.
            p.y += (item.targetPos.y - p.y) * glide;
        }
    // Below zero means idle for these three. The frame that crosses zero leaves a timer negative,
    // and from then on it is no longer touched.
    for (float* timer : {&burguerAnimTimer, &extraAnimTimer, &shakeAnimTimer})
        if (*timer >= 0) *timer -= dt;
    if (errorAnimTimer > 0) errorAnimTimer -= dt;
    if (onFireDiplayTimer >= 0) {
        onFireDiplayTimer -= dt;
        // True on one frame per showing, the one that crosses zero: 0.01 left with dt 0.02 gives
        // -0.01 and hides the display. After that the outer test fails.
        if (onFireDiplayTimer < 0 && onFireDisplay) onFireDisplay->SetActive(false);
    }
    // Comes after the timers, so one that is started during this step loses no time until the next
    // frame.
    RoundStep(dt);
}

eng::Random& Cooking::Rng() const {
    // Dereferenced without a check: the services must hold a random source, whereas ShowOrder
    // copes without a renderer.
    return *GetWorld().services().random;
}

void Cooking::Log(const std::string& line) const {
    RoundEvents::log.Emit(line + "\n\n");
}

void Cooking::Sound(const std::string& name) const {
    TazzoAudio::WEvent(name, 0, 1, 1);
}

void Cooking::ShowPicture(eng::Node* holder, IngredientLook::Kind kind, int32_t index, float scale) {
    if (!holder) return;
    // The old picture goes even when the new index is -1, so nothing stale is left under a hidden
    // holder.
    for (auto& child : holder->children()) GetWorld().Destroy(*child);
    holder->SetActive(index != -1);
    if (index != -1) look.Make(*holder, kind, index, scale);
}

// Rebuilds the display from actualOrder, which must not be null. It also empties the glass on the
// counter, but the counter burger stays; ClearCounterBurger handles that.
void Cooking::ShowOrder() {
    if (ingameShake) ingameShake->Reset();
    for (auto& item : spawnedIngredients)
        if (item.ingredient) GetWorld().Destroy(*item.ingredient);
    // Update glides each node in this list, so pointers to destroyed nodes cannot stay in it.
    spawnedIngredients.clear();
    const Order& o = *actualOrder;
    if (interfaceBurguerParent) {
        if (eng::Renderer* renderer = GetWorld().services().renderer) {
            const eng::Vec2i size = renderer->OutputSize();
            // The canvas already follows the camera: only the screen's shape shrinks the display.
            const float k = OrderDisplay::Scale(float(size.x), float(size.y), kDesignOrthographicSize);
            interfaceBurguerParent->localScale = {k, k, 1};
        }
        std::vector<float> pivots;
        // The layers are drawn at kDisplayScale, so the steps between them shrink by the same
        // factor; unscaled steps would leave gaps in the stack.
        for (int32_t ingredient : o.burguerSequence)
            pivots.push_back(IngredientLook::NextPivot(ingredient) * kDisplayScale);
        const std::vector<float> heights = OrderDisplay::Heights(pivots, burguerMovement);
        // Each height is matched with the ingredient of the same index, so Heights must not return
        // more entries than the sequence has.
        for (size_t i = 0; i < heights.size(); ++i) {
            eng::Node& node = look.Make(*interfaceBurguerParent, IngredientLook::Kind::Layer,
                                        o.burguerSequence[i], kDisplayScale);
            Anchored(node) = {0, heights[i]};
            // Both stored positions equal the current one, so the glide in Update has nothing to
            // do until a target is changed.
            spawnedIngredients.push_back({&node, {0, heights[i], 0}, {0, heights[i], 0}});
        }
    }
    // Both glasses wear the restaurant's own cream.
    const eng::Sprite* cream =
        look.atlas ? look.atlas->Find("kitchen/" + std::to_string(look.restaurant) + "/cream") : nullptr;
    // For restaurant 2 the name looked up is "kitchen/2/cream". With no atlas, or no such picture
    // in it, the glasses keep the cream they have.
    for (Shake* glass : {interfaceShake, ingameShake})
        if (glass && cream) glass->creamSprite = cream;
    if (interfaceShake) {
        interfaceShake->Reset();
        // -1 marks a part the order does not ask for. Sirup and topping are only tested against
        // it: whatever other index is stored, item 0 is drawn.
        if (o.color1 != -1) interfaceShake->DoColor(o.color1, o.color2, o.color3, o.color4);
        if (o.siropeAdded != -1) interfaceShake->DoSirup(0);
        if (o.toppingAdded != -1) interfaceShake->DoTopping(0);
    }
    ShowPicture(interfaceExtra, IngredientLook::Kind::Extra, o.extraAdded, 0.7f);
}

void Cooking::ClearCounterBurger() {
    // The nodes are destroyed while the list still holds them; clearing it first would lose them
    // and leave the pictures on the counter.
    for (eng::Node* node : spawnedIngredientsIngame)
        if (node) GetWorld().Destroy(*node);
    spawnedIngredientsIngame.clear();
    counterLayers_.clear();
    // With the list empty this puts the container back to scale 1, so the next burger starts at
    // full size.
    FitCounterBurger();
}

// A tall burger shrinks to stay below the order paper instead of growing behind it. Both hang
// from the top of the round's area, so the room is the same at every screen shape. The paper's
// bottom is taken as drawn (through the order display's scale), in the burger's area.
void Cooking::FitCounterBurger() {
    if (!burguerContainer) return;
    float scale = 1;
    if (orderTable && !spawnedIngredientsIngame.empty() && burguerContainer->parent()) {
        constexpr float kGap = 12;
        const eng::Rect table = orderTable->RectInCanvas();
        // The paper hangs under another parent, so its corner is brought into the space the
        // container is placed in before the two are compared.
        const float tableBottom = burguerContainer->parent()->WorldToLocal({table.x, table.y}).y;
        // The container's own offset is taken off, which leaves the height a burger may reach
        // above the container's origin, less the gap.
        const float room = tableBottom - kGap - burguerContainer->LocalMatrix().ty;
        eng::Node& top = *spawnedIngredientsIngame.back();
        const eng::RectTransform& r = top.EnsureRect();
        // The top edge is the layer's position plus the part of its height above the pivot: y 200,
        // height 60, pivot 0.5 and scale 1 give 230. This is in the container's own units, which
        // its scale does not affect, so repeated calls do not shrink the burger further.
        const float height = r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y) * top.localScale.y;
        // A height of 230 in a room of 184 gives 0.8. Without the test on room, a paper at or
        // below the container's origin would give a zero or negative scale and hide or flip the
        // burger.
        if (height > room && room > 0) scale = room / height;
    }
    burguerContainer->localScale = {scale, scale, 1};
}

void Cooking::AddCounterIngredient(int32_t index) {
    if (!burguerContainer) return;
    eng::Node& node = look.Make(*burguerContainer, IngredientLook::Kind::Layer, index, 1);
    // The place of the first layer, or the origin when the scene names no start; with layers
    // already there it is replaced below.
    Anchored(node) = ingameBurguerStart ? Anchored(*ingameBurguerStart) : eng::Vec2{};
    if (!spawnedIngredientsIngame.empty()) {
        const size_t below = spawnedIngredientsIngame.size() - 1;
        // The step up belongs to the ingredient underneath, not to the new one, which is why
        // counterLayers_ remembers what each node shows.
        Anchored(node) = Anchored(*spawnedIngredientsIngame.back()) +
                         eng::Vec2{0, IngredientLook::NextPivot(counterLayers_[below])};
    }
    spawnedIngredientsIngame.push_back(&node);
    // Sized from the node list instead of pushed to, so both lists have the same length after each
    // call.
    counterLayers_.resize(spawnedIngredientsIngame.size());
    counterLayers_.back() = index;
    // Each new layer raises the top, so the fit is worked out again.
    FitCounterBurger();
}

void Cooking::ShowCounterExtra(int32_t index) {
    ShowPicture(ingameExtra, IngredientLook::Kind::Extra, index, 0.8f);
}

void Cooking::RefreshButtons() {
    // One button: interactable and pictured exactly when unlocked, a lock otherwise.
    auto set = [this](eng::Button* button, eng::Image* background, eng::Node* holder, eng::Node* lock,
                      bool unlocked, IngredientLook::Kind kind, int32_t index, float scale) {
        if (button) button->interactable = unlocked;
        if (background) background->sprite = unlocked ? unlockedButtonSprite : closedButtonSprite;
        if (holder) {
            // Cleared in both cases: a locked button shows no picture, and an unlocked one would
            // otherwise gain another copy at each refresh.
            for (auto& child : holder->children()) GetWorld().Destroy(*child);
            if (unlocked) look.Make(*holder, kind, index, scale);
        }
        if (lock) lock->SetActive(!unlocked);
    };
    // The sets name what is locked, so a button is open when its index is not in them.
    const auto lockedBurger = BurguerIngredientsExcluded();
    for (int32_t i = 0; i < 9; ++i) {
        const size_t s = static_cast<size_t>(i);
        set(burguerIngredientsButtons[s], burguerIngredientsButtonsImage[s],
            burguerIngredientsButtonSpriteRenderers[s], burguerIngredientsButtonLock[s],
            !lockedBurger.count(i), IngredientLook::Kind::Icon, i, 1);
    }
    const auto lockedExtras = ExtrasExcluded();
    for (int32_t i = 0; i < 3; ++i) {
        const size_t s = static_cast<size_t>(i);
        set(extrasButtons[s], extrasButtonImage[s], extrasButtonSpriteRenderers[s], extrasButtonLock[s],
            !lockedExtras.count(i), IngredientLook::Kind::Extra, i, 0.66f);
    }
    const auto shakes = UnlockedShakesIndex();
    // Milk has no unlock test of its own here: its button opens once recipe 14, the last of the
    // catalogue, is among the unlocked shakes.
    const bool milk = std::find(shakes.begin(), shakes.end(), 14) != shakes.end();
    set(toppingButton, toppingButtonImage, toppingButtonSpriteRenderers, toppingButtonLock,
        ShakeToppingActive(), IngredientLook::Kind::Cream, 0, 0.78f);
    set(sirupButton, sirupButtonImage, sirupButtonSpriteRenderers, sirupButtonLock, ShakeSirupActive(),
        IngredientLook::Kind::Sirup, 0, 1);
    set(milkButton, milkButtonImage, milkButtonSpriteRenderers, milkButtonLock, milk,
        IngredientLook::Kind::Milk, 0, 1);
}

void Cooking::ResetOrderTable() {
    if (orderTable) orderTable->localScale = {1, 1, 1};
    // Only the alpha is cleared, so the veil keeps its tint for the next fade.
    if (orderTableVeil)
        if (auto* veil = orderTableVeil->Get<eng::Image>()) veil->color.a = 0;
}

void Cooking::ShowClock() {
    // The sign hangs in the kitchen for as long as the restaurant is closed: the clock alone is
    // easy to miss while serving the last client.
    if (closedSign) closedSign->SetActive(closed && playing_);
    // The sign is handled before this return, so it also works in a scene without a clock text.
    if (!gameTimeText) return;
    // A closed restaurant shows the localized word in place of the time. Otherwise a time below
    // zero is shown as 0.
    gameTimeText->text =
        closed ? Localization::GetText("closed_sign", 0) : RoundFormat::Fixed(gameTime > 0 ? gameTime : 0, 0);
}

nlohmann::json Cooking::StateJson() const {
    nlohmann::json list = nlohmann::json::array();
    // Entries are dereferenced unchecked, so orders must not hold a null pointer.
    for (const auto& o : orders) list.push_back(OrderJson(*o));
    nlohmann::json j = nlohmann::json::object();
    j["gameTime"] = gameTime;
    j["baseGameTimeFinal"] = baseGameTimeFinal;
    j["closed"] = closed;
    j["relaxedRound"] = relaxedRound;
    j["rounds"] = rounds;
    j["orderDelayTimer"] = orderDelayTimer;
    j["endedOrder"] = endedOrder;
    j["tapRow"] = tapRow;
    j["onFire"] = onFire;
    j["forceEasyOrder"] = forceEasyOrder;
    j["normalOrdersRow"] = normalOrdersRow;
    j["prizePoolNormal"] = prizePoolNormal;
    j["prizePoolHard"] = prizePoolHard;
    j["prizePoolTip"] = prizePoolTip;
    j["prizePoolOnFire"] = prizePoolOnFire;
    // Relies on actualOrder being set at all times; it starts as an empty order, so a report asked
    // for before the first round works too.
    j["actualOrder"] = OrderJson(*actualOrder);
    j["orders"] = std::move(list);
    j["burguerSequenceIndex"] = burguerSequenceIndex;
    j["tutorialSequence"] = tutorialSequence;
    j["tutorialSequenceIndex"] = tutorialSequenceIndex;
    j["clientsServed"] = clientsServed;
    j["lastClient"] = lastClient;
    // Asks Playing(), the same test that gates Update, not the playing_ flag, so the report agrees
    // with whether the round is advancing.
    j["playing"] = Playing();
    return j;
}

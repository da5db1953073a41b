/*
 * Builds a chef from the shared template and changes how it looks by swapping sprites, switching
 * renderers and moving arms. Instantiate creates the node and SetFigure gives it one chef's art;
 * InPanel adds the scale, layer, skin and face a panel needs. Faces share onFire and timer: a
 * temporary face starts the timer, and Update falls back to ResetExpression, which picks the
 * normal or the burning look from onFire. Most references come from the scene and may be unset, so
 * the helpers skip null ones.
 */
#include "game/shared/ChefController.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/shared/CharacterPart.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"

eng::FieldTable<ChefController> ChefController::Fields() {
    return {{eng::fromLoader, &ChefController::atlas},
            {"index", &ChefController::index},
            {"figure", &ChefController::figure},
            {"normalEyes", &ChefController::normalEyes},
            {"normalMouth", &ChefController::normalMouth},
            {"fireEyes", &ChefController::fireEyes},
            {"lockedRenderers", &ChefController::lockedRenderers},
            {"lockRenderer", &ChefController::lockRenderer},
            {"fire", &ChefController::fire},
            {"skinBack", &ChefController::skinBack},
            {"skinBody", &ChefController::skinBody},
            {"skinArms", &ChefController::skinArms},
            {"skinFront", &ChefController::skinFront},
            {"skinBehindEyes", &ChefController::skinBehindEyes},
            {"kigurumiHide", &ChefController::kigurumiHide},
            {"normalMouthSprite", &ChefController::normalMouthSprite},
            {"openHappyMouthSprite", &ChefController::openHappyMouthSprite},
            {"openOnFireMouthSprite", &ChefController::openOnFireMouthSprite},
            {"normalEyesSprite", &ChefController::normalEyesSprite},
            {"closedHappyEyesSprite", &ChefController::closedHappyEyesSprite},
            {"closedArrowEyesSprite", &ChefController::closedArrowEyesSprite},
            {"closedAngryMouth", &ChefController::closedAngryMouth},
            {"fireSpeed", &ChefController::fireSpeed},
            {"fireEndScale", &ChefController::fireEndScale},
            {"armsRend", &ChefController::armsRend},
            {"arms", &ChefController::arms},
            {"armIdlePosition", &ChefController::armIdlePosition},
            {"armUpPosition", &ChefController::armUpPosition},
            {"notification", &ChefController::notification},
            {"extraParts", &ChefController::extraParts}};
}

namespace {
// The parts drawn for each chef; the rest (expressions, flame, padlock, marker) are shared.
const std::array<const char*, 8> kOwnParts{"head", "ears", "eyes_normal", "body",
                                           "tail", "arm",  "headgear",    "accessory"};

void Show(eng::SpriteRenderer* r, bool on) {
    if (r) r->SetEnabled(on);
}
}  // namespace

std::string ChefController::PartName(int32_t chefIndex, const std::string& part) {
    // Sixteen bytes hold any 32-bit index: "c", up to eleven characters and the terminator. The
    // number is padded to two digits, so 12 gives "c12" and 3 gives "c03".
    char folder[16];
    std::snprintf(folder, sizeof folder, "c%02d", int(chefIndex));
    return std::string("chefs/") + folder + "/" + part;
}

ChefController* ChefController::Instantiate(eng::SceneLoader& loader, int32_t chefIndex, eng::Node* parent) {
    std::string error;
    eng::Node* node = loader.Instantiate(kTemplate, parent, &error);
    if (!node) {
        eng::Log::Write("chef template: " + error);
        return nullptr;
    }
    // Null if the template's node carries no ChefController; unlike a failed load, this is not
    // logged.
    auto* chef = node->Get<ChefController>();
    if (chef) chef->SetFigure(chefIndex);
    return chef;
}

ChefController& ChefController::InPanel(eng::SceneLoader& loader, int32_t chefIndex, eng::Node& panel,
                                        float scale, const std::string& layer, bool happy,
                                        const FigureSkin* skin) {
    ChefController* chef = Instantiate(loader, chefIndex, &panel);
    if (!chef) throw std::logic_error("a panel cannot build a chef from " + std::string(kTemplate));
    // At scale 0.5 one world unit of the figure becomes 96 canvas units.
    const float unitsPerWorldUnit = kArtPixelsPerUnit * scale;
    chef->GetNode().localScale = {unitsPerWorldUnit, unitsPerWorldUnit, 1};
    // Also sets the normal face and idle arms through ResetExpression, so it has to run before
    // HappyFace, which would otherwise be undone.
    chef->ActivateFire(false);
    chef->SetLocked(false);
    chef->SetLayerSoft(layer);
    chef->Wear(skin);
    if (happy) chef->HappyFace();
    return *chef;
}

void ChefController::SetFigure(int32_t chefIndex) {
    // Integer division: with four chefs to a restaurant, chef 7 belongs to restaurant 1. It is
    // done before the early return, so index is set even when the art needs no change.
    index = chefIndex / GeneralStats::chefsPerRestaurant;
    if (!atlas || chefIndex == figure) return;
    std::vector<eng::SpriteRenderer*> renderers;
    GetNode().GetInChildren(renderers);
    for (const char* part : kOwnParts) {
        const eng::Sprite* from = atlas->Find(PartName(figure, part));
        const eng::Sprite* to = atlas->Find(PartName(chefIndex, part));
        // A part that either figure lacks in the atlas is left as it is.
        if (!from || !to) continue;
        for (eng::SpriteRenderer* r : renderers)
            if (r->sprite == from) r->sprite = to;
        // The stored eye sprite changes too, or the next ResetExpression would bring back the old
        // figure's eyes.
        if (normalEyesSprite == from) normalEyesSprite = to;
    }
    figure = chefIndex;
}

void ChefController::Update() {
    const float t = float(GetTime().timeSinceLevelLoad);
    // The fire on the chef's head flickers, or stands still with reduced motion.
    const float scaleY =
        GetWorld().ReducedMotion() ? 1.f : 1.08f - eng::PingPong(t * fireSpeed, 1) * (1.08f - fireEndScale);
    for (eng::Node* f : fire)
        if (f) f->localScale.y = scaleY;
    // The reset runs once for a temporary face: the timer is then negative and this block is
    // skipped until a face sets it again.
    if (timer > 0) {
        timer -= GetTime().deltaTime;
        if (timer < 0) ResetExpression();
    }
}

// ---- faces

void ChefController::ShowEyes(bool on, const eng::Sprite* sprite) {
    for (eng::SpriteRenderer* e : normalEyes) {
        if (!e) continue;
        e->SetEnabled(on);
        // Assigned even when the eyes are being hidden, so they hold the right sprite when shown
        // again.
        e->sprite = sprite;
    }
}

void ChefController::ShowFireEyes(bool on) {
    for (eng::SpriteRenderer* e : fireEyes) Show(e, on);
}

void ChefController::SetMouth(const eng::Sprite* sprite) {
    if (!normalMouth) return;
    normalMouth->SetEnabled(true);
    normalMouth->sprite = sprite;
}

// Rebuilds the whole resting look from onFire alone: the burning eyes take the place of the normal
// ones, and the mouth and flame follow. The arms go to idle, so a caller that wants them raised
// must do it afterwards.
void ChefController::ResetExpression() {
    ShowEyes(!onFire, normalEyesSprite);
    IdlePose();
    SetMouth(onFire ? openOnFireMouthSprite : normalMouthSprite);
    ShowFireEyes(onFire);
    for (eng::Node* f : fire)
        if (f) f->SetActive(onFire);
}

// Lasts about a second, until Update resets it. On fire the chef keeps its burning mouth, but the
// closed happy eyes are shown instead of the fire eyes.
void ChefController::HappyFace() {
    timer = 1;
    ShowEyes(true, closedHappyEyesSprite);
    UpPose();
    SetMouth(onFire ? openOnFireMouthSprite : openHappyMouthSprite);
    ShowFireEyes(false);
}

// Uses the same one-second timer, so a sad face replaces a happy one and starts the time again.
void ChefController::SadFace() {
    timer = 1;
    SetMouth(closedAngryMouth);
    ShowEyes(true, closedArrowEyesSprite);
    IdlePose();
}

// Raises one arm and lowers the other, swapping at each call. The flag starts false, so the first
// tap raises arm 1 and the second arm 0.
void ChefController::Tap() {
    if (armAlternator) {
        ArmUp(0);
        ArmIdle(1);
    } else {
        ArmIdle(0);
        ArmUp(1);
    }
    armAlternator = !armAlternator;
}

void ChefController::ActivateFire(bool active) {
    // Set first because ResetExpression reads it. UpPose has to come after that call, which puts
    // the arms back to idle.
    onFire = active;
    ResetExpression();
    if (!active) return;
    UpPose();
    TazzoAudio::WEvent(SoundEvents::on_fire, 0, 1, 1);
}

// ---- arms

void ChefController::PlaceArm(size_t arm, const eng::Node& marker, float rotation) {
    if (arm >= arms.size() || !arms[arm]) return;
    eng::Node& a = *arms[arm];
    // The marker's world position is converted to the space of the arm's parent, so the marker may
    // sit elsewhere in the tree. An arm without a parent takes the world position itself.
    eng::Vec2 p = a.parent() ? a.parent()->WorldToLocal(marker.Position().xy()) : marker.Position().xy();
    // A marker at local x 0.3 puts arm 1 at 0.3 and arm 0 at -0.3.
    if (arm == 0) p.x = -p.x;
    a.localPosition.x = p.x;
    a.localPosition.y = p.y;
    a.localRotation = rotation;
}

void ChefController::ArmIdle(size_t arm) {
    if (armIdlePosition) PlaceArm(arm, *armIdlePosition, armIdlePosition->localRotation);
}

void ChefController::ArmUp(size_t arm) {
    if (!armUpPosition) return;
    const float r = armUpPosition->localRotation;
    // The turn is opposite for the two arms: a marker rotation of 30 gives arm 0 30 and arm 1 -30.
    // ArmIdle gives both the marker's own rotation.
    PlaceArm(arm, *armUpPosition, arm == 0 ? r : -r);
}

void ChefController::IdlePose() {
    ArmIdle(0);
    ArmIdle(1);
}

void ChefController::UpPose() {
    ArmUp(0);
    ArmUp(1);
}

// ---- locked look, layers, skins

void ChefController::SetLocked(bool locked) {
    for (eng::SpriteRenderer* r : lockedRenderers)
        if (r) r->color = locked ? kLockedTint : eng::Color{};
    Show(lockRenderer, locked);
    // Hidden first, so the early return below leaves no old marker showing.
    Show(notification, false);
    // The negative test must precede the cast to size_t, and index is -1 until a figure or the
    // scene sets it.
    if (!locked || !notification || index < 0 || size_t(index) >= GeneralStats::scenarioPrices.size() ||
        !GeneralStats::unlockedRestaurants || !GeneralStats::hardCoins)
        return;
    const bool open = (*GeneralStats::unlockedRestaurants)[size_t(index)].content();
    // Needs a restaurant not yet unlocked and enough hardCoins: at a price of 100, a balance of
    // 100 shows the marker and 99 does not.
    Show(notification,
         !open && GeneralStats::hardCoins->content() >= GeneralStats::scenarioPrices[size_t(index)]);
}

// The list may hold null entries, which the callers skip.
std::vector<eng::SpriteRenderer*> ChefController::LayeredRenderers() const {
    // The padlock and the marker follow the chef, or another layer would cover them.
    std::vector<eng::SpriteRenderer*> all = lockedRenderers;
    all.push_back(lockRenderer);
    all.push_back(notification);
    return all;
}

void ChefController::SetLayer(const std::string& layer) {
    for (eng::SpriteRenderer* r : LayeredRenderers())
        if (r && r->sortingLayer != layer) r->sortingLayer = layer;
}

void ChefController::SetLayerSoft(const std::string& layer) {
    // The first non-null locked renderer stands for the whole group: if it is already on the
    // layer, nothing is written. SetLayer compares them one by one instead, so it also corrects a
    // group whose layers differ.
    auto first = std::find_if(lockedRenderers.begin(), lockedRenderers.end(), [](auto* r) { return r; });
    if (first != lockedRenderers.end() && (*first)->sortingLayer == layer) return;
    for (eng::SpriteRenderer* r : LayeredRenderers())
        if (r) r->sortingLayer = layer;
}

void ChefController::SetSkin(const eng::Sprite* body, const eng::Sprite* armsSprite, const eng::Sprite* back,
                             const eng::Sprite* front, const eng::Sprite* behindEyes, bool isKigurumi,
                             int32_t skinIndex) {
    // Null sprites are assigned as well, which is how the previous skin's layers are cleared.
    if (skinBody) skinBody->sprite = body;
    if (skinBack) skinBack->sprite = back;
    if (skinFront) skinFront->sprite = front;
    if (skinBehindEyes) skinBehindEyes->sprite = behindEyes;
    for (eng::SpriteRenderer* a : skinArms)
        if (a) a->sprite = armsSprite;
    for (eng::SpriteRenderer* r : kigurumiHide) Show(r, !isKigurumi);
    for (CharacterPart* part : extraParts) {
        if (!part || !part->rend) continue;
        const auto& hide = part->hideInSkins;
        // A part listing skins 3 and 5 is hidden by skin 5. Wear passes -1 when there is no skin.
        const bool hidden = std::find(hide.begin(), hide.end(), skinIndex) != hide.end();
        part->rend->SetEnabled(part->rend->enabled() && !hidden);
    }
}

void ChefController::Wear(const FigureSkin* skin) {
    // Takes a pointer to one of the skin's name members, so a single lookup serves all five
    // layers. Without a skin, an atlas or a name it gives null, and SetSkin empties that layer.
    auto layer = [this, skin](const std::string FigureSkin::*name) -> const eng::Sprite* {
        return skin && atlas && !(skin->*name).empty() ? atlas->Find(skin->*name) : nullptr;
    };
    SetSkin(layer(&FigureSkin::body), layer(&FigureSkin::arms), layer(&FigureSkin::back),
            layer(&FigureSkin::front), layer(&FigureSkin::behindEyes), skin && skin->kigurumi,
            skin ? skin->id : -1);
}

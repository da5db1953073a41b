/*
 * Fills and shows one reusable popup for an ingredient, an extra or a shake. Each PreparePopup
 * method opens the popup, sets or hides both picture slots, resets the shake and ends in Finish,
 * which writes the title and starts the confetti and the cheer. Titles are built by static methods
 * that pick a text section, take an entry from it and wrap it as an exclamation, so they work
 * without an instance. Close hides everything and then emits the closed signal.
 */
#include "round/IngredientPopup.h"

#include <array>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "localization/Localization.h"
#include "localization/TextCase.h"
#include "persistence/GeneralStats.h"
#include "round/Objective.h"
#include "round/ConfetiController.h"
#include "round/Shake.h"

eng::FieldTable<IngredientPopup> IngredientPopup::Fields() {
    return {{"popup", &IngredientPopup::popup},
            {"extraSpriteRenderer", &IngredientPopup::extraSpriteRenderer},
            {"ingredientSpriteRenderer", &IngredientPopup::ingredientSpriteRenderer},
            {"shake", &IngredientPopup::shake},
            {"ingredientName", &IngredientPopup::ingredientName},
            {"popupCanvas", &IngredientPopup::popupCanvas},
            {eng::fromLoader, &IngredientPopup::atlas}};
}

namespace {


// Entry `zone` of `section`; no section names nothing.
std::string Named(const std::string& section, int32_t zone) {
    // The zone is the entry number inside the section, which is how one ingredient gets a
    // different name in each restaurant.
    return section.empty() ? std::string() : Localization::GetText(section, zone);
}

// Maps the burger layer number to the objective that owns its word section. Numbers without a case
// give an empty section, so their title is the exclamation pattern around an empty name.
std::string IngredientSection(int32_t ingredient) {
    switch (ingredient) {
        case 2:
            return ObjectiveWordSection(Objective::Egg);
        case 4:
            return ObjectiveWordSection(Objective::Letuce);
        case 5:
            return ObjectiveWordSection(Objective::Beacon);
        case 6:
            return ObjectiveWordSection(Objective::Tomato);
        case 8:
            return ObjectiveWordSection(Objective::Onion);
        default:
            return {};
    }
}

std::string ExtraSection(int32_t extra) {
    if (extra == 0) return ObjectiveWordSection(Objective::NuggetsExtra);
    if (extra == 2) return ObjectiveWordSection(Objective::MuffinExtra);
    return {};
}

// The name, capitalised, in the language's exclamation ("{0}!", "¡{0}!", "{0} !", "{0}！").
std::string Exclaimed(const std::string& text) {
    return Localization::Fill(Localization::GetText("exclaimed", 0), "{0}",
                              IngredientPopup::FirstLetterToUpperCaseOrConvertNullToEmptyString(text));
}

}  // namespace

void IngredientPopup::Awake() {
    instance = this;
    // The handler captures this object, so OnDestroy has to unregister it before the object is
    // gone.
    eng::Handlers::Register("IngredientPopup.Close", [this](const std::string&) { Close(); });
}

void IngredientPopup::OnDestroy() {
    eng::Handlers::Unregister("IngredientPopup.Close");
    // Cleared only while it still points here, so destroying an older popup does not drop a newer
    // one.
    if (instance == this) instance = nullptr;
}

std::string IngredientPopup::FirstLetterToUpperCaseOrConvertNullToEmptyString(const std::string& s) {
    return s.empty() ? std::string() : TextCase::UpperFirst(s);
}

std::string IngredientPopup::IngredientTitle(int32_t ingredient, int32_t zone) {
    return Exclaimed(Named(IngredientSection(ingredient), zone));
}

std::string IngredientPopup::ExtraTitle(int32_t extra, int32_t zone) {
    return Exclaimed(Named(ExtraSection(extra), zone));
}

// Syrup wins over cream, and a flavour is named only when both are false; extraInfo is then the
// entry in the flavour table and is otherwise unused.
std::string IngredientPopup::ShakeTitle(bool sirup, bool cream, int32_t extraInfo) {
    if (sirup) return Exclaimed(Localization::GetText("shake_extras", 1));
    if (cream) return Exclaimed(Localization::GetText("shake_extras", 0));
    return Exclaimed(Localization::Fill(Localization::GetText("ingredient_popup", 0), "{0}",
                                        Localization::GetText("shake_flavors", extraInfo)));
}

void IngredientPopup::Open() {
    if (popup && !popup->activeSelf()) popup->SetActive(true);
    if (popupCanvas && !popupCanvas->activeSelf()) popupCanvas->SetActive(true);
}

// An empty name, a missing atlas or an unknown sprite all hide the slot, so a picture from an
// earlier announcement never stays visible.
void IngredientPopup::ShowPicture(eng::Image* image, const std::string& sprite) {
    if (!image) return;
    const eng::Sprite* picture = atlas && !sprite.empty() ? atlas->Find(sprite) : nullptr;
    image->GetNode().SetActive(picture != nullptr);
    if (picture) image->sprite = picture;
}

void IngredientPopup::Finish(const std::string& title) {
    if (ingredientName) ingredientName->text = title;
    if (ConfetiController::instance) ConfetiController::instance->Play();
    TazzoAudio::WEvent(SoundEvents::wee, 0, 1, 1);
}

// Ingredient 5 in zone 2 shows "kitchen/2/icon_5" and takes entry 2 of the bacon section as its
// name.
void IngredientPopup::PreparePopupForIngredient(int32_t ingredient, int32_t zone) {
    Open();
    ShowPicture(ingredientSpriteRenderer,
                "kitchen/" + std::to_string(zone) + "/icon_" + std::to_string(ingredient));
    ShowPicture(extraSpriteRenderer, "");
    if (shake) shake->Reset();
    Finish(IngredientTitle(ingredient, zone));
}

void IngredientPopup::PreparePopupForExtra(int32_t extra, int32_t zone) {
    // A negative zone means the current restaurant. It is resolved first because both the sprite
    // path and the title use it; actualScenario must be set in that case.
    if (zone < 0) zone = GeneralStats::actualScenario->content();
    Open();
    ShowPicture(ingredientSpriteRenderer, "");
    ShowPicture(extraSpriteRenderer, "kitchen/" + std::to_string(zone) + "/extra_" + std::to_string(extra));
    if (shake) shake->Reset();
    Finish(ExtraTitle(extra, zone));
}

void IngredientPopup::PreparePopupForShake(const std::vector<int32_t>& colors, bool sirup, bool cream,
                                           int32_t extraInfo) {
    Open();
    ShowPicture(ingredientSpriteRenderer, "");
    ShowPicture(extraSpriteRenderer, "");
    if (shake) {
        // The reset comes before colouring, so nothing from the previously shown shake is carried
        // over.
        shake->Reset();
        // Unused slots stay at -1 and colours past the fourth are dropped: {3, 1} is passed on as
        // 3, 1, -1, -1.
        std::array<int32_t, 4> slots{-1, -1, -1, -1};
        for (size_t i = 0; i < colors.size() && i < slots.size(); ++i) slots[i] = colors[i];
        shake->DoColor(slots[0], slots[1], slots[2], slots[3]);
        if (sirup) shake->DoSirup(0);
        if (cream) shake->DoTopping(0);
    }
    // A shake with both syrup and cream is drawn with both, yet its title names the syrup alone.
    Finish(ShakeTitle(sirup, cream, extraInfo));
}

void IngredientPopup::Close() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    if (popup && popup->activeSelf()) popup->SetActive(false);
    if (popupCanvas) popupCanvas->SetActive(false);
    // Emitted after hiding, so a listener that opens the popup again for another item does not
    // have it hidden by the lines above.
    closed.Emit();
}

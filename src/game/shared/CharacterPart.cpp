/*
 * Binds the scene's renderer and skin list to the part's members.
 */
#include "game/shared/CharacterPart.h"

#include "engine/Fields.h"
#include "engine/SpriteRenderer.h"

eng::FieldTable<CharacterPart> CharacterPart::Fields() {
    return {{"rend", &CharacterPart::rend}, {"hideInSkins", &CharacterPart::hideInSkins}};
}

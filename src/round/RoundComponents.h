#pragma once
#include <vector>

namespace eng {
class FieldReader;
struct Sprite;
}  // namespace eng

// Registers the round's component types (the cooking round, its HUD pieces, the restaurant
// and its clients) with the scene loader's factory; each type declares its own fields.
void RegisterRoundComponents();

// A list of sprite names for the shake pictures: without an atlas (scenes built with no art)
// each entry is null; with one, a name it lacks is an error.
void ReadSpritesOrNone(std::vector<const eng::Sprite*>& list, const eng::FieldReader& r);

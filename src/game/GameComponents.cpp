// The game's component types as scene files name them.
#include "audio/TazzoAudio.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "game/Game.h"
#include "persistence/Tabulizer.h"

void RegisterGameComponents() {
    eng::ComponentFactory::Register("TazzoAudio", [](eng::LoadContext& c) { c.node.Add<TazzoAudio>(); });
    eng::ComponentFactory::Register("Tabulizer", [](eng::LoadContext& c) { c.node.Add<Tabulizer>(); });
}

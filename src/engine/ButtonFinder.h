#pragma once
#include <string>
#include <vector>

namespace eng {

class Button;
class Node;
class World;

// The interactable buttons of every live scene, in scene order (depth first).
std::vector<Button*> InteractableButtons(World& world);

// The interactable button bound to `handler` (and to `argument` when given) that a tap on its
// centre would reach. Null when there is none; `covered` then says which matching button is
// covered and by what, if one is.
Button* ReachableButton(World& world, const std::string& handler, const std::string* argument = nullptr,
                        std::string* covered = nullptr);

}  // namespace eng

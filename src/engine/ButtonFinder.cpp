/*
 * Walks the live node trees for usable buttons, then checks by raycast which one a tap would
 * really hit. ReachableButton filters the collected list by handler and argument and returns the
 * first that passes.
 */
#include "engine/ButtonFinder.h"

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/World.h"

namespace eng {

namespace {
void CollectButtons(Node& n, std::vector<Button*>& out) {
    // Skips the whole subtree of a destroyed node.
    if (n.IsDestroyed()) return;
    if (n.Holds(kButtonKind))
        for (auto& c : n.components())
            if (auto* b = static_cast<Button*>(c.get()); c->Is(kButtonKind) && b->IsInteractable())
                out.push_back(b);
    for (size_t i = 0; i < n.ChildCount(); ++i) CollectButtons(*n.Child(i), out);
}
}  // namespace

std::vector<Button*> InteractableButtons(World& world) {
    std::vector<Button*> out;
    for (auto& s : world.scenes())
        for (auto& r : s->roots()) CollectButtons(*r, out);
    return out;
}

Button* ReachableButton(World& world, const std::string& handler, const std::string* argument,
                        std::string* covered) {
    for (Button* b : InteractableButtons(world)) {
        if (b->handler != handler || (argument && b->argument != *argument)) continue;
        auto r = ScreenRectOfNode(b->GetNode());
        if (!r) continue;
        Graphic* top = world.events().Raycast({r->x + r->w / 2, r->y + r->h / 2});
        // The hit may be a graphic nested in the button, such as its label, so any ancestor that
        // is the button's node counts.
        for (Node* n = top ? &top->GetNode() : nullptr; n; n = n->parent())
            if (n == &b->GetNode()) return b;
        // Keeps only the first covered match, provided the caller passes an empty string.
        if (covered && covered->empty())
            *covered = b->GetNode().Path() + " is covered by " + (top ? top->GetNode().Path() : "nothing");
    }
    return nullptr;
}

}  // namespace eng

/*
 * Compares the comfort setting with the applied state on each update and flips the target
 * rectangles horizontally only when the two differ.
 */
#include "round/LeftHandedLayout.h"

#include "engine/Fields.h"
#include "round/RoundComfort.h"

eng::FieldTable<LeftHandedLayout> LeftHandedLayout::Fields() {
    return {{"targets", &LeftHandedLayout::targets}};
}

void LeftHandedLayout::Update() {
    const bool want = RoundComfort::Now().leftHanded;
    if (want != mirrored_) Mirror(want);
}

// Mirroring twice gives the scene's rectangle back, so nothing needs remembering.
void LeftHandedLayout::Mirror(bool on) {
    mirrored_ = on;
    for (eng::Node* node : targets) {
        if (!node) continue;
        eng::RectTransform& r = node->EnsureRect();
        // Saved because the next line overwrites it: anchors 0.7 to 0.9 become 0.1 to 0.3.
        const float minX = r.anchorMin.x;
        r.anchorMin.x = 1 - r.anchorMax.x;
        r.anchorMax.x = 1 - minX;
        r.pivot.x = 1 - r.pivot.x;
        r.anchoredPosition.x = -r.anchoredPosition.x;
    }
}

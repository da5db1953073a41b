#include "round/ArrowMovement.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Time.h"

eng::FieldTable<ArrowMovement> ArrowMovement::Fields() {
    return {{"movementScale", &ArrowMovement::movementScale},
            {"movementSpeed", &ArrowMovement::movementSpeed}};
}

void ArrowMovement::Update() {
    seconds_ += GetTime().deltaTime;
    const float y = std::sin(seconds_ * movementSpeed) * movementScale;
    if (eng::RectTransform* rect = GetNode().rect())
        rect->anchoredPosition = {0, y};
    else
        GetNode().localPosition = {0, y, 0};
}

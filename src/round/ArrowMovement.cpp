#include "round/ArrowMovement.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

void ArrowMovement::Update() {
    seconds_ += GetTime().deltaTime;
    const float y = std::sin(seconds_ * movementSpeed) * movementScale;
    if (eng::RectTransform* rect = GetNode().rect())
        rect->anchoredPosition = {0, y};
    else
        GetNode().localPosition = {0, y, 0};
}

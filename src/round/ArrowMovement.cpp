#include "round/ArrowMovement.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

void ArrowMovement::Update() {
    seconds_ += GetTime().deltaTime;
    GetNode().localPosition = {0, std::sin(seconds_ * movementSpeed) * movementScale, 0};
}

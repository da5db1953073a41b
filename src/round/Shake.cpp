#include "round/Shake.h"

#include "engine/Image.h"
#include "engine/Node.h"

eng::Color Shake::ColorOf(int32_t colour) {
    switch (colour) {
        case 0:
            return eng::Color::FromHex("#E8412C");
        case 1:
            return eng::Color::FromHex("#3D7BE0");
        case 2:
            return eng::Color::FromHex("#F6CF2E");
        default:
            return eng::Color::FromHex("#F7F4EE");
    }
}

void Shake::ResetShake() {
    SetColors(-1, -1, -1, -1);
    ShowSirup(false);
    ShowTopping(false);
}

void Shake::SetColors(int32_t c1, int32_t c2, int32_t c3, int32_t c4) {
    const int32_t colours[4]{c1, c2, c3, c4};
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i]) continue;
        layers[i]->GetNode().SetActive(colours[i] != -1);
        if (colours[i] == -1) continue;
        if (const eng::Sprite* picture = colorSprites[static_cast<size_t>(colours[i])]) {
            layers[i]->sprite = picture;
        } else {
            layers[i]->color = ColorOf(colours[i]);
        }
    }
}

void Shake::ShowSirup(bool on) {
    if (sirup) sirup->SetActive(on);
}

void Shake::ShowTopping(bool on) {
    if (topping) topping->SetActive(on);
}

/*
 * Moves a node between its parking spot and zero; the position it had before parking is not kept.
 */
#include "util/Parking.h"

#include "engine/Node.h"

void Park(eng::Node& node) {
    // 20 * 192 = 3840 canvas units on both axes.
    if (eng::RectTransform* r = node.rect())
        r->anchoredPosition = {kScreenParking.x * kCanvasUnitsPerWorldUnit,
                               kScreenParking.y * kCanvasUnitsPerWorldUnit};
    else
        node.SetPosition(kScreenParking);
}

void Unpark(eng::Node& node) {
    if (eng::RectTransform* r = node.rect())
        r->anchoredPosition = {0, 0};
    else
        node.localPosition = {0, 0, 0};
}

/*
 * Hands each pointer event unchanged to MainMenuController and keeps no state; the instance is
 * used without a null check, so the menu controller must exist whenever this area can receive
 * events.
 */
#include "game/CarouselSwipeArea.h"

#include "game/MainMenuController.h"

void CarouselSwipeArea::OnPointerDown(const eng::PointerEvent& e) {
    MainMenuController::instance->OnPointerDown(e);
}
void CarouselSwipeArea::OnBeginDrag(const eng::PointerEvent& e) {
    MainMenuController::instance->OnBeginDrag(e);
}
void CarouselSwipeArea::OnDrag(const eng::PointerEvent& e) {
    MainMenuController::instance->OnDrag(e);
}
void CarouselSwipeArea::OnEndDrag(const eng::PointerEvent& e) {
    MainMenuController::instance->OnEndDrag(e);
}
void CarouselSwipeArea::OnPointerClick(const eng::PointerEvent& e) {
    MainMenuController::instance->OnPointerClick(e);
}

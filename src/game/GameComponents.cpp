// The main screen's and the game flow's component types as scene files name them; each type
// declares its own fields.
#include "game/GameComponents.h"

#include "engine/Fields.h"
#include "game/AspectRatioCorrector.h"
#include "game/CameraController.h"
#include "game/CanvasFix.h"
#include "game/ChefsContainer.h"
#include "game/ChefPopup.h"
#include "game/ChefsUI.h"
#include "game/CoverView.h"
#include "game/Curtain.h"
#include "game/CarouselSwipeArea.h"
#include "game/DragController.h"
#include "game/GameControl.h"
#include "game/IngameCurtainController.h"
#include "game/InitEntry.h"
#include "game/MainMenuController.h"
#include "game/SaveNotices.h"
#include "game/ScreenTopPin.h"
#include "game/NewUpgradePanel.h"
#include "game/UpgradesPanelController.h"
#include "game/Veil.h"

// Call this before loading a scene that names these types. The strings are what scene data holds,
// so renaming a class may change the template argument but not the string, or existing scenes no
// longer find the type.
void RegisterGameComponents() {
    // GameControl::Start throws unless the scene also has, among others, MainMenuController,
    // UpgradesPanelController, ChefsUI, DragController and SaveNotices from this list.
    eng::RegisterComponent<GameControl>("GameControl");
    eng::RegisterComponent<Curtain>("Curtain");
    eng::RegisterComponent<InitEntry>("InitEntry");
    eng::RegisterComponent<CameraController>("CameraController");
    eng::RegisterComponent<CanvasFix>("CanvasFix");
    eng::RegisterComponent<AspectRatioCorrector>("AspectRatioCorrector");
    eng::RegisterComponent<IngameCurtainController>("IngameCurtainController");
    eng::RegisterComponent<Veil>("Veil");
    // CoverView's table has one field, undo, which is false unless the scene sets it.
    eng::RegisterComponent<CoverView>("CoverView");
    eng::RegisterComponent<ScreenTopPin>("ScreenTopPin");
    eng::RegisterComponent<ChefsContainer>("ChefsContainer");
    eng::RegisterComponent<MainMenuController>("MainMenuController");
    eng::RegisterComponent<UpgradesPanelController>("UpgradesPanelController");
    eng::RegisterComponent<NewUpgradePanel>("NewUpgradePanel");
    eng::RegisterComponent<ChefsUI>("ChefsUI");
    eng::RegisterComponent<ChefPopup>("ChefPopup");
    // DragController's table marks content and panels as required, and its Awake throws unless
    // exactly five panels are given.
    eng::RegisterComponent<DragController>("DragController");
    eng::RegisterComponent<CarouselSwipeArea>("CarouselSwipeArea");
    eng::RegisterComponent<SaveNotices>("SaveNotices");
    eng::RegisterComponent<SaveNoticePopup>("SaveNoticePopup");
}

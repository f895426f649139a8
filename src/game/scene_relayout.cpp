#include "game/scene_relayout.hpp"

#include "game/game_scene.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "play/level_manager.hpp"
#include "scenery/camera_manager.hpp"
#include "scenery/external_world_creator.hpp"
#include "screens/levels_list.hpp"
#include "screens/safe_area_inset.hpp"
#include "screens/selection_layout.hpp"

namespace aq {

void RelayOutScene(const GameScene& scene) {
    // The field is measured against the bottom bar, so the bars take the new insets first.
    GameObject* canvas = scene.canvasRect->gameObject();
    for (SafeAreaInset* inset : canvas->GetComponentsInChildren<SafeAreaInset>(true)) {
        inset->Apply();
    }
    scene.canvasRect->ApplyLayout();
    scene.externalWorld->Relayout();
    scene.cameraManager->PlaceCamera();
    scene.levelManager->RelayoutField();
    // The level selection, shown or not, widens for the new shape and its grid takes the
    // columns that gives, as a start at this size would.
    scene.selection.layout->Apply();
    scene.selection.levelsList->FitToArea();
}

}  // namespace aq

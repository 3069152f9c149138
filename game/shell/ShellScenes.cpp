/*
 * Registers the title scene and hands the loading screen the function that dresses its princess,
 * which later runs with that screen's placeholder.
 */
#include "game/shell/ShellScenes.h"

#include "game/common/flow/Loading.h"
#include "game/common/flow/SceneRegistration.h"
#include "game/shell/P007.h"
#include "game/widgets/Model.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"

void ShellScenes::registerAll() {
    registerScene<P007>(GameNumber_Title);
    Loading::setDressPrincess(dressPrincess);
}

void ShellScenes::dressPrincess(engine::Node* placeholder) {
    Model* princess = Model::create(placeholder, "dorra", true, false);
    // The placeholder stays visible if the model cannot be made.
    if (!princess) return;
    if (princess->getSkeleton()) princess->getSkeleton()->playAnimation("aniIdle", true, 0);
    placeholder->setVisible(false);
}

/*
 * Reads the saved board before the scene is built, so code run by createScene finds it loaded; a
 * failed creation leaves the running scene in place.
 */
#include "level/LevelStart.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/PreferBubbleGame.h"

namespace {
constexpr float kFadeSeconds = 0.6f;
}  // namespace

void startLevelScene() {
    DirtyMahjongSerialize::SemaphoreLevelData();
    PreferBubbleGame* scene = PreferBubbleGame::createScene();
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    // A fade needs a scene to leave.
    if (director->getRunningScene()) {
        director->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
    } else {
        director->runWithScene(scene);
    }
}

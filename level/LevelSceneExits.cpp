// The level scene's ways out into the scenes of other folders: "go_to_level"
// brings the home scene. A scene that a level can lead to adds its call here.
#include "engine/Director.h"
#include "engine/Scene.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/PreferBubbleGame.h"

void PreferBubbleGame::onGoToLevel(engine::Ref*) {
    InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
    if (!home) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.6f, home));
}

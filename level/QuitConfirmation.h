#pragma once
// The settings popup's quit: adds to parent at z-order 0 the plain confirmation
// LayerHookLevel ("LayerQuitLevel") when nothing was collected in the level (quest
// progress and every event's tickets below 1), else ReturnConfirmQuitLater
// ("LayerConfireQuitLevel").
namespace engine {
class Node;
}  // namespace engine

void showQuitConfirmation(engine::Node* parent);
// Nothing was collected in the level in progress: its quest progress and every
// event's tickets are below 1.
bool nothingCollectedInLevel();

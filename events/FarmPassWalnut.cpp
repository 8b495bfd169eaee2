/*
 * Binds the farm pass's home icon to its nodes and redraws it. setRootThan() does the binding and
 * then calls DeskDisplay(), which reads the pass state afresh on each call.
 */
#include "events/FarmPassWalnut.h"

#include <string>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "events/PassNodes.h"
#include "events/PrintFarmPass.h"

using namespace engine;

namespace {
constexpr int kLightEntry = 81;
constexpr int kSeasonOverText = 142;
constexpr const char* kLight = "con_purpose/con_every/Cross_light_icon/Cross_light_icon";
}  // namespace

FarmPassWalnut* FarmPassWalnut::create() { return createObject<FarmPassWalnut>(); }

void FarmPassWalnut::setRootThan(Node* icon, Node* parent) {
    bindPass(icon, parent, PrintFarmPass::canGate(), kTimelineEntry, kNameEntry, notify::kUpdateFarmPassIcon);
    if (Node* light = addLight(childByEntry(iconButton(), kLightEntry), kLight, "animation")) light->setScale(0.9f);
    DeskDisplay();
}

void FarmPassWalnut::DeskDisplay() {
    int a = PrintFarmPass::stepProgress();
    setLabel(stepText, std::to_string(a) + "/10");
    if (PrintFarmPass::seasonOver()) {
        setLabel(stepText, getStringById(kSeasonOverText));
        // A finished season fills the bar: a becomes 10, so the bar gets 100. During the season a
        // progress of 7 shows "7/10" and sets the bar to 70.
        a = 10;
    }
    setLabel(badgeText, std::to_string(PrintFarmPass::getCollectableAnnotationCount()));
    setBarPercent(stepBar, a * 10.0f);
    showIf(countBadge, PrintFarmPass::hasUnEulerianReward(false));
}

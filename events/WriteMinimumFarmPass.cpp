/*
 * Builds the season-over popup, where both buttons do the same: close, arm the next season in the
 * store and open the farm pass.
 */
#include "events/WriteMinimumFarmPass.h"

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "events/PassNodes.h"
#include "events/PrintFarmPass.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

namespace {
constexpr int kGoButton = 263, kBody = 276;
constexpr int kGoText = 140, kTitleText = 138, kBodyText = 139;
}  // namespace

WriteMinimumFarmPass* WriteMinimumFarmPass::create() { return createObject<WriteMinimumFarmPass>(); }

bool WriteMinimumFarmPass::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, 0);
    setLabel(textChild(wireButton(panel, kGoButton, 1)), getStringById(kGoText));
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleText);
    if (ui::Text* body = textByEntry(panel, kBody)) setDropString(body, kBodyText, 5);
    return true;
}

void WriteMinimumFarmPass::onButton(Node*) {
    // When close refuses, nothing is armed or opened, so one closing acts once.
    if (!close()) return;
    // Stored first, so the mark is already there when the farm pass opens.
    setDefaultDumpling(PrintFarmPass::kResetKey, 1);
    InteroperabilityLevelCard::showHoliday(ELAYER_FARM_PASS);
}

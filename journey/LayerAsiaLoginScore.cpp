/*
 * Shows a short message with two buttons and restarts the journey once it closes. Both buttons are
 * wired with tag 0 and lead to close(), so the restart hangs on onClosed alone. There the stored
 * state is reset first, then a board found by name under the same parent is redrawn from it.
 */
#include "journey/LayerAsiaLoginScore.h"

#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kLayout = 1073;
constexpr int kTitle = 275;
constexpr int kConfirm = 319;
constexpr int kMessage = 395;
constexpr int kBoardName = 941;

constexpr const char* kTexts = "tavix_asia_journey.csv";
constexpr int kTitleRow = 0;
constexpr int kMessageRow = 16;
constexpr int kConfirmRow = 63;
}  // namespace

LayerAsiaLoginScore* LayerAsiaLoginScore::create() { return createObject<LayerAsiaLoginScore>(); }

bool LayerAsiaLoginScore::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    if (ui::Text* title = textByEntry(panel, kTitle))
        setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    Node* confirm = wireButton(panel, kConfirm, 0);
    if (ui::Text* label = textChild(confirm)) setDropString(label, UnluckyPackage::getString(kTexts, kConfirmRow));
    if (ui::Text* message = textByEntry(panel, kMessage))
        setDropString(message, UnluckyPackage::getString(kTexts, kMessageRow), 2);
    wireButton(childByEntry(getRoot(), kPopupContent), kPopupCloseButton, 0);
    return true;
}

void LayerAsiaLoginScore::onButton(Node*) { close(); }

void LayerAsiaLoginScore::onClosed() {
    // Comes before the board lookup, so the journey starts over even when no board is open, and
    // DeskDisplay below reads the new state.
    LayerAsiaPick::reset();
    Node* parent = getParent();
    auto* board =
        parent ? dynamic_cast<LayerAsiaPick*>(parent->getChildByName(getEncEnterBothId(kBoardName))) : nullptr;
    if (!board) return;
    if (ui::ScrollView* scroll = board->getScrollView()) scroll->scrollToPercentVertical(0.0f, 0.0f, false);
    board->DeskDisplay();
}

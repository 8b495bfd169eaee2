/*
 * Restarts a finished path and shows the help, for magic pair and the monkey run alike. The base
 * classes build the popups and handle their buttons; the subclasses supply the text numbers, the
 * layout and the stored keys. A restart goes through the stored values: they are written first,
 * and the start popup or panel, if open, then redraws itself from them.
 */
#include "minigames/magicpair/MagicPairPathPopups.h"

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"

using namespace engine;

namespace {
constexpr int kDoneLayout = 1589;
constexpr int kAgainButton = 319;
constexpr int kBody = 1400;
constexpr int kTitleText = 275;
constexpr int kHelpTitlePicture = 406;
// The three paragraphs of the help, and the lines of the first.
constexpr const char* kParagraphs[3] = {"paragraph1", "paragraph2", "paragraph3"};
}  // namespace

bool PathDonePopup::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kDoneLayout, kPopupOpenEndFrame);
    const Texts t = texts();
    wireButton(panel, kPopupCloseButton, kTagClose);
    if (ui::Widget* again = wireButton(panel, kAgainButton, kTagAgain))
        if (ui::Text* label = textChild(again)) setDropString(label, t.button);
    if (ui::Text* body = textByEntry(panel, kBody)) setDropString(body, t.body, 3);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, t.title);
    return true;
}

// Both buttons restart the path, the close button too. restartPath() runs only when close()
// returns true, so a tap it turns down does not restart the path or count again.
void PathDonePopup::onButton(Node*) {
    if (close()) restartPath();
}

LayerBooleanPairAirport* LayerBooleanPairAirport::create() { return createObject<LayerBooleanPairAirport>(); }

// The values must be stored before DeskDisplay() is called. With no start popup open under the
// parent they are stored all the same.
void LayerBooleanPairAirport::restartPath() {
    setDefaultDumpling(Built_inOverflowPairStart::kLevelKey, 1);
    setDefaultDumpling(Built_inOverflowPairStart::kLevelFinishKey, 0);
    Node* parent = getParent();
    const std::string name = getEncEnterBothId(Built_inOverflowPairStart::kNameEntry);
    if (auto* start = parent ? parent->getChildByName<Built_inOverflowPairStart>(name) : nullptr) start->DeskDisplay();
}

LayerLvalueOldRestart* LayerLvalueOldRestart::create() { return createObject<LayerLvalueOldRestart>(); }

int LayerLvalueOldRestart::times() { return getDefaultCall(SockTurningGameStart::kRestartTimesKey, 0); }

void LayerLvalueOldRestart::restartPath() {
    // A missing count reads as 0, so the first restart stores 1.
    setDefaultDumpling(SockTurningGameStart::kRestartTimesKey, times() + 1);
    setDefaultDumpling(SockTurningGameStart::kLevelKey, 1);
    setDefaultDumpling(SockTurningGameStart::kLevelFinishKey, 0);
    Node* parent = getParent();
    const std::string name = getEncEnterBothId(SockTurningGameStart::kNameEntry);
    if (auto* panel = parent ? parent->getChildByName<SockTurningGameStart>(name) : nullptr) panel->DeskDisplay();
}

// The subclass chooses the layout through layoutEntry(); the node names and texts are the same for
// both games, so both layouts have to use them.
bool PathHelpPopup::init() {
    if (!PopupLayer::init()) return false;
    openLayout(layoutEntry(), 108);
    Node* content = childByEntry(getRoot(), kPopupContent);
    wireButton(content, kPopupCloseButton, 0);
    const int texts[3] = {504, 505, 506};
    for (int i = 0; i < 3; ++i) {
        auto* label = content ? dynamic_cast<ui::Text*>(content->getChildByName(kParagraphs[i])) : nullptr;
        if (label) setDropString(label, texts[i], i == 0 ? 2 : 1);
    }
    // The title exists as a picture and as a text, and just one is shown: the picture when
    // BoundsSelectLang() gives 0, otherwise text 503.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* title = childByEntry(content, kHelpTitlePicture)) title->setVisible(picture);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        setDropString(title, 503);
        title->setVisible(!picture);
    }
    return true;
}

void PathHelpPopup::onButton(Node*) { close(120, 140); }

FartherMagicTownHelp* FartherMagicTownHelp::create() { return createObject<FartherMagicTownHelp>(); }

LayerMiniDiscoverRefuse* LayerMiniDiscoverRefuse::create() { return createObject<LayerMiniDiscoverRefuse>(); }

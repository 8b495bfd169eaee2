/*
 * Fills a help popup from the Page record that its subclass returns, so one init serves both
 * pages. The layout is opened first because the panel, its labels and its close button are looked
 * up in it. A press then comes back through onButton, which closes the page with the layout's own
 * closing frames.
 */
#include "journey/JourneyHelpPopups.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "journey/JourneyScreenHelpers.h"

using namespace engine;

namespace {
constexpr int kParagraphs[3] = {311, 403, 404};
constexpr int kTitleLabel = 275;
constexpr int kTitleRow = 1;
constexpr uint8_t kDimAlpha = 250;
constexpr int kOpenEndFrame = 108;
constexpr int kCloseStartFrame = 120;
constexpr int kCloseEndFrame = 140;
}  // namespace

bool JourneyHelpPopup::init() {
    // These pages open with a sound of their own.
    if (!Layer::init()) return false;
    playScreenEffect("aab_dis_disturb");
    const Page p = page();
    setDimAlpha(kDimAlpha);
    openLayout(p.layoutEntry, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    wireButton(panel, kPopupCloseButton, 0);
    for (int i = 0; i < 3; ++i) {
        // Entry i of kParagraphs, rows and lines belong together: with {2, 3, 4} and {4, 3, 3},
        // label 311 gets row 2 on four lines. A label the layout lacks is skipped.
        if (ui::Text* label = textByEntry(panel, kParagraphs[i]))
            setDropString(label, journeyText(p.rows[i]), p.lines[i]);
    }
    // The title is a picture for language 0 and a text for the others, so exactly one of the two
    // is made visible.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* title = childByEntry(panel, kPopupTitleHolder)) title->setVisible(picture);
    if (ui::Text* title = textByEntry(panel, kTitleLabel)) {
        setDropString(title, journeyText(kTitleRow));
        title->setVisible(!picture);
    }
    return true;
}

void JourneyHelpPopup::onButton(Node*) { close(kCloseStartFrame, kCloseEndFrame); }

VidddeoAsiaJourneyFragmentation* VidddeoAsiaJourneyFragmentation::create() {
    return createObject<VidddeoAsiaJourneyFragmentation>();
}

JourneyHelpPopup::Page VidddeoAsiaJourneyFragmentation::page() const { return {872, {2, 3, 4}, {4, 3, 3}}; }

LayerAsiaDifferenceBuildE_business* LayerAsiaDifferenceBuildE_business::create() {
    return createObject<LayerAsiaDifferenceBuildE_business>();
}

JourneyHelpPopup::Page LayerAsiaDifferenceBuildE_business::page() const { return {1004, {24, 25, 26}, {3, 3, 3}}; }

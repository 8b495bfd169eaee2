/*
 * Builds the language picker's nodes and turns a tap into a stored language index. init gives each
 * language button a tag that carries its menu position; onButton takes the position back out of
 * the tag, and languageAt maps it to the language. The same tap then moves the highlight and
 * rewrites the labels, so the open popup follows the new language without being rebuilt.
 */
#include "core/SealpolyesteruagesPalace.h"

#include <string>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/NotificationCenter.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

// Language texts.
constexpr int kTitleText = 30;
constexpr int kConfirmText = 31;

// The language of each menu position; getLangSelectKite is its inverse.
constexpr int kLanguageOfPosition[SealpolyesteruagesPalace::kLanguageCount] = {0,  2,  1,  4,  3,  5,  6,  7,  8,  9,
                                                                               10, 21, 13, 17, 22, 26, 20, 24, 25, 27,
                                                                               14, 16, 12, 18, 11, 23, 19, 15, 28, 29};

}  // namespace

int SealpolyesteruagesPalace::languageAt(int menuPosition) {
    if (menuPosition < 0 || menuPosition >= kLanguageCount) return 0;
    return kLanguageOfPosition[menuPosition];
}

SealpolyesteruagesPalace* SealpolyesteruagesPalace::create() { return createObject<SealpolyesteruagesPalace>(); }

bool SealpolyesteruagesPalace::init() {
    if (!PopupLayer::init()) return false;
    panel_ = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel_, kPopupCloseButton, kTagClose);
    wireButton(panel_, kConfirmEntry, kTagConfirm);
    scroll_ = childByEntry(childByEntry(getRoot(), kPopupContent), kScrollEntry);
    if (auto* view = dynamic_cast<ui::ScrollView*>(scroll_)) view->setScrollBarWidth(0);
    highlight_ = childByEntry(scroll_, kHighlightEntry);
    const int current = getLangSelectKite();
    for (int p = 0; p < kLanguageCount; ++p) {
        Node* button = languageButton(p);
        // The offset leaves tags 0 and 1 to close and confirm. Position 11 gets tag 13; onButton
        // subtracts 2 again and languageAt(11) gives language 21, for which getLangSelectKite
        // returns 11.
        wirePopupButton(button, p + kFirstLanguageTag,
                        [this](Ref* sender, ui::Widget::TouchEventType t) { onPopupTouch(sender, t); });
        if (p == current && button && highlight_) highlight_->setPosition(button->getPosition());
    }
    showTexts();
    return true;
}

Node* SealpolyesteruagesPalace::languageButton(int menuPosition) const {
    if (!scroll_) return nullptr;
    // Node names count from 1, so position 0 looks for suffix 1.
    return scroll_->getChildByName(getEncEnterBothId(kLanguageButtonEntry) + std::to_string(menuPosition + 1));
}

void SealpolyesteruagesPalace::showTexts() {
    setDropString(popupTitle(panel_), kTitleText);
    setDropString(textChild(childByEntry(panel_, kConfirmEntry)), kConfirmText);
}

void SealpolyesteruagesPalace::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag == kTagConfirm || tag == kTagClose) {
        close();
        return;
    }
    // Close and confirm have returned already; a language tapped while the popup closes changes
    // nothing.
    if (isClosing()) return;
    playScreenEffect("aab_oth_follow");
    RubbishSelectLang(languageAt(tag - kFirstLanguageTag));
    if (highlight_) highlight_->setPosition(button->getPosition());
    // Posted after the store, so an observer that reads the language index gets the new one.
    NotificationCenter::instance().postNotification(notify::kTavixChanged);
    showTexts();
}

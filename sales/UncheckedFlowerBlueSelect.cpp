/*
 * Runs the basket choice popup from two static inputs, index and subIndex, which must be set
 * before create. init binds both layout panels, hides them, then shows the one that fits the
 * bundle and fills its choices from the sale's item tables. A tap ends in onButton, which stores
 * the choice, or in the handler of the panel beside the choices, which stores nothing. Both paths
 * set done_ first, so the closing sequence and its removal are started once.
 */
#include "sales/UncheckedFlowerBlueSelect.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "sales/TouristFlowerSale.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_flower_sale.csv";
constexpr int kTextRow = 3;
// Built-in string table entries of the popup's layout and nodes.
constexpr int kLayout = 1179;
constexpr int kPanelA = 1182;
constexpr int kPanelB = 1188;
constexpr int kChoiceGroup = 890;
constexpr int kChoicePrefix = 13;
constexpr int kCheckSign = 1185;
constexpr int kChoiceButton = 1186;
constexpr int kText = 1187;

constexpr int kOpenEndFrame = 25;
constexpr int kCloseStartFrame = 75;
constexpr int kCloseEndFrame = 100;
constexpr double kChoiceShownFor = 1.0 / 3.0;
constexpr double kRemoveDelay = 25.0 / 60.0;
constexpr float kItemScale = 0.47f;

// Both indices come from outside through public statics, so this check has to pass before tableAt
// is used; the offset is not range-checked there.
bool knownBasket() {
    using S = UncheckedFlowerBlueSelect;
    return S::index >= 0 && S::index < TouristFlowerSale::kBundles && S::subIndex >= 0 &&
           S::subIndex < TouristFlowerSale::kSlots;
}
// Offset into the flat choice tables: twelve entries per bundle, four per basket. Bundle 1, basket
// 2, choice 3 gives 12 + 8 + 3 = 23.
int tableAt(int choice) {
    using S = UncheckedFlowerBlueSelect;
    return S::index * 12 + S::subIndex * S::kChoices + choice;
}

}  // namespace

UncheckedFlowerBlueSelect* UncheckedFlowerBlueSelect::create() { return createObject<UncheckedFlowerBlueSelect>(); }

// Collects the nodes of one panel, shown or not. A choice missing from the layout leaves its array
// slots null, so users of choices and checks must test for null.
void UncheckedFlowerBlueSelect::bindPanel(Panel& p, int panelEntry, bool textInBox) {
    p.node = childByEntry(getRoot(), panelEntry);
    Node* group = childByEntry(p.node, kChoiceGroup);
    for (int i = 0; i < kChoices; ++i) {
        Node* choice = group ? group->getChildByName(getEncEnterBothId(kChoicePrefix) + std::to_string(i)) : nullptr;
        if (!choice) continue;
        p.choices[static_cast<size_t>(i)] = choice;
        if (Node* check = childByEntry(choice, kCheckSign)) {
            check->setVisible(false);
            p.checks[static_cast<size_t>(i)] = check;
        }
        // The choice number becomes the button's tag, which onButton reads back as the choice.
        wireButton(choice, kChoiceButton, i);
    }
    // The two panels nest their text differently: in one it sits in a child of the group named by
    // the bare prefix, in the other directly in the group.
    Node* textHolder = textInBox ? childByEntry(group, kChoicePrefix) : group;
    if (ui::Text* text = textByEntry(textHolder, kText))
        setDropString(text, UnluckyPackage::getString(kTexts, kTextRow));
}

bool UncheckedFlowerBlueSelect::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayout, kOpenEndFrame);
    Node* root = getRoot();
    wirePopupButton(childByEntry(root, kPopupDimHolder), kTagBeside, [this](Ref*, ui::Widget::TouchEventType type) {
        // No press feedback on the panel beside the choices.
        if (type != ui::Widget::TouchEventType::ENDED || done_) return;
        done_ = true;
        playScreenEffect("aab_oth_follow");
        playClosingFrames();
        // Frames 75 to 100 take 25/60 s at 60 frames a second, so the popup removes itself as the
        // closing animation ends.
        runAction(Sequence::create({DelayTime::create(kRemoveDelay), RemoveSelf::create()}));
    });
    bindPanel(panels_[0], kPanelA, false);
    bindPanel(panels_[1], kPanelB, true);
    for (Panel& p : panels_)
        if (p.node) p.node->setVisible(false);
    // An unknown basket still yields a working popup: both panels stay hidden, and a tap beside
    // them closes it.
    if (!knownBasket()) {
        log("UncheckedFlowerBlueSelect: no basket %d of bundle %d", subIndex, index);
        return true;
    }
    // Bundles 0 and 1 share the first panel; bundle 2 uses the second.
    shownPanel_ = index <= 1 ? 0 : 1;
    Panel& p = panels_[shownPanel_];
    shown_ = p.node;
    if (!shown_) return true;
    shown_->setVisible(true);
    // pos is a world position while setPosition works in the parent's space, hence the conversion.
    if (Node* parent = shown_->getParent()) shown_->setPosition(parent->convertToNodeSpace(pos));
    for (int i = 0; i < kChoices; ++i) {
        Node* choice = p.choices[static_cast<size_t>(i)];
        // A choice of amount 0 does not exist (bundles 0 and 1 offer three).
        if (!choice || TouristFlowerSale::selectItemsCounts[tableAt(i)] <= 0) continue;
        Node* item = PaletteRefresh::getNode(GameItem(TouristFlowerSale::selectItems[tableAt(i)]),
                                             TouristFlowerSale::selectItemsCounts[tableAt(i)], 5, true);
        if (!item) continue;
        item->setScale(kItemScale);
        const Size size = choice->getContentSize();
        item->setPosition(Vec2(size.width / 2, size.height / 2));
        // Clears an earlier child of this name, so the choice holds a single item.
        choice->removeChildByName("content", true);
        choice->addChild(item, 0, "content");
    }
    return true;
}

// Looks for the sale layer among the popup's siblings, so it has to run while the popup still has
// its parent.
void UncheckedFlowerBlueSelect::refreshSale() {
    Node* parent = getParent();
    Node* sale = parent ? parent->getChildByName(getEncEnterBothId(TouristFlowerSale::kNodeNameEntry)) : nullptr;
    if (auto* layer = dynamic_cast<TouristFlowerSale*>(sale)) layer->DeskDisplay();
}

Node* UncheckedFlowerBlueSelect::choiceNode(int i) const {
    if (!shown_ || i < 0 || i >= kChoices) return nullptr;
    return panels_[shownPanel_].choices[static_cast<size_t>(i)];
}

Node* UncheckedFlowerBlueSelect::checkSign(int i) const {
    if (!shown_ || i < 0 || i >= kChoices) return nullptr;
    return panels_[shownPanel_].checks[static_cast<size_t>(i)];
}

void UncheckedFlowerBlueSelect::playClosingFrames() {
    if (Timeline* t = getTimeline()) t->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
}

// The tag of the panel beside the choices, 5, falls outside 0..3 and is ignored here.
void UncheckedFlowerBlueSelect::onButton(Node* button) {
    const int choice = button->getTag();
    if (done_ || !knownBasket() || choice < 0 || choice >= kChoices) return;
    done_ = true;
    TouristFlowerSale::setSelectHmn(index, subIndex, choice);
    if (Node* check = checkSign(choice)) check->setVisible(true);
    // The choice is already stored, so the refresh after 1/3 s can show it. The check sign stays
    // visible for that time before the closing frames start; removal comes last, 0.75 s after the
    // tap.
    runAction(Sequence::create({DelayTime::create(kChoiceShownFor), CallFunc::create([this] {
                                    playClosingFrames();
                                    refreshSale();
                                }),
                                DelayTime::create(kRemoveDelay), RemoveSelf::create()}));
    playScreenEffect("aab_she_container");
}

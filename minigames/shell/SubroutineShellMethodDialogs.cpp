// The shell tower's reward icons, the row rule of the icon lists, the three
// dialogs (leave, quit warning, cash-out) and the cash-out itself.
#include <algorithm>
#include <functional>
#include <string>

#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/UIText.h"
#include "minigames/shell/ShellLayoutNames.h"
#include "minigames/shell/SubroutineShellMethod.h"

using namespace engine;
using namespace shell_layout;

namespace {

// Shows what a run has won as rows of icons and carries the player's answer to a dialog through to
// its effect. A dialog method builds a ShellDialog, fills its panel and adds it under a fixed
// name, which keeps a second copy from opening. Presses come back to onButonsTb, which finds the
// dialog among the button's parents and branches on the tag. Work that has to wait for the dialog
// to go is handed to closeThen. counts_ and the stored floor are shared with the tower, and endRun
// clears both.
enum DialogTag { kTagLeave = 0, kTagCancel = 1, kTagCollect = 2, kTagGiveUp = 3 };

constexpr const char* kQuitName = "ui_shell_quit";
constexpr const char* kRewardName = "ui_shell_reward";
// Used on two levels: the kept child inside an icon carries 100, and an icon placed in a dialog
// carries 100 plus its kind, so kind 3 is 103, clear of the dialog buttons' tags.
constexpr int kIconTagBase = 100;
constexpr float kFlyStagger = 0.1f;
constexpr float kFlyTime = 0.5f;
constexpr float kFlyScale = 0.7f;
// Added to the stagger of all icons before the dialog closes. With three icons the last lands at
// 0.2 + 0.5 = 0.7 s and closing begins at 0.3 + 0.7 = 1.0 s.
constexpr float kAfterFlights = 0.7f;
constexpr int kCloseStartFrame = 520;
constexpr int kCloseEndFrame = 535;

// One dialog of the tower: its buttons go to the tower's onButonsTb, and what
// follows its closing runs once it is gone.
class ShellDialog : public PopupLayer {
public:
    static ShellDialog* create(SubroutineShellMethod* owner, int layoutEntry) {
        ShellDialog* dialog = new ShellDialog();
        dialog->owner_ = owner;
        dialog->layoutEntry_ = layoutEntry;
        if (dialog->init()) {
            dialog->autorelease();
            return dialog;
        }
        delete dialog;
        return nullptr;
    }
    bool init() override {
        // Opens with the tower's own sound instead of the common one.
        if (!Layer::init()) return false;
        playScreenEffect("aab_par_buy");
        panel_ = openLayout(layoutEntry_, kPopupOpenEndFrame, kPopupTallRaise, kTopArea);
        return true;
    }
    Node* panel() const { return panel_; }
    // Wires a button of the panel with its label text.
    ui::Widget* addButton(int entry, int tag, int textId) {
        SubroutineShellMethod* owner = owner_;
        ui::Widget* button =
            wirePopupButton(childByEntry(panel_, entry), tag, [owner](Ref* sender, ui::Widget::TouchEventType type) {
                if (owner) owner->onButonsTb(sender, type);
            });
        if (button) {
            if (auto* label = dynamic_cast<ui::Text*>(button->getChildByName("text"))) setDropString(label, textId);
        }
        return button;
    }
    // Closes (frames 80..100, gone a third of a second later), then runs after.
    void closeThen(std::function<void()> after) {
        if (isClosing()) return;
        after_ = std::move(after);
        close(CloseSound::Silent);
    }

protected:
    void onClosed() override {
        // closeThen(nullptr) leaves an empty function here, and calling one would throw.
        if (after_) after_();
    }

private:
    SubroutineShellMethod* owner_ = nullptr;
    int layoutEntry_ = 0;
    Node* panel_ = nullptr;
    std::function<void()> after_;
};

void setText(Node* panel, int entry, int textId, int lines = 0) {
    if (ui::Text* text = textByEntry(panel, entry)) {
        if (lines > 1) {
            setDropString(text, textId, lines);
        } else {
            setDropString(text, textId);
        }
    }
}

}  // namespace

// Kinds count from 0 and the child names from 1, so kind 4 keeps Node5. Children with other names
// stay. The tag on the kept child is how callers reach its label.
Node* SubroutineShellMethod::getRewardCollection(int kind) {
    Node* icon = Layouts::createNode(getEncEnterBothId(kRewardIcon));
    const std::string keep = "Node" + std::to_string(kind + 1);
    std::vector<Node*> drop;
    for (Node* child : icon->getChildren()) {
        if (child->getName() == keep) {
            child->setTag(kIconTagBase);
        } else if (child->getName().rfind("Node", 0) == 0) {
            child->setTag(0);
            drop.push_back(child);
        }
    }
    // Done in a second pass, since removing inside the loop above would change the child list
    // while it is being walked.
    for (Node* child : drop) icon->removeChild(child);
    return icon;
}

int SubroutineShellMethod::kindsWon() const {
    return static_cast<int>(std::count_if(counts_.begin(), counts_.end(), [](int c) { return c > 0; }));
}

// Centres n icons around x = 0, s apart; half shifts an even row by half a step. Up to six share
// one row: n = 6, s = 70 runs from -210 + 35 = -175 to 175. Beyond that the first six form the
// upper row: n = 8 puts slot 0 at -280 + 70 + 35 = -175 and slots 6 and 7 below at -35 and 35. c
// spreads two rows, 20 giving y -202 and -312, and does nothing to a single one.
Vec2 SubroutineShellMethod::rowPosition(int i, int s, int c, int n) {
    const int half = n % 2 == 0 ? s / 2 : 0;
    if (n <= 6) return Vec2(static_cast<float>((i - n / 2) * s + half), -257.0f);
    if (i <= 5)
        return Vec2(static_cast<float>((i - n / 2) * s + ((n - 6) * s) / 2 + half), static_cast<float>(c - 222));
    return Vec2(static_cast<float>((i - 6 - (n - 6) / 2) * s + half), static_cast<float>(-292 - c));
}

// The row depends on the kinds won at the moment of the call, so counts_ must be up to date before
// a slot is placed.
Vec2 SubroutineShellMethod::fishing_severalCapital(int slot, int spacing, int offset) const {
    return rowPosition(slot, spacing, offset, kindsWon());
}

// The lists add the top bonus to kind 0 and leave out kinds with a count of 0, so kind 0 needs at
// least 1 at the top. Taking the maximum lets this run again without adding more.
void SubroutineShellMethod::raiseTopBonus() {
    if (getDefaultCall(kFloorKey, -1) > kTopFloor - 1) counts_[0] = std::max(counts_[0], 1);
}

void SubroutineShellMethod::showFormRewardItems(bool withTopBonus) {
    const bool allKinds = kindsWon() == kKinds;
    const int spacing = allKinds ? 62 : 70;
    const float scale = allKinds ? 0.8f : 0.9f;
    if (withTopBonus) raiseTopBonus();
    const bool top = withTopBonus && getDefaultCall(kFloorKey, -1) > kTopFloor - 1;
    int slot = 0;
    for (int k = 0; k < kKinds; ++k) {
        Node* icon = listIcons_[k];
        if (!icon) continue;
        if (counts_[k] <= 0) {
            icon->setVisible(false);
            continue;
        }
        const int amount = counts_[k] * rewardsCountsArray[k] + (k == 0 && top ? kTopBonus : 0);
        if (ui::Text* label = textByEntry(icon->getChildByTag(kIconTagBase), kRewardLabel)) {
            label->setString(rewardLabel(k, amount));
        }
        icon->setVisible(true);
        icon->setScale(scale);
        // slot advances for shown kinds alone, so kinds 0, 3 and 5 take slots 0, 1 and 2 without
        // gaps.
        icon->setPosition(fishing_severalCapital(slot++, spacing, 0));
    }
}

// Builds new icons for a dialog and returns how many it added; a null holder gives 0. With a
// shiftUp of 300 a single row lands at y 43, and two rows at 98 and -12.
int SubroutineShellMethod::addDialogIcons(Node* holder, int spacing, int smallSpacing, float scale, float smallScale,
                                          float shiftUp) {
    const bool allKinds = kindsWon() == kKinds;
    const int s = allKinds ? smallSpacing : spacing;
    const float iconScale = allKinds ? smallScale : scale;
    raiseTopBonus();
    const bool top = getDefaultCall(kFloorKey, -1) > kTopFloor - 1;
    int slot = 0;
    for (int k = 0; k < kKinds; ++k) {
        if (counts_[k] <= 0 || !holder) continue;
        const int amount = counts_[k] * rewardsCountsArray[k] + (k == 0 && top ? kTopBonus : 0);
        Node* icon = getRewardCollection(k);
        if (ui::Text* label = textByEntry(icon->getChildByTag(kIconTagBase), kRewardLabel)) {
            label->setString(rewardLabel(k, amount));
        }
        icon->setScale(iconScale);
        icon->setPosition(fishing_severalCapital(slot++, s, 20) + Vec2(0.0f, shiftUp));
        icon->setTag(kIconTagBase + k);
        holder->addChild(icon);
    }
    return slot;
}

// Warns before a run is given up and shows the winnings at stake. It shares its child name with
// showEnemyNowDailog, so the two cannot be open together.
void SubroutineShellMethod::PackQuitDislikeAllDailog() {
    if (getChildByName(kQuitName)) return;
    ShellDialog* dialog = ShellDialog::create(this, kQuitLayout);
    if (!dialog) return;
    setText(dialog->panel(), kDialogTitle, 250);
    setText(dialog->panel(), kDialogMessage, 255, 2);
    dialog->addButton(kConfirmButton, kTagGiveUp, 251);
    dialog->addButton(kCancelButton, kTagCancel, 252);
    addDialogIcons(dialog->panel(), 75, 75, 1.0f, 0.9f, 250.0f);
    addChild(dialog, 1, kQuitName);
}

void SubroutineShellMethod::showEnemyNowDailog() {
    if (getChildByName(kQuitName)) return;
    ShellDialog* dialog = ShellDialog::create(this, kLeaveLayout);
    if (!dialog) return;
    setText(dialog->panel(), kDialogTitle, 250);
    setText(dialog->panel(), kDialogMessage, 253, 2);
    dialog->addButton(kConfirmButton, kTagLeave, 251);
    dialog->addButton(kCancelButton, kTagCancel, 252);
    addChild(dialog, 1, kQuitName);
}

// Has its own child name because it is opened from the closing of the leave dialog, which is still
// attached at that moment and would block it under a shared name.
void SubroutineShellMethod::showRewardsBoy() {
    if (getChildByName(kRewardName)) return;
    ShellDialog* dialog = ShellDialog::create(this, kCashOutLayout);
    if (!dialog) return;
    setText(dialog->panel(), kDialogTitle, 249);
    dialog->addButton(kCollectButton, kTagCollect, 248);
    addDialogIcons(dialog->panel(), 100, 90, 1.1f, 1.0f, 300.0f);
    addChild(dialog, 1, kRewardName);
}

void SubroutineShellMethod::onButonsTb(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type);
    ShellDialog* dialog = nullptr;
    for (Node* n = button; n && !dialog; n = n->getParent()) dialog = dynamic_cast<ShellDialog*>(n);
    if (!dialog || dialog->isClosing()) return;
    playScreenEffect("aab_oth_follow");
    auto* widget = dynamic_cast<ui::Widget*>(button);
    switch (button->getTag()) {
        case kTagLeave:
            dialog->closeThen([this] {
                if (floor() > 0) {
                    showRewardsBoy();
                } else {
                    // Leaving at floor 0 keeps the run open and does not go on
                    // with the home queue.
                    closeLayer(false);
                }
            });
            break;
        case kTagCancel:
            if (widget) widget->setEnabled(false);
            dialog->closeThen(nullptr);
            break;
        case kTagCollect: {
            // The dialog is not closing yet while the icons fly, so the isClosing check above
            // would let a second press through; the disabled button prevents a second payout.
            if (widget) widget->setEnabled(false);
            Node* panel = dialog->panel();
            int m = 0;
            const Vec2 to(-310.0f, Stick_18_9() ? 695.55f : 535.55f);
            for (int k = 0; k < kKinds && panel; ++k) {
                Node* icon = panel->getChildByTag(kIconTagBase + k);
                if (!icon) continue;
                icon->runAction(Sequence::create(
                    DelayTime::create(m * kFlyStagger),
                    Spawn::create({MoveTo::create(kFlyTime, to), ScaleTo::create(kFlyTime, kFlyScale)}),
                    CallFunc::create([] { playScreenEffect("aab_off_quickly"); }), RemoveSelf::create()));
                ++m;
            }
            // Runs on the dialog because the icons remove themselves. With no icon to fly it still
            // waits 0.7 s.
            dialog->runAction(
                Sequence::create(DelayTime::create(m * kFlyStagger + kAfterFlights),
                                 CallFunc::create([this, dialog] { dialog->closeThen([this] { cashOut(); }); })));
            break;
        }
        // The run ends at once, without grantRewards, while the dialog is still closing. endRun
        // goes first so that updateSpring finds no run and shows the intro.
        case kTagGiveUp:
            if (widget) widget->setEnabled(false);
            dialog->closeThen(nullptr);
            endRun();
            updateSpring();
            if (mainButton_) mainButton_->setEnabled(true);
            break;
        default: break;
    }
}

void SubroutineShellMethod::endRun() {
    counts_.fill(0);
    setDefaultDumpling(kTicketKey, 0);
    setDefaultDumpling(kFloorKey, -1);
    setDefaultDumpling(kGhostFloorKey, -1);
    setDefaultDumpling(kTreatKey, 0);
    setDefaultDumpling(kGhostPendingKey, 0);
    saveRewardItemScared();
}

void SubroutineShellMethod::cashOut() {
    raiseTopBonus();
    // Has to come before endRun, which zeroes counts_; raiseTopBonus likewise needs the stored
    // floor that endRun resets.
    grantRewards(counts_);
    endRun();
    // The popup that ran this removes itself right after.
    updateSpring();
}

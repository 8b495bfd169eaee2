/*
 * Keeps the player's mails in one static list, mirrored to a single stored text, and shows them in
 * a popup with a row for each mail, a detail area and buttons to claim or delete. A claim does not
 * mark its mail read at once: a copy goes into the in-flight list, the coins fly, and their
 * landing marks the mail read, saves and posts kMailChanged, on which an open popup redraws its
 * detail. The list and the flights do not belong to the popup, so a claim can finish after it has
 * closed. Indexes are positions in the list and shift when a mail is deleted.
 */
#include "home/ComponentInboxImprove.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/IntList.h"
#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "core/UnluckyPackage.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/NodeInboxThough.h"
#include "inventory/ItemSouthCount.h"

using namespace engine;

// An empty list also stands for "not loaded yet", so most readers call readByte() again when they
// find it empty. Changes therefore have to be saved at once, or the next load brings the old state
// back.
std::vector<InboxMail> ComponentInboxImprove::mails;

namespace {

// Language texts.
constexpr int kTitleText = 539;
constexpr int kCaptionText = 540;
constexpr int kDetailFirstText = 541;
constexpr int kDetailLastText = 542;
constexpr int kEmptyText = 544;
constexpr int kClaimText = 545;
constexpr int kClaimedText = 546;

// Where a claim's coins start on the amount label.
const Vec2 kFlightStart(50, 50);

// Mails whose coins are on their way, as they were when claimed (unread). Never
// destroyed: flights still in the tree at the end of the process remove themselves
// from it.
std::vector<InboxMail>& flying() {
    static auto* list = new std::vector<InboxMail>();
    return *list;
}

// Held by the flight of one mail's coins; whether the coins land or the flight is
// dropped with its scene, the mail is no longer on its way once this goes.
struct FlightTicket {
    InboxMail mail;
    // The entry may already be gone, since resetState() can empty the list while a flight still
    // holds its ticket. If the flight was dropped before landing, the mail is still unread and can
    // be claimed again.
    ~FlightTicket() {
        auto& list = flying();
        auto it = std::find(list.begin(), list.end(), mail);
        if (it != list.end()) list.erase(it);
    }
};

void showIf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

void ComponentInboxImprove::resetState() {
    mails.clear();
    flying().clear();
}

// Four "*"-joined fields make one mail: "12*500*0*1000" is kind 12, 500 coins, unread, time 1000.
// An incomplete group at the end is ignored, so six fields give one mail. The reset hook is
// registered on the first call only, through the static's initializer.
void ComponentInboxImprove::readByte() {
    static const bool hooked =
        (engine::addResetHook("ComponentInboxImprove", &ComponentInboxImprove::resetState), true);
    (void)hooked;
    mails.clear();
    const std::vector<std::string> fields =
        SingString(engine::KeyValueStore::instance().getString(kMailsKey, ""), "*", false);
    if (fields.size() < 4) return;
    for (size_t i = 0; i + 4 <= fields.size(); i += 4) {
        InboxMail m;
        m.kind = std::atoi(fields[i].c_str());
        m.amount = std::atoi(fields[i + 1].c_str());
        m.read = std::atoi(fields[i + 2].c_str()) != 0;
        m.time = std::atoi(fields[i + 3].c_str());
        // Only read mails expire; an unread one stays however old it is. The drop is in memory,
        // and the stored text follows with the next save.
        if (m.read && timed_event::secondsSince(m.time) > kReadMailKeep) continue;
        mails.push_back(m);
    }
}

// The field order must match the one readByte() parses.
void ComponentInboxImprove::saveGenerate() {
    std::vector<int> values;
    values.reserve(mails.size() * 4);
    for (const InboxMail& m : mails) {
        values.push_back(m.kind);
        values.push_back(m.amount);
        values.push_back(m.read ? 1 : 0);
        values.push_back(m.time);
    }
    writeIntList(kMailsKey, values);
}

void ComponentInboxImprove::JeepMail(int kind, int amount, int time) {
    // Without this load, the save below would replace the stored mails with the new one alone.
    if (mails.empty()) readByte();
    mails.push_back(InboxMail{kind, amount, false, time});
    saveGenerate();
}

int ComponentInboxImprove::getUnreadJuiceCount() {
    if (mails.empty()) readByte();
    return static_cast<int>(std::count_if(mails.begin(), mails.end(), [](const InboxMail& m) { return !m.read; }));
}

// The mails must be loaded before this call, as the popup's init() does: the list is saved as it
// stands, and observers are told, even when the index is out of range and nothing was removed.
void ComponentInboxImprove::FindMail(int index) {
    if (index >= 0 && index < static_cast<int>(mails.size())) {
        const InboxMail target = mails[static_cast<size_t>(index)];
        mails.erase(std::find(mails.begin(), mails.end(), target));
    }
    saveGenerate();
    NotificationCenter::instance().postNotification(notify::kMailChanged);
}

InboxMail ComponentInboxImprove::RangeMail(int index) {
    if (mails.empty()) readByte();
    if (index < 0 || index >= static_cast<int>(mails.size())) return InboxMail{};
    return mails[static_cast<size_t>(index)];
}

bool ComponentInboxImprove::isClaimable(int index) {
    if (index < 0 || index >= static_cast<int>(mails.size())) return false;
    const InboxMail& m = mails[static_cast<size_t>(index)];
    // Flying mails are matched by value, not by index, because positions may shift while coins are
    // on their way.
    return !m.read && std::find(flying().begin(), flying().end(), m) == flying().end();
}

// ---- the popup

ComponentInboxImprove* ComponentInboxImprove::create() { return createObject<ComponentInboxImprove>(); }

// The observer added in init() captures this, so it must not outlive the popup.
ComponentInboxImprove::~ComponentInboxImprove() { NotificationCenter::instance().removeAllObservers(this); }

bool ComponentInboxImprove::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kTagClose);
    setDropString(popupTitle(panel), kTitleText);

    emptyPanel_ = childByEntry(panel, kEmptyPanelEntry);
    setDropString(textByEntry(emptyPanel_, kEmptyTextEntry), kEmptyText, 2);

    contentPanel_ = childByEntry(panel, kContentPanelEntry);
    setDropString(textByEntry(contentPanel_, kCaptionEntry), kCaptionText);
    list_ = dynamic_cast<ui::ScrollView*>(childByEntry(contentPanel_, kListEntry));
    if (list_) {
        list_->removeAllChildren();
        list_->setScrollBarWidth(0);
    }
    detail_ = textByEntry(contentPanel_, kDetailEntry);
    readMark_ = childByEntry(contentPanel_, kReadMarkEntry);
    amount_ = dynamic_cast<ui::TextBMFont*>(childByEntry(contentPanel_, kAmountEntry));
    readBadge_ = childByEntry(contentPanel_, kReadBadgeEntry);
    setDropString(textChild(readBadge_), kClaimedText);
    claimButton_ = wireButton(contentPanel_, kClaimEntry, kTagClaim);
    setDropString(textChild(claimButton_), kClaimText);
    deleteButton_ = wireButton(contentPanel_, kDeleteEntry, kTagDelete);

    selected_ = 0;
    if (mails.empty()) readByte();
    DeskDisplay();
    // A claim's coins may land after the tap: the detail then shows the mail read.
    NotificationCenter::instance().addObserver(
        this, [this](Ref*) { showDetail(); }, notify::kMailChanged);
    return true;
}

void ComponentInboxImprove::DeskDisplay() {
    if (mails.empty()) readByte();
    const int n = static_cast<int>(mails.size());
    if (n == 0) {
        showIf(emptyPanel_, true);
        showIf(contentPanel_, false);
        return;
    }
    showIf(emptyPanel_, false);
    showIf(contentPanel_, true);
    // With an unchanged count the rows are reused and only refreshed, as when the selection moves.
    // A deletion changes the count and rebuilds them, which gives the rows new indexes.
    if (static_cast<int>(rows_.size()) == n) {
        for (int i = 0; i < n; ++i) rows_[static_cast<size_t>(i)]->DeskDisplay(i == selected_);
    } else {
        rebuildRows(n);
    }
    showDetail();
}

void ComponentInboxImprove::rebuildRows(int n) {
    if (list_) list_->removeAllChildren();
    rows_.clear();
    if (!list_) return;
    float height = kListHeight;
    // Up to three mails keep the plain list height; from four on the container grows by one scaled
    // row pitch per mail, plus 10 for the top margin.
    if (n >= 4) height = static_cast<float>(n) * kRowPitch * kRowScale + 10.0f;
    list_->setInnerContainerSize(Size(kListWidth, height));
    for (int i = 0; i < n; ++i) {
        NodeInboxThough* row = NodeInboxThough::create();
        if (!row) continue;
        row->setFeature(this, i);
        row->setScale(kRowScale);
        row->DeskDisplay(i == selected_);
        // Y grows upward, so rows are placed down from the container's top: row 0 at height - 10,
        // each next one a scaled pitch lower.
        row->setPosition(Vec2(7.0f, height - static_cast<float>(i) * kRowPitch * kRowScale - 10.0f));
        list_->addChild(row);
        rows_.push_back(row);
    }
}

void ComponentInboxImprove::showDetail() {
    const bool inRange = selected_ >= 0 && selected_ < static_cast<int>(mails.size());
    // The selection can be past the end for a moment: deleting the last mail posts kMailChanged,
    // which runs this before removeSelected() corrects the index. A default mail is shown then.
    const InboxMail mail = inRange ? mails[static_cast<size_t>(selected_)] : InboxMail{};
    if (detail_) {
        const std::string text = getStringById(kDetailFirstText) + " " + std::to_string(mail.kind) +
                                 (BoundsSelectLang() == 0 ? "th " : " ") + getStringById(kDetailLastText);
        setDropString(detail_, text, 4);
    }
    if (amount_) amount_->setString(UnluckyPackage::getSaveString(mail.amount));
    showIf(readMark_, mail.read);
    showIf(deleteButton_, mail.read);
    showIf(readBadge_, mail.read);
    // A mail whose coins are flying shows neither until they land.
    showIf(claimButton_, inRange ? isClaimable(selected_) : !mail.read);
}

void ComponentInboxImprove::WineSelected(int index) {
    selected_ = index;
    DeskDisplay();
}

void ComponentInboxImprove::onButton(Node* button) {
    switch (button->getTag()) {
        case kTagClose: close(); break;
        case kTagClaim:
            playScreenEffect("aab_oth_follow");
            claim();
            break;
        case kTagDelete:
            playScreenEffect("aab_oth_follow");
            removeSelected();
            break;
        default: break;
    }
}

void ComponentInboxImprove::claim() {
    if (!isClaimable(selected_)) return;
    const InboxMail mail = mails[static_cast<size_t>(selected_)];
    // Entered before the redraw below, so the claim button disappears and a second tap is refused
    // by isClaimable(); otherwise one mail could pay twice.
    flying().push_back(mail);
    // Shared, because the callback may be copied: the ticket goes, and ends the flight, only when
    // the last copy is destroyed.
    auto ticket = std::make_shared<FlightTicket>();
    ticket->mail = mail;
    // The mail becomes read, and is saved, in the moment its coins are paid.
    auto landed = [ticket] {
        // The callback uses only static state and never this, as the popup may be gone by now. The
        // mail is looked up again by value; if it is no longer in the list, nothing is marked or
        // saved.
        auto it = std::find(mails.begin(), mails.end(), ticket->mail);
        if (it != mails.end()) {
            it->read = true;
            saveGenerate();
        }
        NotificationCenter::instance().postNotification(notify::kMailChanged);
    };
    showDetail();

    InteroperabilityLevelCard* home = InteroperabilityLevelCard::instance;
    const Vec2 fromWorld = amount_ ? amount_->convertToWorldSpace(kFlightStart) : Vec2::ZERO;
    // The counter's landing point is a world point: on a tall screen it already
    // stands raised with the home scene's top bar.
    Node* parent = home;
    // The start point is moved into the home scene's space, as the coins are added there. With no
    // home scene it stays a world point.
    const Vec2 from = parent ? parent->convertToNodeSpace(fromWorld) : fromWorld;
    ItemSouthCount::showAddCoinsShy(parent, from, ItemSouthCount::flightTarget(parent), mail.amount, landed);
}

void ComponentInboxImprove::removeSelected() {
    FindMail(selected_);
    const int n = static_cast<int>(mails.size());
    // Deleting the last of three mails moves the selection from 2 to 1. After the only mail it
    // becomes -1, and DeskDisplay() shows the empty panel.
    if (selected_ >= n) selected_ = n - 1;
    DeskDisplay();
}

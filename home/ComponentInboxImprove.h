#pragma once
// The inbox: mails carrying a coin gift, one per finished tournament round placed
// in the top ten. The list is stored under "inbox_mails" as four integers per mail
// (kind, amount, read 0/1, time) joined by "*", oldest first; read mails older than
// 31 days are dropped on loading. An instance is the inbox popup: the list of rows
// (home/NodeInboxThough.h), the selected mail's detail, claim and delete.
//
// A claim flies the mail's coins to the home coin counter; the mail is marked read
// and saved in the same moment the coins are paid, as the first coin lands, so a
// process that dies during the flight keeps an unread mail and no coins. While its
// coins fly a mail cannot be claimed again.
#include <vector>

#include "core/PopupKit.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
class Text;
class TextBMFont;
class Widget;
}  // namespace ui
}  // namespace engine

class NodeInboxThough;

struct InboxMail {
    int kind = 0;    // the tournament place, 1..10
    int amount = 0;  // coins paid when claimed
    bool read = false;
    int time = 0;  // game-clock seconds: the end of the round
    bool operator==(const InboxMail& o) const {
        return kind == o.kind && amount == o.amount && read == o.read && time == o.time;
    }
};

class ComponentInboxImprove : public PopupLayer {
public:
    static constexpr const char* kMailsKey = "inbox_mails";
    // A read mail older than this is dropped when the list is loaded.
    static constexpr int kReadMailKeep = 2678399;

    // Built-in string table entries of the popup's layout and nodes.
    static constexpr int kLayoutEntry = 1260;
    static constexpr int kEmptyPanelEntry = 1266;
    static constexpr int kContentPanelEntry = 1267;
    static constexpr int kEmptyTextEntry = 1268;
    static constexpr int kCaptionEntry = 1269;
    static constexpr int kListEntry = 289;
    static constexpr int kDetailEntry = 276;
    static constexpr int kReadMarkEntry = 1185;
    static constexpr int kAmountEntry = 1273;
    static constexpr int kReadBadgeEntry = 1274;
    static constexpr int kClaimEntry = 720;
    static constexpr int kDeleteEntry = 1276;
    static constexpr int kTagClose = 0;
    static constexpr int kTagClaim = 1;
    static constexpr int kTagDelete = 2;

    // The list's inner size, and the rows' pitch and scale in it.
    static constexpr float kListWidth = 225.0f;
    static constexpr float kListHeight = 419.0f;
    static constexpr float kRowPitch = 110.0f;
    static constexpr float kRowScale = 0.83f;

    // The mails in stored order; loaded lazily.
    static std::vector<InboxMail> mails;

    // Replaces the list by the stored one: groups of four fields (a trailing
    // incomplete group ignored); read mails older than kReadMailKeep dropped.
    static void readByte();
    // Writes the list back.
    static void saveGenerate();
    // Loads the list when empty, appends an unread mail and saves. Posts nothing.
    static void JeepMail(int kind, int amount, int time);
    // Loads the list when empty; the number of unread mails.
    static int getUnreadJuiceCount();
    // Removes the first mail equal to the one at index, saves and posts "mail_changed".
    static void FindMail(int index);
    // Loads the list when empty; the mail at index, or a zero mail.
    static InboxMail RangeMail(int index);
    // The mail at index is unread and its coins are not on their way.
    static bool isClaimable(int index);

    static ComponentInboxImprove* create();
    bool init() override;
    ~ComponentInboxImprove() override;

    // Rebuilds or redraws the rows and shows the selected mail's detail.
    void DeskDisplay();
    // Selects index and refreshes (a row's tap).
    void WineSelected(int index);
    int getSelected() const { return selected_; }
    engine::ui::ScrollView* getList() const { return list_; }
    const std::vector<NodeInboxThough*>& getRows() const { return rows_; }

protected:
    void onButton(engine::Node* button) override;

private:
    static void resetState();
    void claim();
    void removeSelected();
    void rebuildRows(int n);
    void showDetail();

    engine::Node* emptyPanel_ = nullptr;
    engine::Node* contentPanel_ = nullptr;
    engine::ui::ScrollView* list_ = nullptr;
    engine::ui::Text* detail_ = nullptr;
    engine::ui::TextBMFont* amount_ = nullptr;
    engine::Node* readMark_ = nullptr;
    engine::Node* readBadge_ = nullptr;
    engine::ui::Widget* claimButton_ = nullptr;
    engine::ui::Widget* deleteButton_ = nullptr;
    // Children of the list, owned by it.
    std::vector<NodeInboxThough*> rows_;
    int selected_ = 0;
};

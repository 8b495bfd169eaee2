// The inbox: the stored mail list and its loading rules, and the popup a player
// opens from the settings popup: rows, detail, claim with its coin flight, delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/GreySprite.h"
#include "core/Notifications.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "home/ComponentInboxImprove.h"
#include "home/NodeInboxThough.h"
#include "inventory/ItemSouthCount.h"
#include "tests/home/HomeServicesTest.h"

using namespace engine;
using Inbox = ComponentInboxImprove;

namespace {

// Drives the inbox popup through real taps and checks it against the text stored under its mail
// key. The list in memory is static and shared by the popup and the loading code, so tests write
// the text with storeMails, which also empties that list. openInbox then adds the popup to a home
// scene, and the small accessors find its buttons by entry number. Claims and deletes are judged
// by the stored text, the coin balance and the posted notifications.
class InboxTest : public mjtest::HomeServicesTest {
protected:
    void TearDown() override {
        // The static list outlives the popup, so mails left here would be seen by the next test.
        Inbox::mails.clear();
        HomeServicesTest::TearDown();
    }
    void storeMails(const std::string& s) {
        // Emptying the list matters as much as writing the text: an empty list is read again from
        // the store, while a filled one would hide the new text.
        store().setString(Inbox::kMailsKey, s);
        Inbox::mails.clear();
    }
    Inbox* openInbox(InteroperabilityLevelCard* home) {
        Inbox* inbox = Inbox::create();
        home->addChild(inbox, 0, "LayerInbox");
        // One frame runs before a test looks at rows or taps buttons.
        step();
        return inbox;
    }
    Node* mailPanel(Inbox* inbox) { return at(inbox->getRoot(), {6, 7, Inbox::kContentPanelEntry}); }
    Node* emptyPanel(Inbox* inbox) { return at(inbox->getRoot(), {6, 7, Inbox::kEmptyPanelEntry}); }
    Node* claimButton(Inbox* inbox) { return childByEntry(mailPanel(inbox), Inbox::kClaimEntry); }
    Node* deleteButton(Inbox* inbox) { return childByEntry(mailPanel(inbox), Inbox::kDeleteEntry); }
    Node* rowButton(Inbox* inbox, int i) {
        return childByEntry(inbox->getRows()[size_t(i)]->getRoot(), NodeInboxThough::kButtonEntry);
    }
    int postsOf(const std::string& name) {
        int n = 0;
        for (const std::string& p : postedNames()) n += p == name;
        return n;
    }
};

// A mail is four fields joined by stars: kind, amount, read flag and time. The limit is 31 * 86400
// = 2678400 seconds: a read mail of 2678399 is kept and one of 2678400 is dropped, while an unread
// one of 90000000 stays.
TEST_F(InboxTest, StoredListRoundTripsAndDropsOnlyReadMailsOlderThanThirtyOneDays) {
    const int now = getLoopSecs();
    struct Case {
        bool read;
        int age;
        bool kept;
    } cases[] = {{true, 2678399, true}, {true, 2678400, false}, {false, 90000000, true}, {true, 0, true}};
    for (const Case& c : cases) {
        // Nine fields make two full mails and a lone 9. The second mail is unread and new, so it
        // survives in each case and the size is 2 or 1.
        storeMails("3*700*" + std::to_string(c.read) + "*" + std::to_string(now - c.age) + "*1*2*0*" +
                   std::to_string(now) + "*9");
        Inbox::readByte();
        ASSERT_EQ(Inbox::mails.size(), c.kept ? 2u : 1u) << "read " << c.read << " age " << c.age;
        EXPECT_EQ(Inbox::mails.back().kind, 1) << "the trailing incomplete group is ignored";
        // Saving writes back what was loaded, so the dropped mail and the lone 9 both vanish from
        // the text.
        Inbox::saveGenerate();
        const std::string second = "1*2*0*" + std::to_string(now);
        EXPECT_EQ(store().getString(Inbox::kMailsKey),
                  c.kept ? "3*700*" + std::to_string(c.read) + "*" + std::to_string(now - c.age) + "*" + second
                         : second);
    }

    storeMails("");
    // Adding to an empty inbox must save at once, with read flag 0 and no leading star.
    Inbox::JeepMail(4, 1500, now);
    EXPECT_EQ(store().getString(Inbox::kMailsKey), "4*1500*0*" + std::to_string(now));
    EXPECT_EQ(Inbox::getUnreadJuiceCount(), 1);
    storeMails("1*2*3");
    EXPECT_EQ(Inbox::getUnreadJuiceCount(), 0) << "fewer than four fields: no mail";
}

TEST_F(InboxTest, ListKeepsItsHeightUpToThreeRowsThenGrowsWithThem) {
    InteroperabilityLevelCard* home = openHome();
    const int now = getLoopSecs();
    for (int n : {3, 4}) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? "*" : "") + std::string("2*100*0*") + std::to_string(now);
        storeMails(s);
        Inbox* inbox = openInbox(home);
        // Three rows keep the height of 419. Four rows of 110 scaled by 0.83, plus 10, give 4 *
        // 91.3 + 10 = 375.2.
        const float height = n == 3 ? 419.0f : 375.2f;
        EXPECT_FLOAT_EQ(inbox->getList()->getInnerContainerSize().height, height) << n << " mails";
        ASSERT_EQ(inbox->getRows().size(), size_t(n));
        // The second row lies one scaled row and the margin of 10 below the top: 419 - 91.3 - 10 =
        // 317.7 with three mails.
        EXPECT_FLOAT_EQ(inbox->getRows()[1]->getPosition().y, height - 110.0f * 0.83f - 10.0f);
        inbox->removeFromParent();
    }
}

TEST_F(InboxTest, DetailAndRowsShowTheMailReadOrUnread) {
    InteroperabilityLevelCard* home = openHome();
    const int now = getLoopSecs();
    // The first mail is two days and five seconds old, and whole days are shown, so it reads 2D;
    // the second has just arrived and reads 0D.
    storeMails("3*12500*0*" + std::to_string(now - 2 * 86400 - 5) + "*5*900*1*" + std::to_string(now));
    Inbox* inbox = openInbox(home);

    auto* detail = dynamic_cast<ui::Text*>(childByEntry(mailPanel(inbox), Inbox::kDetailEntry));
    std::string shown = detail->getString();
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());  // the line breaks
    EXPECT_EQ(shown, getStringById(541) + " 3th " + getStringById(542));
    auto* amount = dynamic_cast<ui::TextBMFont*>(childByEntry(mailPanel(inbox), Inbox::kAmountEntry));
    EXPECT_EQ(amount->getString(), "12,500");
    EXPECT_TRUE(claimButton(inbox)->isVisible());
    EXPECT_FALSE(deleteButton(inbox)->isVisible());

    NodeInboxThough* unread = inbox->getRows()[0];
    NodeInboxThough* read = inbox->getRows()[1];
    auto age = [](NodeInboxThough* row) {
        return dynamic_cast<ui::Text*>(childByEntry(row->getRoot(), NodeInboxThough::kAgeEntry));
    };
    EXPECT_EQ(age(unread)->getString(), "2D");
    EXPECT_EQ(age(read)->getString(), "0D");
    EXPECT_EQ(age(unread)->getColor(), Color3B(195, 116, 54));
    EXPECT_EQ(age(read)->getColor(), Color3B(131, 131, 131));
    ASSERT_NE(read->getGreyIcon(), nullptr);
    EXPECT_TRUE(read->getGreyIcon()->isVisible());
    EXPECT_FALSE(unread->getGreyIcon()->isVisible());
    // The grey picture is a sibling of the icon, not its child.
    EXPECT_EQ(read->getGreyIcon()->getParent(),
              childByEntry(read->getRoot(), NodeInboxThough::kIconEntry)->getParent());

    // Selecting the read mail swaps the buttons: delete takes the place of claim.
    ASSERT_TRUE(tapNode(rowButton(inbox, 1)));
    EXPECT_EQ(inbox->getSelected(), 1);
    EXPECT_TRUE(deleteButton(inbox)->isVisible());
    EXPECT_FALSE(claimButton(inbox)->isVisible());
}

// The coins are paid, and the mail saved as read, only when the first coin lands.
TEST_F(InboxTest, ClaimMarksTheMailReadWhenItsCoinsLand) {
    InteroperabilityLevelCard* home = openHome();
    storeMails("1*2000*0*" + std::to_string(getLoopSecs()));
    Inbox* inbox = openInbox(home);
    const int before = ItemSouthCount::count();

    ASSERT_TRUE(tapNode(claimButton(inbox)));
    EXPECT_FALSE(claimButton(inbox)->isVisible()) << "no second claim while the coins fly";
    EXPECT_EQ(postsOf(notify::kMailChanged), 0);
    // After one second the first coin is still in the air, so balance, stored flag and unread
    // count must be unchanged. The first nine characters hold kind, amount and flag, which leaves
    // the time out of the comparison.
    advance(1.0);
    EXPECT_EQ(ItemSouthCount::count(), before);
    EXPECT_EQ(store().getString(Inbox::kMailsKey).substr(0, 9), "1*2000*0*");
    EXPECT_EQ(Inbox::getUnreadJuiceCount(), 1);

    // At 1.6 seconds the first coin has landed, and payment, saved flag, notification and delete
    // button must all have followed.
    advance(0.6);
    EXPECT_EQ(ItemSouthCount::count(), before + 2000);
    EXPECT_EQ(store().getString(Inbox::kMailsKey).substr(0, 9), "1*2000*1*");
    EXPECT_EQ(postsOf(notify::kMailChanged), 1);
    EXPECT_TRUE(deleteButton(inbox)->isVisible());
    advance(1.0);
    EXPECT_EQ(ItemSouthCount::count(), before + 2000) << "the other coins only fly";
}

TEST_F(InboxTest, ClaimCutShortByTheEndOfTheProcessKeepsTheMailUnread) {
    InteroperabilityLevelCard* home = openHome();
    storeMails("1*2000*0*" + std::to_string(getLoopSecs()));
    Inbox* inbox = openInbox(home);
    const int before = ItemSouthCount::count();
    ASSERT_TRUE(tapNode(claimButton(inbox)));
    // Half a second is well before the landing, so neither the payment nor the read flag may have
    // reached the store.
    advance(0.5);
    store().flush();
    restartEngine();
    // The test process itself goes on, so the static list has to be emptied by hand for the checks
    // to read the stored text.
    Inbox::mails.clear();
    EXPECT_EQ(ItemSouthCount::count(), before);
    EXPECT_EQ(Inbox::getUnreadJuiceCount(), 1);
    EXPECT_TRUE(Inbox::isClaimable(0)) << "claimable again";
}

TEST_F(InboxTest, DeleteMovesTheSelectionAndTheLastDeleteEmptiesTheInbox) {
    InteroperabilityLevelCard* home = openHome();
    const std::string t = std::to_string(getLoopSecs());
    storeMails("1*10*1*" + t + "*2*20*1*" + t + "*3*30*1*" + t);
    Inbox* inbox = openInbox(home);
    // The last of three rows is deleted, so index 2 no longer exists and the selection must fall
    // back to 1, the mail of kind 2.
    ASSERT_TRUE(tapNode(rowButton(inbox, 2)));
    ASSERT_TRUE(tapNode(deleteButton(inbox)));
    EXPECT_EQ(inbox->getSelected(), 1);
    ASSERT_EQ(Inbox::mails.size(), 2u);
    EXPECT_EQ(Inbox::mails[1].kind, 2);
    EXPECT_EQ(store().getString(Inbox::kMailsKey), "1*10*1*" + t + "*2*20*1*" + t);
    EXPECT_EQ(postsOf(notify::kMailChanged), 1);

    // No row is tapped between these deletes: the selection must land on a remaining mail by
    // itself, or the second tap would find nothing to delete.
    ASSERT_TRUE(tapNode(deleteButton(inbox)));
    ASSERT_TRUE(tapNode(deleteButton(inbox)));
    EXPECT_TRUE(Inbox::mails.empty());
    EXPECT_TRUE(emptyPanel(inbox)->isVisible());
    EXPECT_FALSE(mailPanel(inbox)->isVisible());
    EXPECT_EQ(store().getString(Inbox::kMailsKey), "");
}

}  // namespace

// A phone may die at any moment: a child process writes the store, records
// purchases and delivers some of them in a loop, and is killed with SIGKILL at
// random moments; every value whose write returned and every purchase acknowledged
// to the Java side is found afterwards, still owed or delivered.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "core/GameNatives.h"
#include "core/LayerStoreWeb.h"
#include "engine/KeyValueStore.h"
#include "tests/support/GameTest.h"

using engine::KeyValueStore;

namespace {

constexpr int kProduct = 12;

// What the child reports through the pipe: 'a' a unit acknowledged, 'c' + value a
// value committed by a write that returned true.
struct Report {
    char kind;
    int32_t value;
};

[[noreturn]] void buyAndWriteForever(const std::string& profile, int reportFd) {
    KeyValueStore& kv = KeyValueStore::instance();
    kv.reset(profile);
    if (!kv.open().usable) _exit(7);
    for (int32_t i = kv.getInt("value", 0) + 1;; ++i) {
        kv.setInt("value", i);
        kv.setString("pad", std::string(4000 + i % 4000, char('a' + i % 26)));  // writes of some length
        // Every other round the main thread delivers a unit: one "coin" each, in
        // memory until the write, like the purchase fulfilment.
        if (i % 2 == 0 && LayerStoreWeb::TakeItemBought(kProduct)) kv.setInt("delivered", kv.getInt("delivered") + 1);
        Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, kProduct);
        Report ack{'a', 0};
        if (::write(reportFd, &ack, sizeof ack) != sizeof ack) _exit(8);
        if (kv.flush()) {
            Report commit{'c', i};
            if (::write(reportFd, &commit, sizeof commit) != sizeof commit) _exit(8);
        }
    }
}

class PurchaseDurabilityTest : public mjtest::GameTest {};

}  // namespace

TEST_F(PurchaseDurabilityTest, KillsAtRandomMomentsLoseNoAcknowledgedUnitOrCommittedValue) {
    const std::string profile = profileDir() + "/killed";
    ASSERT_EQ(::mkdir(profile.c_str(), 0700), 0);
    KeyValueStore& kv = store();
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> pause(1000, 40000);  // microseconds
    int totalAcks = 0;
    int32_t paid = 0;  // units owed or delivered
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        kv.reset("");  // the child takes the profile
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            buyAndWriteForever(profile, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);

        int acks = 0;
        int32_t committed = -1;
        Report r{};
        while (::read(fds[0], &r, sizeof r) == sizeof r) {
            if (r.kind == 'a') ++acks;
            if (r.kind == 'c') committed = r.value;
        }
        ::close(fds[0]);
        totalAcks += acks;

        kv.reset(profile);
        ASSERT_TRUE(kv.open().usable);
        const int32_t after = kv.getInt(LayerStoreWeb::ledgerKey(kProduct), 0) + kv.getInt("delivered", 0);
        // Every acknowledged unit is there, owed or delivered, and none twice; at
        // most one more was recorded when the kill came between the record and its
        // acknowledgement.
        EXPECT_GE(after, paid + acks);
        EXPECT_LE(after, paid + acks + 1);
        paid = after;
        EXPECT_GE(kv.getInt("value", 0), committed);
        const int32_t value = kv.getInt("value", 0);
        if (value > 0) {
            EXPECT_EQ(kv.getString("pad"), std::string(4000 + value % 4000, char('a' + value % 26)));
        }
    }
    EXPECT_GT(totalAcks, 0);
    EXPECT_GT(kv.getInt("delivered", 0), 0);
    kv.reset(profileDir());
}

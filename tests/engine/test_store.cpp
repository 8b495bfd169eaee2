// Key-value store: typed values and cross-type reads, persistence, atomic writes
// under crashes, falling back to the previous generation, and the ledger lock.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;
using Stage = KeyValueStore::WriteStage;

namespace {

// Runs the store singleton on a new temporary folder for each test and checks what is left after a
// restart. Values live in memory until a flush writes UserDefault.json, with the previous
// generation beside it in a .prev file and durable adds in a .journal file. Calling reopen drops
// the memory and reads those files again, so it plays the part of a restart. Fault hooks and
// killed child processes cut a write short. A set value survives a reopen only if it was flushed
// first, and a hand-made file must be in place before the store reads the folder.
struct StoreTest : ::testing::Test {
    std::string dir;
    KeyValueStore& kv = KeyValueStore::instance();

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/mj_store_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // This does not read the folder yet; loading waits for the first access. Tests can
        // therefore plant a file at the start of their body and still see it loaded.
        kv.reset(dir);
        clearLog();
    }
    void TearDown() override {
        // The store lets go of the folder before it is deleted.
        kv.reset("");
        clearLog();
        fs::remove_all(dir);
    }
    std::string mainFile() const { return dir + "/UserDefault.json"; }
    // Reads raw bytes, and a file that cannot be opened gives an empty string. A comparison with
    // saved content therefore also fails when the file is missing.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The stream is a temporary, so the bytes are in the file by the end of the statement and a
    // reopen right after sees all of them.
    static void spit(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Counts the names that start with the prefix: rfind with position 0 can match only at the
    // front, and each match adds one.
    int temporaries() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().rfind("UserDefault.json.tmp", 0) == 0;
        return n;
    }
    bool logMentions(const std::string& word) const {
        for (const auto& l : logLines())
            if (l.find(word) != std::string::npos) return true;
        return false;
    }
};

// Compares the bytes, because == would call a NaN different from itself and -0.0 equal to 0.0.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST_F(StoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(kv.getInt("nope", 42), 42);
    EXPECT_EQ(kv.getBool("nope", true), true);
    EXPECT_EQ(kv.getDouble("nope", 2.5), 2.5);
    EXPECT_EQ(kv.getString("nope", "dflt"), "dflt");
    EXPECT_EQ(kv.getInt("nope"), 0);
    // Reading with a default does not create the key.
    EXPECT_FALSE(kv.hasKey("nope"));
}

TEST_F(StoreTest, CrossTypeReadsAnswerNumerically) {
    kv.setInt("i", -7);
    kv.setDouble("d", -2.9);
    kv.setDouble("big", 1e12);
    kv.setDouble("nan", std::nan(""));
    kv.setBool("b", true);
    kv.setString("s", "12");
    kv.setInt("zero", 0);

    // a double read of an int (the reset writes an int where a double was)
    EXPECT_EQ(kv.getDouble("i", 99), -7.0);
    EXPECT_EQ(kv.getInt("d", 99), -2);  // toward zero
    // A number that does not fit is clamped: 1e12 becomes 2147483647. NaN becomes 0. The default
    // of 99 is not used, since the key does hold a number.
    EXPECT_EQ(kv.getInt("big", 99), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(kv.getInt("nan", 99), 0);
    EXPECT_EQ(kv.getBool("i", false), true);
    EXPECT_EQ(kv.getBool("zero", true), false);
    // Any number but zero reads as true, so -2.9 does too.
    EXPECT_EQ(kv.getBool("d", false), true);
    EXPECT_EQ(kv.getInt("b", 99), 1);
    EXPECT_EQ(kv.getDouble("b", 99), 1.0);
    // string versus number: the default
    EXPECT_EQ(kv.getInt("s", 99), 99);
    EXPECT_EQ(kv.getDouble("s", 9.5), 9.5);
    EXPECT_EQ(kv.getBool("s", true), true);
    EXPECT_EQ(kv.getString("i", "dflt"), "dflt");

    // a set replaces the value and its type
    kv.setString("i", "now text");
    // The number -7 is gone along with its type, so a numeric read falls back to its default.
    EXPECT_EQ(kv.getInt("i", 5), 5);
    EXPECT_EQ(kv.getString("i"), "now text");
}

TEST_F(StoreTest, ValuesSurviveAReopenExactly) {
    // Values that a careless text form would lose: fractions with no exact binary form, negative
    // zero, the smallest and largest doubles, and infinities and NaN, for which JSON has no
    // number.
    const double doubles[] = {0.1,
                              1.0 / 3,
                              -0.0,
                              1e-300,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              822182400.123456789,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::nan("")};
    for (size_t i = 0; i < std::size(doubles); ++i) kv.setDouble("d" + std::to_string(i), doubles[i]);
    kv.setInt("imin", std::numeric_limits<int32_t>::min());
    kv.setInt("imax", std::numeric_limits<int32_t>::max());
    kv.setBool("bf", false);
    std::string board;
    // About 583,000 characters, to take a large value through the file.
    for (int i = 0; i < 150000; ++i) board += std::to_string(i % 977) + "*";
    kv.setString("board", board);
    // Holds quotes, control characters, multi-byte text and the byte 0xff, which is not valid
    // UTF-8. The store must give back the same bytes.
    const std::string odd = "quote\" back\\slash \n\t\x01 ünï 中文 \xff";
    kv.setString(odd, odd);  // keys need no restriction either
    kv.setString("", "empty key");
    kv.setInt("item_bought7", 3);

    ASSERT_TRUE(kv.flush());
    kv.reopen();

    for (size_t i = 0; i < std::size(doubles); ++i) {
        SCOPED_TRACE(i);
        // The default 7 is not in the table, so a lost key shows up as a mismatch.
        EXPECT_TRUE(sameBits(kv.getDouble("d" + std::to_string(i), 7), doubles[i]));
    }
    EXPECT_EQ(kv.getInt("imin"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(kv.getInt("imax"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(kv.getBool("bf", true), false);
    EXPECT_EQ(kv.getString("board"), board);
    EXPECT_EQ(kv.getString(odd), odd);
    EXPECT_EQ(kv.getString(""), "empty key");
    EXPECT_EQ(kv.getInt("item_bought7"), 3);
    // JSON has a single number type, so the stored type tag is what brings an int back as int32_t
    // and not as double.
    EXPECT_TRUE(std::holds_alternative<int32_t>(kv.contents().at("imax")));
}

TEST_F(StoreTest, FileHoldsTypedEntries) {
    kv.setInt("n", 5);
    kv.setBool("b", true);
    kv.setDouble("d", 0.1);
    kv.setString("s", "x");
    ASSERT_TRUE(kv.flush());
    const std::string text = slurp(mainFile());
    cJSON* root = cJSON_Parse(text.c_str());
    ASSERT_NE(root, nullptr);
    // An entry is an object with the type under "t" and the value under "v". The check uses cJSON
    // directly, so a mistake shared by the store's writer and reader would still show.
    auto type = [&](const char* key) {
        return std::string(cJSON_GetObjectItem(cJSON_GetObjectItem(root, key), "t")->valuestring);
    };
    EXPECT_EQ(type("n"), "i");
    EXPECT_EQ(type("b"), "b");
    EXPECT_EQ(type("d"), "d");
    EXPECT_EQ(type("s"), "s");
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetObjectItem(root, "n"), "v")->valuedouble, 5);
    cJSON_Delete(root);
    // Seventeen significant digits are enough to read any double back exactly.
    EXPECT_NE(text.find("0.10000000000000001"), std::string::npos);  // 17 significant digits
}

TEST_F(StoreTest, WritesOnlyWhenSomethingChanged) {
    kv.flushIfDirty();
    // An untouched store is clean, so this flush writes nothing and is not counted.
    EXPECT_EQ(kv.flushCount(), 0);
    kv.setInt("a", 1);
    EXPECT_TRUE(kv.isDirty());
    kv.flushIfDirty();
    kv.flushIfDirty();
    EXPECT_EQ(kv.flushCount(), 1);
    kv.setInt("a", 1);  // same value and type
    EXPECT_FALSE(kv.isDirty());
    // Equality covers the type as well: 1 as a double would read back differently from 1 as an
    // int, so it has to be written.
    kv.setDouble("a", 1.0);  // same number, other type
    EXPECT_TRUE(kv.isDirty());
    kv.flushIfDirty();
    EXPECT_EQ(kv.flushCount(), 2);

    // Unwritten changes are gone after a reopen, as after a kill.
    kv.setInt("lost", 9);
    kv.reopen();
    EXPECT_FALSE(kv.hasKey("lost"));
    EXPECT_EQ(kv.getDouble("a"), 1.0);
}

TEST_F(StoreTest, AFailedWriteLeavesTheOldOrTheNewProfile) {
    // The stage at which the write dies, and which generation a reader must then find. The new one
    // counts only once the finished temporary file has been renamed over the old.
    struct Case {
        Stage stage;
        bool expectNew;
    };
    for (const Case c :
         {Case{Stage::TempHalfWritten, false}, Case{Stage::TempWritten, false}, Case{Stage::Renamed, true}}) {
        SCOPED_TRACE(int(c.stage));
        kv.reset(dir);
        kv.setInt("gen", 1);
        // A long run of one letter that changes with the generation. If a file mixed old and new
        // bytes, the number and the letter would no longer agree.
        kv.setString("pad", std::string(5000, 'o'));
        ASSERT_TRUE(kv.flush());

        kv.setInt("gen", 2);
        kv.setString("pad", std::string(5000, 'n'));
        kv.setFaultHook([stage = c.stage](Stage s) {
            if (s == stage) throw std::runtime_error("killed");
        });
        EXPECT_THROW(kv.flush(), std::runtime_error);
        // Holds for the Renamed stage too, where the new file is already in place: the store
        // counts as clean only after the whole write has ended normally.
        EXPECT_TRUE(kv.isDirty());

        kv.reopen();
        const int gen = kv.getInt("gen");
        EXPECT_EQ(gen, c.expectNew ? 2 : 1);
        EXPECT_EQ(kv.getString("pad"), std::string(5000, gen == 2 ? 'n' : 'o'));
        EXPECT_EQ(temporaries(), 0);  // a leftover temp file is discarded
    }
}

TEST_F(StoreTest, AKilledProcessLeavesTheOldOrTheNewProfile) {
    kv.setInt("gen", 1);
    kv.setString("pad", std::string(20000, 'o'));
    ASSERT_TRUE(kv.flush());

    for (Stage stage : {Stage::TempHalfWritten, Stage::TempWritten, Stage::Renamed}) {
        SCOPED_TRACE(int(stage));
        kv.reopen();
        // Taken afresh each round because only the last stage moves it on: the generation stays 1
        // for two rounds and then becomes 2.
        const int before = kv.getInt("gen");
        // The child gets a copy of the store's memory, so its changes reach the parent only
        // through the files.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            kv.setInt("gen", before + 1);
            kv.setString("pad", std::string(20000, char('a' + before)));
            kv.setFaultHook([stage](Stage s) {
                // SIGKILL cannot be caught, so no destructor or handler runs in the child, just as
                // when the system ends a process.
                if (s == stage) ::kill(::getpid(), SIGKILL);
            });
            kv.flush();
            // If the hook did not fire, the child would end normally and the parent's WIFSIGNALED
            // check would fail. It also keeps the child from running on into the rest of the
            // tests.
            _exit(3);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        kv.reopen();
        const int gen = kv.getInt("gen");
        EXPECT_EQ(gen, stage == Stage::Renamed ? before + 1 : before);
        // Generation 2 was written with 'a' + 1 = 'b', and 'a' + 2 - 1 gives the same letter here.
        // Generation 1 has the 'o' from the start of the test.
        EXPECT_EQ(kv.getString("pad"), std::string(20000, gen == 1 ? 'o' : char('a' + gen - 1)));
    }
}

TEST_F(StoreTest, KillsAtArbitraryMomentsNeverLeaveABrokenProfile) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The loop has no exit; only the parent's signal ends the child.
            for (int gen = 1;; ++gen) {
                kv.setInt("gen", gen);
                // Length and letter both follow from the number: generation 30 has 30002
                // characters of 'e'. The parent can thus check whichever generation it happens to
                // find.
                kv.setString("pad", std::string(30000 + gen % 7, char('a' + gen % 26)));
                kv.flush();
            }
        }
        // Waits of 10, 17, 24, 31 and 38 milliseconds, so the kills land at different points of
        // the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + 7 * round));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        kv.reopen();
        const int gen = kv.getInt("gen", 0);
        // Zero means that the first child died before its first write was complete, which is a
        // valid outcome with nothing to compare.
        if (gen > 0) {
            EXPECT_EQ(kv.getString("pad"), std::string(30000 + gen % 7, char('a' + gen % 26)));
        }
        EXPECT_FALSE(logMentions("does not parse"));
        EXPECT_FALSE(logMentions("previous generation"));
    }
}

// The end of a run writes only what changed: a run that changed nothing durable
// leaves the profile as it was.
TEST_F(StoreTest, TheEndOfARunWritesOnlyWhatChanged) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "a value changed" : "nothing changed");
        // This local hides the fixture's folder name of the same name.
        engine::Director* dir = engine::Director::getInstance();
        dir->reset();
        kv.setInt("runs", 1);
        // Leaves the store clean, so only the change made below can give the end of the run
        // something to write.
        ASSERT_TRUE(kv.flush());
        const int before = kv.flushCount();
        if (changed) kv.setInt("runs", 2);
        dir->end();
        // Compared with the earlier count and not a fixed number, because the counter runs on
        // through both rounds.
        EXPECT_EQ(kv.flushCount(), before + (changed ? 1 : 0));
        kv.reopen();
        EXPECT_EQ(kv.getInt("runs"), changed ? 2 : 1);
        dir->reset();
    }
}

TEST_F(StoreTest, AnUnparsableFileFallsBackToThePreviousGeneration) {
    kv.setInt("gen", 1);
    ASSERT_TRUE(kv.flush());
    kv.setInt("gen", 2);
    ASSERT_TRUE(kv.flush());
    // At this point the .prev file holds generation 1. Breaking the main file therefore loses
    // generation 2, and the read below gives 1.
    spit(mainFile(), "{\"gen\": {\"t\": \"i\", \"v\": 3");  // cut short

    kv.reopen();
    EXPECT_EQ(kv.getInt("gen"), 1);
    EXPECT_TRUE(logMentions("does not parse"));
    // The broken file is replaced, and never becomes the previous generation.
    kv.flushIfDirty();
    // Two explicit flushes and this one. Falling back leaves the store dirty, so even flushIfDirty
    // repairs the main file without any new value being set.
    EXPECT_EQ(kv.flushCount(), 3);
    kv.setInt("gen", 4);
    ASSERT_TRUE(kv.flush());
    spit(mainFile(), "garbage");
    kv.reopen();
    // The repaired file with generation 1 became the previous one when 4 was written. Spoiling the
    // main file again leads back to 1.
    EXPECT_EQ(kv.getInt("gen"), 1);

    // Neither file parses: an empty store, and a log line.
    spit(mainFile(), "");
    // Valid JSON, but an array and not an object, so it cannot serve as a profile either.
    spit(mainFile() + ".prev", "[1, 2]");
    clearLog();
    kv.reopen();
    EXPECT_TRUE(kv.contents().empty());
    EXPECT_TRUE(logMentions("starting empty"));
}

TEST_F(StoreTest, MalformedEntriesAreSkipped) {
    // A bad entry costs only itself. An int must be whole and fit 32 bits, which rules out 1.5 and
    // 3e9; a bool must not be text; and a bare 7 has no type.
    spit(mainFile(), R"({"ok": {"t": "i", "v": 4}, "frac": {"t": "i", "v": 1.5}, "huge": {"t": "i", "v": 3e9},)"
                     R"( "wrong": {"t": "b", "v": "yes"}, "bare": 7, "s": {"t": "s", "v": "fine"}})");
    EXPECT_EQ(kv.getInt("ok"), 4);
    EXPECT_EQ(kv.getString("s"), "fine");
    EXPECT_EQ(kv.contents().size(), 2u);
    EXPECT_TRUE(logMentions("malformed"));
}

TEST_F(StoreTest, WithoutAProfileFolderTheStoreKeepsMemoryOnly) {
    kv.reset("");
    kv.setInt("a", 1);
    EXPECT_EQ(kv.getInt("a"), 1);
    // With nowhere to write, the flush reports failure, and the counter covers successful writes
    // only.
    EXPECT_FALSE(kv.flush());
    EXPECT_EQ(kv.flushCount(), 0);

    // An unwritable folder: the write fails, is logged once, and the store stays dirty.
    kv.reset(dir + "/missing/sub");
    kv.setInt("a", 1);
    EXPECT_FALSE(kv.flush());
    EXPECT_FALSE(kv.flush());
    // Staying dirty means a later flush tries again, although the repeated failure adds no second
    // log line.
    EXPECT_TRUE(kv.isDirty());
    int failures = 0;
    for (const auto& l : logLines()) failures += l.find("failed") != std::string::npos;
    EXPECT_EQ(failures, 1);
}

TEST_F(StoreTest, ConcurrentLedgerIncrementsLoseNothing) {
    constexpr int kEach = 20000;
    std::atomic<int> done{0};
    // One thread uses the helper, the other holds the ledger lock around get + set.
    std::thread a([&] {
        // The lambda gets the current value and returns the new one; reading and storing happen as
        // one step with respect to the other thread.
        for (int i = 0; i < kEach; ++i) kv.updateInt("item_bought12", [](int32_t v) { return v + 1; });
        ++done;
    });
    std::thread b([&] {
        for (int i = 0; i < kEach; ++i) {
            // Without the lock both threads could read 5 and both store 6, losing a unit. This
            // std::mutex is not recursive, so getInt and setInt cannot take it themselves: code
            // that reads and then writes a ledger value has to hold it.
            std::lock_guard<std::mutex> lock(kv.ledgerMutex());
            kv.setInt("item_bought12", kv.getInt("item_bought12") + 1);
        }
        ++done;
    });
    while (done.load() < 2) kv.flushIfDirty();  // the main thread keeps writing meanwhile
    a.join();
    b.join();
    EXPECT_EQ(kv.getInt("item_bought12"), 2 * kEach);
    // The last increments may have come after the main thread's final write, so one more is needed
    // before the reopen.
    kv.flushIfDirty();
    kv.reopen();
    EXPECT_EQ(kv.getInt("item_bought12"), 2 * kEach);
}

// A file that exists but cannot be read is never taken for an empty profile: the
// store refuses it, names it and the reason, and writes nothing over it.
TEST_F(StoreTest, AnUnreadableProfileIsRefusedAndLeftUntouched) {
    kv.setInt("coins", 500);
    ASSERT_TRUE(kv.flush());
    // An explicit flush writes even when nothing changed. That second write is what creates the
    // .prev file.
    ASSERT_TRUE(kv.flush());  // a previous generation too
    const std::string saved = slurp(mainFile());

    struct Case {
        const char* name;
        std::string path;  // what the store cannot read
        // The first makes the profile unreadable and the second restores it exactly, so the cases
        // can follow one another on the same files.
        std::function<void()> spoil, mend;
    };
    const std::string moved = dir + "/moved";
    const Case cases[] = {
        {"a folder in place of the file", mainFile(),
         [&] {
             fs::rename(mainFile(), moved);
             fs::create_directory(mainFile());
         },
         [&] {
             fs::remove(mainFile());
             fs::rename(moved, mainFile());
         }},
        {"a folder in place of the previous generation while the file is missing", mainFile() + ".prev",
         [&] {
             // With the main file gone the store turns to the previous one. If that exists but
             // cannot be read, the folder must not pass for a new, empty profile.
             fs::rename(mainFile(), moved);
             fs::remove(mainFile() + ".prev");
             fs::create_directory(mainFile() + ".prev");
         },
         [&] {
             fs::remove(mainFile() + ".prev");
             fs::rename(moved, mainFile());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        kv.reopen();
        const KeyValueStore::OpenStatus status = kv.open();
        EXPECT_FALSE(status.usable);
        EXPECT_NE(status.message.find(c.path), std::string::npos) << status.message;
        EXPECT_NE(status.message.find("Is a directory"), std::string::npos) << status.message;
        // Tries the ways to write: a set followed by a flush, and a durable add. Both must report
        // failure, and the folder must still be there afterwards.
        kv.setInt("coins", 0);
        EXPECT_FALSE(kv.flush());
        EXPECT_FALSE(kv.addIntDurable("item_bought1", 1));
        EXPECT_TRUE(fs::is_directory(c.path));
        c.mend();
        kv.reopen();
        EXPECT_TRUE(kv.open().usable);
        EXPECT_EQ(kv.getInt("coins"), 500);
        // Byte for byte the same file, so the refused attempts left no trace, and the 0 set
        // meanwhile was dropped by the reopen.
        EXPECT_EQ(slurp(mainFile()), saved);
    }
    if (::geteuid() != 0) {  // permissions do not stop root
        fs::permissions(mainFile(), fs::perms::none);
        kv.reopen();
        EXPECT_NE(kv.open().message.find("Permission denied"), std::string::npos);
        fs::permissions(mainFile(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(StoreTest, ABrokenFileWithoutAPreviousGenerationIsKeptBesideIt) {
    spit(mainFile(), "{\"coins\": {\"t\": \"i\", \"v\": 9");
    EXPECT_TRUE(kv.open().usable);
    EXPECT_TRUE(kv.contents().empty());
    EXPECT_TRUE(logMentions("starting empty"));
    // The store starts empty, so its next write would destroy the only copy of the damaged data.
    // It puts the bytes aside first.
    EXPECT_EQ(slurp(mainFile() + ".broken"), "{\"coins\": {\"t\": \"i\", \"v\": 9");
    kv.setInt("coins", 1);
    ASSERT_TRUE(kv.flush());
    // The second write creates a .prev file. It is removed below, since with it the store would
    // fall back and not start empty.
    ASSERT_TRUE(kv.flush());
    // A second broken file takes the next free name; the first copy stays.
    spit(mainFile(), "x");
    fs::remove(mainFile() + ".prev");
    kv.reopen();
    EXPECT_TRUE(kv.contents().empty());
    EXPECT_EQ(slurp(mainFile() + ".broken"), "{\"coins\": {\"t\": \"i\", \"v\": 9");
    // The name .broken is taken, so the next copy gets .broken.2 and the older one keeps its
    // content.
    EXPECT_EQ(slurp(mainFile() + ".broken.2"), "x");
}

// Another process on the same profile is refused; one process may take it after
// the first has let go.
TEST_F(StoreTest, OneProcessPerProfile) {
    kv.setInt("a", 1);
    // Opening before the fork makes sure the parent already holds the profile when the child tries
    // to take it.
    ASSERT_TRUE(kv.open().usable);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child starts with a copy of the parent's open store. The reset drops that state, so
        // the child has to claim the folder like any newcomer.
        kv.reset(dir);  // a second process opening the same profile
        const KeyValueStore::OpenStatus status = kv.open();
        const bool refusedClearly = !status.usable &&
                                    status.message.find("in use by another process") != std::string::npos &&
                                    status.message.find(dir) != std::string::npos;
        kv.setInt("a", 2);
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcome travels as the exit code: 0 only if the refusal named the folder and the flush
        // failed.
        _exit(refusedClearly && !kv.flush() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(kv.flush());
    kv.reset("");  // lets go of the profile
    kv.reset(dir);
    EXPECT_TRUE(kv.open().usable);
    // The child's value 2 did not reach the file.
    EXPECT_EQ(kv.getInt("a"), 1);
}

TEST_F(StoreTest, ADurableAddSurvivesWithoutAWrite) {
    ASSERT_TRUE(kv.addIntDurable("item_bought3", 1));
    ASSERT_TRUE(kv.addIntDurable("item_bought3", 1));
    kv.reopen();  // as a kill would: nothing was flushed
    EXPECT_EQ(kv.getInt("item_bought3"), 2);
    EXPECT_TRUE(kv.isDirty()) << "the journal is folded into the file at the next write";

    // A write that holds every record empties the journal, and a record the file
    // holds is not added again.
    ASSERT_TRUE(kv.flush());
    EXPECT_EQ(fs::file_size(mainFile() + ".journal"), 0u);
    ASSERT_TRUE(kv.addIntDurable("item_bought3", 1));
    kv.setInt("item_bought3", 0);  // taken, and written
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    // The file written last already covers the third add. Replaying its record would give 1 and
    // hand out a unit that was already taken.
    EXPECT_EQ(kv.getInt("item_bought3"), 0);

    // A take and the goods it delivered are not written yet when a new unit comes
    // and the process dies: both units are still owed, none was given.
    kv.setInt("item_bought3", 1);
    ASSERT_TRUE(kv.flush());
    kv.setInt("item_bought3", 0);
    kv.setInt("coins", 100);
    ASSERT_TRUE(kv.addIntDurable("item_bought3", 1));
    // The file still says 1 and the journal adds 1, giving 2. The take and the 100 coins were in
    // memory only and vanish together, so neither side of the exchange is left half done.
    kv.reopen();
    EXPECT_EQ(kv.getInt("item_bought3"), 2);
    EXPECT_EQ(kv.getInt("coins"), 0);

    // A record cut short by a crash was never acknowledged: it is dropped, and the
    // records after it are read.
    ASSERT_TRUE(kv.addIntDurable("item_bought4", 7));
    // Appends half a record with no line end, as a crash in the middle of an append would leave
    // it.
    std::ofstream(mainFile() + ".journal", std::ios::app) << "{\"n\":99,\"k\":\"item_bo";
    kv.reopen();
    EXPECT_EQ(kv.getInt("item_bought4"), 7);
    ASSERT_TRUE(kv.addIntDurable("item_bought4", 1));
    kv.reopen();
    // 7 + 1. The new record must be readable although it was appended after the torn one.
    EXPECT_EQ(kv.getInt("item_bought4"), 8);
    // The journal's own name must not show up among the values that callers can see.
    EXPECT_FALSE(kv.contents().count("@journal"));
}

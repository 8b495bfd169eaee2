#pragma once
// The key-value store: typed bool / int / double / string values by key, kept in one
// JSON file ("UserDefault.json") in the profile folder.
//
// - Usable at any time and from any thread: every call takes the store's mutex, and
//   the file is read at the first call after reset()/reopen().
// - Reads across types answer numerically: a double read of an int gives the number,
//   an int read of a double truncates toward zero (saturating at the int32 range, NaN
//   gives 0), a bool read of a number is "!= 0"; string versus number gives the default.
// - A set that changes a value (or its type) marks the store dirty; the director
//   calls flushIfDirty() at the end of each step. A write serialises everything,
//   writes a temporary file of a unique name in the same folder, syncs it, keeps the
//   current file as "UserDefault.json.prev" and renames the temporary file over the
//   current one. A crash leaves the old file or the new one. The folder is synced
//   only when the write makes the file, or before journal records it includes are
//   dropped: a launch that changes a value pays one sync.
// - addIntDurable() returns only once the change is on disk: it appends one record
//   (the key and the amount added) to "UserDefault.json.journal" and syncs it. The
//   file records the last record it includes, so loading adds only the newer ones to
//   what the file holds; a write that includes every record empties the journal. A
//   record cut short by a crash was never acknowledged and is dropped. Records are
//   amounts, not values, so a plain change made before (a unit taken, with the goods
//   it delivered, not yet written) is neither undone nor made durable by them.
// - Loading tells three cases apart. A missing file starts empty. A file that does
//   not parse ("corrupt") is kept beside itself as "<name>.broken" (".broken.2" ...,
//   one line in the log) and the previous generation is used, else the store starts
//   empty. A file that exists but cannot be read (no permission, an I/O error, a
//   folder in its place) refuses the profile: open() says so, and the store keeps
//   values in memory only and never writes, so nothing it did not load is replaced.
//   Leftover temporary files are discarded.
// - One process per profile: loading takes an exclusive lock on
//   "UserDefault.json.lock" (held until reset()); when another process holds it the
//   profile is refused the same way.
// - Get-then-set is not atomic under the store's own mutex. Code that must read, modify
//   and write a value against another thread (the purchase ledger) either holds
//   ledgerMutex() around its get + set, or calls updateInt(), which does the same.
// - Strings are stored as C strings: a NUL byte ends them. The top-level member
//   "@journal" of the file is the store's own (the journal position), not a value.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    // The value of a key: one of int32, bool, double, string.
    using Value = std::variant<int32_t, bool, double, std::string>;
    // Points in a file write where the fault hook is called.
    enum class WriteStage {
        TempHalfWritten,  // half of the bytes of the temporary file are written
        TempWritten,      // the temporary file is complete and synced, not yet renamed
        Renamed,          // the new file is in place, the folder not yet synced
    };

    static KeyValueStore& instance();
    static constexpr const char* kFileName = "UserDefault.json";
    static constexpr const char* kLockFileName = "UserDefault.json.lock";

    // Whether the profile can be used: usable is false when the store refused it (a
    // file that cannot be read, or another process holding the profile); message
    // then names the file or folder and the reason.
    struct OpenStatus {
        bool usable = true;
        std::string message;
    };
    // Loads the profile now when it is not loaded yet, and answers whether it is usable.
    OpenStatus open();

    bool getBool(const std::string& key, bool def = false);
    int32_t getInt(const std::string& key, int32_t def = 0);
    double getDouble(const std::string& key, double def = 0.0);
    std::string getString(const std::string& key, const std::string& def = "");
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int32_t v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key);

    // The lock that makes get + set of one value atomic against another thread.
    // Taken before any store call; never call updateInt() while holding it.
    std::mutex& ledgerMutex() { return ledgerMutex_; }
    // Under ledgerMutex(): v = getInt(key, def); setInt(key, fn(v)). Returns the new value.
    int32_t updateInt(const std::string& key, const std::function<int32_t(int32_t)>& fn, int32_t def = 0);
    // setInt(key, getInt(key) + delta), saturating at the int32 range, then returns
    // once the change is synced to the journal. False (after a log line) when it
    // could not be: no profile folder, a refused profile, a write error; the change is
    // then made in memory and goes out with the next write. Like any get + set, call
    // it under ledgerMutex() when another thread may change the key.
    bool addIntDurable(const std::string& key, int32_t delta);

    // Writes the file when something changed since the last write.
    void flushIfDirty();
    // Writes the file now. Returns false when it could not be written (the store
    // stays dirty, so the next flush tries again) or when no profile folder is set.
    bool flush();
    bool isDirty();

    // ---- tests and host
    // Back to a new process: memory state dropped, nothing written, the profile lock
    // released, the file to be read at the next call from profileDir (no folder:
    // memory only).
    void reset(const std::string& profileDir);
    // Drops the memory state (unwritten changes are lost, as in a kill) and reads
    // the file and the journal again at the next call. The profile lock is kept.
    void reopen();
    std::map<std::string, Value> contents();
    // Files written since reset().
    int flushCount();
    std::string filePath();
    // Called at each WriteStage of every file write (it may read and set values, but
    // not flush, reset or reopen). It may throw (the write stops there and the exception
    // leaves flush()) or end the process, to act as a crash.
    void setFaultHook(std::function<void(WriteStage)> hook);

private:
    enum class ReadResult { Ok, Missing, Corrupt, Unreadable };

    KeyValueStore() = default;
    void ensureLoaded();  // caller holds mutex_
    bool takeLock();      // caller holds mutex_; false when another process holds it
    void releaseLock();
    // Reads the store file at path into out and seq (the journal position it includes).
    ReadResult readStoreFile(const std::string& path, std::map<std::string, Value>& out, uint64_t& seq, int& error);
    void refuse(const std::string& what, const std::string& path, int error);  // caller holds mutex_
    void replayJournal(const std::string& path, uint64_t fileSeq);             // caller holds mutex_
    bool appendJournal(const std::string& dir, const std::string& line);       // caller holds journalMutex_
    void closeJournal();                                                       // caller holds journalMutex_
    bool write();                                                              // caller holds ioMutex_
    bool serialise(std::string& out);                                          // caller holds mutex_
    bool writeText(const std::string& dir, const std::string& text);           // caller holds ioMutex_
    void set(const std::string& key, Value v);
    void setLocked(const std::string& key, Value v);        // caller holds mutex_
    void addLocked(const std::string& key, int32_t delta);  // caller holds mutex_
    void fault(WriteStage stage);

    // Lock order: ledgerMutex_, ioMutex_, journalMutex_, mutex_. mutex_ guards the
    // values and is held only briefly; ioMutex_ is held over a whole file write, so
    // other threads wait only for the serialising; journalMutex_ over one journal
    // append and sync.
    std::mutex mutex_;
    std::mutex ioMutex_;
    std::mutex journalMutex_;
    std::mutex ledgerMutex_;
    std::string dir_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The current file is known to parse, so it may become the previous generation.
    bool fileGood_ = false;
    // The profile was refused: nothing is written. open() answers refusal_.
    bool refused_ = false;
    std::string refusal_;
    // The last journal record made (guarded by mutex_) and the last one synced
    // (guarded by journalMutex_); the journal holds records the file may lack.
    uint64_t seq_ = 0;
    uint64_t journalSynced_ = 0;
    int journalFd_ = -1;        // guarded by journalMutex_
    int lockFd_ = -1;           // guarded by mutex_
    unsigned tempCounter_ = 0;  // guarded by ioMutex_
    // The last write failed; further failures are not logged again until one succeeds.
    bool writeFailing_ = false;  // guarded by ioMutex_
    int flushCount_ = 0;
    std::function<void(WriteStage)> faultHook_;
};

}  // namespace engine

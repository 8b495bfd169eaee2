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
//   writes a temporary file in the same folder, syncs it, keeps the current file as
//   "UserDefault.json.prev", renames the temporary file over the current one and
//   syncs the folder. A crash leaves the old file or the new one. On load a file that
//   does not parse falls back to the previous generation, else the store starts
//   empty; a leftover temporary file is discarded.
// - Get-then-set is not atomic under the store's own mutex. Code that must read, modify
//   and write a value against another thread (the purchase ledger) either holds
//   ledgerMutex() around its get + set, or calls updateInt(), which does the same.
// - Strings are stored as C strings: a NUL byte ends them.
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

    // Writes the file when something changed since the last write.
    void flushIfDirty();
    // Writes the file now. Returns false when it could not be written (the store
    // stays dirty, so the next flush tries again) or when no profile folder is set.
    bool flush();
    bool isDirty();

    // ---- tests and host
    // Back to a new process: memory state dropped, nothing written, the file to be
    // read at the next call from profileDir (no folder: memory only).
    void reset(const std::string& profileDir);
    // Drops the memory state (unwritten changes are lost, as in a kill) and reads
    // the file again at the next call.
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
    KeyValueStore() = default;
    void ensureLoaded();  // caller holds mutex_
    bool loadFile(const std::string& path, std::map<std::string, Value>& out, bool& exists);
    bool write();                                                     // caller holds ioMutex_
    bool serialise(std::string& out);                                 // caller holds mutex_
    bool writeText(const std::string& dir, const std::string& text);  // caller holds ioMutex_
    void set(const std::string& key, Value v);
    void fault(WriteStage stage);

    // mutex_ guards the values and is held only briefly; ioMutex_ is held over a whole
    // file write (taken before mutex_), so other threads wait only for the serialising.
    std::mutex mutex_;
    std::mutex ioMutex_;
    std::mutex ledgerMutex_;
    std::string dir_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The current file is known to parse, so it may become the previous generation.
    bool fileGood_ = false;
    // The last write failed; further failures are not logged again until one succeeds.
    bool writeFailing_ = false;  // guarded by ioMutex_
    int flushCount_ = 0;
    std::function<void(WriteStage)> faultHook_;
};

}  // namespace engine

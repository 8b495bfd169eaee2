/*
 * Keeps typed values by key in memory and saves them as one JSON file in a profile folder. The
 * first access loads that file, or its previous generation, and adds the journal records the file
 * does not include yet. Setters change memory and mark the store dirty; flush() and flushIfDirty()
 * then write a complete new file and rename it into place. addIntDurable() also appends a synced
 * journal record, so its change survives a crash before the next flush. Where these locks nest,
 * the order is ioMutex_, journalMutex_, mutex_, and methods ending in "Locked" expect mutex_ to be
 * held already.
 */
#include "engine/KeyValueStore.h"

#include <cjson/cJSON.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// An empty folder yields the bare name, so the path stays relative instead of pointing at the
// root.
std::string join(const std::string& dir, const char* name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Closes a file descriptor on every way out of a scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Hands the descriptor to the caller, so the destructor does not close it a second time.
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Frees the whole tree, so items already attached to a root need no clean-up of their own.
struct JsonDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
struct TextDeleter {
    void operator()(char* p) const { cJSON_free(p); }
};

// write() may take fewer bytes than asked, so this loops until all are out and retries after a
// signal. On false, part of the data may already be in the file.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The file's own member: the last journal record the file includes.
constexpr const char* kJournalMember = "@journal";

std::string journalPath(const std::string& dir) { return join(dir, KeyValueStore::kFileName) + ".journal"; }

// Syncing a folder puts the names made or renamed in it on disk; syncing a file does not promise
// that. Failures are ignored.
void syncFolder(const std::string& dir) {
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.fd >= 0) ::fsync(dirFd.fd);
}

// Moves a file that does not parse out of the way under a name nothing uses yet, so
// no later write replaces it.
void keepBroken(const std::string& path) {
    // Tries ".broken", then ".broken.2", ".broken.3" and so on up to ".broken.999", and takes the
    // first free name.
    for (int k = 1; k < 1000; ++k) {
        const std::string aside = path + ".broken" + (k > 1 ? "." + std::to_string(k) : std::string());
        if (::access(aside.c_str(), F_OK) == 0) continue;
        const bool moved = ::rename(path.c_str(), aside.c_str()) == 0;
        FileUtils::instance().noteFileWritten();
        if (moved)
            log("KeyValueStore: kept the broken file %s as %s", path.c_str(), aside.c_str());
        else
            log("KeyValueStore: keeping the broken file %s failed: %s", path.c_str(), std::strerror(errno));
        return;
    }
}

// Unfinished writes leave temporary files "UserDefault.json.tmp...": the current file
// is the last complete one.
void discardTemporaries(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string prefix = std::string(KeyValueStore::kFileName) + ".tmp";
    // The names are collected first and removed after the folder is closed, so the listing does
    // not change while it is being read.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) names.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : names) {
        const std::string path = join(dir, name.c_str());
        if (::unlink(path.c_str()) == 0) log("KeyValueStore: discarded an unfinished write %s", path.c_str());
    }
    if (!names.empty()) FileUtils::instance().noteFileWritten();
}

// Same value and same type; doubles compared by their bits, so -0.0 and NaN payloads count.
bool sameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    // A change of type alone counts as a change: int 1 over bool true is stored and marks the
    // store dirty.
    if (a.index() != b.index()) return false;
    if (const double* da = std::get_if<double>(&a)) {
        const double db = std::get<double>(b);
        return std::memcmp(da, &db, sizeof db) == 0;
    }
    return a == b;
}

// Drops the fraction and saturates at the ends, since casting a double outside the int range is
// undefined. The limits sit one past the range because fractions are cut: 2147483647.9 still gives
// 2147483647, and -2147483648.5 gives -2147483648.
int32_t truncateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (d <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore s;
    return s;
}

// ---- reads

bool KeyValueStore::getBool(const std::string& key, bool def) {
    // The first access may load the profile from disk, so even a getter can do file work while it
    // holds mutex_. A number reads as true unless it is zero; a string gives def.
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const Value& v = it->second;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int32_t>(&v)) return *i != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    return def;
}

int32_t KeyValueStore::getInt(const std::string& key, int32_t def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const Value& v = it->second;
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    // A stored 3.9 reads as 3 and -3.9 as -3; the stored value itself keeps its type.
    if (auto* d = std::get_if<double>(&v)) return truncateToInt(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return def;
}

double KeyValueStore::getDouble(const std::string& key, double def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const Value& v = it->second;
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    return def;
}

// Does no conversion: a number or bool under the key gives def.
std::string KeyValueStore::getString(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return values_.count(key) != 0;
}

// ---- writes

void KeyValueStore::set(const std::string& key, Value v) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    setLocked(key, std::move(v));
}

// The caller holds mutex_ and has called ensureLoaded(); otherwise a later load would clear the
// value set here.
void KeyValueStore::setLocked(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Rewriting an unchanged value costs a file write per frame; skip it.
        if (sameValue(it->second, v)) return;
        it->second = std::move(v);
    } else {
        values_.emplace(key, std::move(v));
    }
    dirty_ = true;
}

void KeyValueStore::setBool(const std::string& key, bool v) { set(key, Value(v)); }
void KeyValueStore::setInt(const std::string& key, int32_t v) { set(key, Value(v)); }
void KeyValueStore::setDouble(const std::string& key, double v) { set(key, Value(v)); }
void KeyValueStore::setString(const std::string& key, const std::string& v) { set(key, Value(v)); }

// ledgerMutex_ makes the read, fn and the write one step with respect to other updateInt() calls.
// mutex_ is free while fn runs, so fn may use the getters and setters, but it must not call
// updateInt(), which would lock ledgerMutex_ twice. A plain setInt() on the same key from another
// thread is not held back.
int32_t KeyValueStore::updateInt(const std::string& key, const std::function<int32_t(int32_t)>& fn, int32_t def) {
    std::lock_guard<std::mutex> ledger(ledgerMutex_);
    int32_t v = fn(getInt(key, def));
    setInt(key, v);
    return v;
}

// Applies the change in memory first, then appends a record such as {"n":7,"k":"coins","add":50}.
// True means the record is synced to disk. False means only that it was not: the change stays in
// memory, so a caller that simply tries again adds it twice.
bool KeyValueStore::addIntDurable(const std::string& key, int32_t delta) {
    // Held until the append is done, so records reach the journal in the order of their numbers.
    std::lock_guard<std::mutex> journal(journalMutex_);
    uint64_t n = 0;
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoaded();
        addLocked(key, delta);
        if (dir_.empty() || refused_) {
            log("KeyValueStore: a change of \"%s\" is kept in memory only (%s)", key.c_str(),
                refused_ ? "the profile was refused" : "no profile folder");
            return false;
        }
        // The number is taken under the same hold of mutex_ as the change. A write that notes seq_
        // therefore has the change of every number up to it among its values.
        n = ++seq_;
        dir = dir_;
    }
    std::unique_ptr<cJSON, JsonDeleter> record(cJSON_CreateObject());
    if (!record || !cJSON_AddNumberToObject(record.get(), "n", static_cast<double>(n)) ||
        !cJSON_AddStringToObject(record.get(), "k", key.c_str()) ||
        !cJSON_AddNumberToObject(record.get(), "add", delta))
        return false;
    // Unformatted JSON has no line breaks and escapes those inside strings, so a record is exactly
    // one line, as replayJournal() expects.
    std::unique_ptr<char, TextDeleter> text(cJSON_PrintUnformatted(record.get()));
    if (!text) return false;
    if (!appendJournal(dir, std::string(text.get()) + "\n")) return false;
    // write() compares this with the number in its file to decide whether the journal may be
    // emptied.
    journalSynced_ = n;
    return true;
}

// A missing key or a string counts as 0, and the result is stored as an int whatever the type was
// before.
void KeyValueStore::addLocked(const std::string& key, int32_t delta) {
    int64_t current = 0;
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* i = std::get_if<int32_t>(&it->second))
            current = *i;
        else if (auto* d = std::get_if<double>(&it->second))
            current = truncateToInt(*d);
        else if (auto* b = std::get_if<bool>(&it->second))
            current = *b ? 1 : 0;
    }
    // Added in 64 bits, where two ints cannot overflow, then clamped: 2147483640 + 100 is stored
    // as 2147483647.
    const int64_t next =
        std::clamp<int64_t>(current + delta, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    setLocked(key, Value(static_cast<int32_t>(next)));
}

// The caller holds journalMutex_. The descriptor stays open between calls, so the checks on
// opening run once, and again after a failure has closed it.
bool KeyValueStore::appendJournal(const std::string& dir, const std::string& line) {
    const std::string path = journalPath(dir);
    if (journalFd_ < 0) {
        // A journal made now must be found after a crash: sync the folder once.
        journalFd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
        FileUtils::instance().noteFileWritten();
        if (journalFd_ >= 0)
            syncFolder(dir);
        else if (errno == EEXIST)
            journalFd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        if (journalFd_ < 0) {
            log("KeyValueStore: opening %s failed: %s", path.c_str(), std::strerror(errno));
            return false;
        }
        // A failed append may have left part of a line: end it, so the next record
        // starts on a line of its own (the part is dropped as malformed).
        struct stat st {};
        // Starts as a line break so that an empty journal needs no repair. An existing journal is
        // opened for reading as well because its last byte is read here.
        char last = '\n';
        if (::fstat(journalFd_, &st) == 0 && st.st_size > 0 && ::pread(journalFd_, &last, 1, st.st_size - 1) == 1 &&
            last != '\n' && !writeAll(journalFd_, "\n", 1)) {
            log("KeyValueStore: writing %s failed: %s", path.c_str(), std::strerror(errno));
            closeJournal();
            return false;
        }
    }
    // Only after the sync may the caller report the record as durable; a finished write() alone
    // can still be lost in a power cut.
    if (!writeAll(journalFd_, line.data(), line.size()) || ::fdatasync(journalFd_) != 0) {
        log("KeyValueStore: writing %s failed: %s", path.c_str(), std::strerror(errno));
        // The next append opens the journal again and ends whatever part of this
        // line got out.
        closeJournal();
        return false;
    }
    return true;
}

void KeyValueStore::closeJournal() {
    if (journalFd_ >= 0) ::close(journalFd_);
    journalFd_ = -1;
}

// ---- tests and host

void KeyValueStore::reset(const std::string& profileDir) {
    // Takes all three locks, so no write or journal append is under way while the folder changes.
    // Changes not flushed yet are dropped, and the new folder is read at the next access.
    std::lock_guard<std::mutex> io(ioMutex_);
    std::lock_guard<std::mutex> journal(journalMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    closeJournal();
    journalSynced_ = 0;
    // Must come before dir_ changes: takeLock() returns at once while a descriptor is held, so the
    // new folder would go unlocked.
    releaseLock();
    dir_ = profileDir;
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    fileGood_ = false;
    refused_ = false;
    refusal_.clear();
    writeFailing_ = false;
    flushCount_ = 0;
    faultHook_ = nullptr;
}

// Forgets what is in memory, unflushed changes included, so the next access loads from disk again.
// Unlike reset() it keeps the folder, its lock, the flush count and the fault hook.
void KeyValueStore::reopen() {
    std::lock_guard<std::mutex> io(ioMutex_);
    std::lock_guard<std::mutex> journal(journalMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    closeJournal();
    journalSynced_ = 0;
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    fileGood_ = false;
    refused_ = false;
    refusal_.clear();
}

// Forces the load and reports its outcome. A folder without a profile, or no folder at all, is not
// a refusal.
KeyValueStore::OpenStatus KeyValueStore::open() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return OpenStatus{!refused_, refusal_};
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::contents() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return values_;
}

int KeyValueStore::flushCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return flushCount_;
}

// Does not load, so changes recovered from the journal show here only after some other access has
// loaded the store.
bool KeyValueStore::isDirty() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dirty_;
}

std::string KeyValueStore::filePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dir_.empty() ? std::string() : join(dir_, kFileName);
}

void KeyValueStore::setFaultHook(std::function<void(WriteStage)> hook) {
    // The hook runs while write() holds ioMutex_, so this lock keeps it from being swapped in the
    // middle of a write. For the same reason a hook must not call flush() or setFaultHook().
    std::lock_guard<std::mutex> io(ioMutex_);
    faultHook_ = std::move(hook);
}

// ---- loading

bool KeyValueStore::takeLock() {
    // True means the profile may be used, not that the lock is held: a lock file that cannot be
    // opened, or a lock call that fails for another reason, also lets the store go on. False means
    // that another holder has the lock.
    if (lockFd_ >= 0) return true;
    const std::string path = join(dir_, kLockFileName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    FileUtils::instance().noteFileWritten();
    // No folder to lock is no profile to share: the writes will fail on their own.
    if (fd < 0) return true;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return false;
        log("KeyValueStore: locking %s failed: %s", path.c_str(), std::strerror(error));
        return true;
    }
    // The lock lasts as long as this descriptor is open, so it is kept until releaseLock().
    lockFd_ = fd;
    return true;
}

void KeyValueStore::releaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

// Leaves the store empty and in memory only: write() and addIntDurable() return false while
// refused_ is set. Otherwise a flush could replace a profile that merely could not be read this
// time. An error of 0 adds no system message.
void KeyValueStore::refuse(const std::string& what, const std::string& path, int error) {
    refused_ = true;
    values_.clear();
    dirty_ = false;
    refusal_ = what + " " + path + (error ? std::string(": ") + std::strerror(error) : std::string());
    log("KeyValueStore: %s; the profile is not used", refusal_.c_str());
}

// Reads a file such as {"coins":{"t":"i","v":5},"@journal":7}. Only text that is not a JSON object
// makes it Corrupt; a malformed entry is skipped on its own. out and seq are reset first, so
// nothing from an earlier attempt remains.
KeyValueStore::ReadResult KeyValueStore::readStoreFile(const std::string& path, std::map<std::string, Value>& out,
                                                       uint64_t& seq, int& error) {
    out.clear();
    seq = 0;
    std::string text;
    if (!readWholeFile(path, text, error)) return error == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    std::unique_ptr<cJSON, JsonDeleter> root(cJSON_ParseWithLength(text.data(), text.size()));
    if (!root || !cJSON_IsObject(root.get())) return ReadResult::Corrupt;
    for (cJSON* item = root->child; item; item = item->next) {
        const char* key = item->string ? item->string : "";
        // Only a plain number is the file's own member. A stored key of the same name is an object
        // with "t" and "v" and loads as an ordinary entry.
        if (std::strcmp(key, kJournalMember) == 0 && cJSON_IsNumber(item)) {
            if (item->valuedouble >= 0 && item->valuedouble < 9007199254740992.0)
                seq = static_cast<uint64_t>(item->valuedouble);
            continue;
        }
        cJSON* t = cJSON_GetObjectItemCaseSensitive(item, "t");
        cJSON* v = cJSON_GetObjectItemCaseSensitive(item, "v");
        const char* type = cJSON_IsString(t) ? t->valuestring : "";
        bool ok = v != nullptr;
        // An int must be whole and in range, so 5.5 or 3000000000 under type "i" is skipped rather
        // than rounded or clamped.
        if (ok && std::strcmp(type, "i") == 0 && cJSON_IsNumber(v) && v->valuedouble == std::trunc(v->valuedouble) &&
            v->valuedouble >= -2147483648.0 && v->valuedouble <= 2147483647.0) {
            out[key] = Value(static_cast<int32_t>(v->valuedouble));
        } else if (ok && std::strcmp(type, "b") == 0 && cJSON_IsBool(v)) {
            out[key] = Value(cJSON_IsTrue(v) != 0);
        } else if (ok && std::strcmp(type, "d") == 0 && cJSON_IsNumber(v)) {
            out[key] = Value(v->valuedouble);
        } else if (ok && std::strcmp(type, "d") == 0 && cJSON_IsString(v)) {
            // Non-finite doubles are written as "nan", "inf" or "-inf".
            out[key] = Value(std::strtod(v->valuestring, nullptr));
        } else if (ok && std::strcmp(type, "s") == 0 && cJSON_IsString(v)) {
            out[key] = Value(std::string(v->valuestring));
        } else {
            log("KeyValueStore: skipped the malformed entry \"%s\" in %s", key, path.c_str());
        }
    }
    return ReadResult::Ok;
}

// Adds to values_ the records numbered above fileSeq; the file's values already contain the
// others. With fileSeq 5 and records 4, 5 and 6, only 6 is added and seq_ becomes 6.
void KeyValueStore::replayJournal(const std::string& path, uint64_t fileSeq) {
    seq_ = fileSeq;
    std::string text;
    int error = 0;
    if (!readWholeFile(path, text, error)) {
        // No journal is normal. One that exists but cannot be read may hold acknowledged changes,
        // so the whole profile is refused instead of going on without them.
        if (error != ENOENT) refuse("cannot read", path, error);
        return;
    }
    // Records are whole lines; a line cut short by a crash was never acknowledged.
    const size_t end = text.rfind('\n');
    // Keeps everything up to and including the last line break; without one, whole is 0 and the
    // entire text is an unfinished record.
    const size_t whole = end == std::string::npos ? 0 : end + 1;
    if (whole < text.size()) {
        if (::truncate(path.c_str(), static_cast<off_t>(whole)) != 0)
            log("KeyValueStore: cutting the unfinished record of %s failed: %s", path.c_str(), std::strerror(errno));
    }
    std::vector<std::pair<uint64_t, std::pair<std::string, int32_t>>> records;  // number, key, amount
    size_t pos = 0;
    while (pos < whole) {
        // Always finds a break, because the text up to whole ends with one.
        const size_t nl = text.find('\n', pos);
        std::unique_ptr<cJSON, JsonDeleter> r(cJSON_ParseWithLength(text.data() + pos, nl - pos));
        pos = nl + 1;
        const cJSON* n = r ? cJSON_GetObjectItemCaseSensitive(r.get(), "n") : nullptr;
        const cJSON* k = r ? cJSON_GetObjectItemCaseSensitive(r.get(), "k") : nullptr;
        const cJSON* v = r ? cJSON_GetObjectItemCaseSensitive(r.get(), "add") : nullptr;
        // The cJSON checks answer false for null, so a line that does not parse ends here too. The
        // negated comparisons also reject NaN.
        if (!cJSON_IsNumber(n) || !cJSON_IsString(k) || !cJSON_IsNumber(v) || !(n->valuedouble >= 1) ||
            !(n->valuedouble < 9007199254740992.0) || v->valuedouble != std::trunc(v->valuedouble) ||
            !(v->valuedouble >= -2147483648.0 && v->valuedouble <= 2147483647.0)) {
            log("KeyValueStore: skipped a malformed record in %s", path.c_str());
            continue;
        }
        const auto seq = static_cast<uint64_t>(n->valuedouble);
        seq_ = std::max(seq_, seq);
        if (seq > fileSeq) records.push_back({seq, {k->valuestring, static_cast<int32_t>(v->valuedouble)}});
    }
    // In the order they were made (amounts saturate, so the order matters at the ends).
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // At 2147483647, adding 1 and then -1 gives 2147483646, while the reverse order gives
    // 2147483647.
    for (const auto& r : records) addLocked(r.second.first, r.second.second);
    if (!records.empty()) {
        log("KeyValueStore: applied %zu journal records from %s", records.size(), path.c_str());
        dirty_ = true;  // fold them into the file at the next flush
    }
}

// The caller holds mutex_. loaded_ is set before anything can fail, so a refusal stands until
// reset() or reopen() and is not tried again on each access.
void KeyValueStore::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    fileGood_ = false;
    seq_ = 0;
    if (dir_.empty()) {
        log("KeyValueStore: no profile folder set; values are kept in memory only");
        return;
    }
    // Comes before anything in the folder is touched: discardTemporaries() would otherwise delete
    // a file another process is still writing.
    if (!takeLock()) {
        refused_ = true;
        refusal_ =
            "the profile folder " + dir_ + " is in use by another process (it holds " + join(dir_, kLockFileName) + ")";
        log("KeyValueStore: %s", refusal_.c_str());
        return;
    }
    const std::string main = join(dir_, kFileName);
    const std::string prev = main + ".prev";
    discardTemporaries(dir_);

    int error = 0;
    uint64_t fileSeq = 0;
    const ReadResult got = readStoreFile(main, values_, fileSeq, error);
    // Does not fall back to the previous generation: the current file may be intact, and a later
    // flush would put older values in its place.
    if (got == ReadResult::Unreadable) return refuse("cannot read", main, error);
    if (got == ReadResult::Ok) {
        fileGood_ = true;
    } else {
        if (got == ReadResult::Corrupt) {
            log("KeyValueStore: %s does not parse", main.c_str());
            keepBroken(main);
        }
        // Also sets fileSeq to the number in the older file, so the replay below starts from what
        // that file includes.
        const ReadResult gotPrev = readStoreFile(prev, values_, fileSeq, error);
        if (gotPrev == ReadResult::Unreadable) return refuse("cannot read", prev, error);
        // fileGood_ stays false here, so the next write leaves this file alone as the previous
        // generation.
        if (gotPrev == ReadResult::Ok) {
            log("KeyValueStore: using the previous generation %s", prev.c_str());
            dirty_ = true;  // write a sound current file at the next flush
        } else {
            if (gotPrev == ReadResult::Corrupt) keepBroken(prev);
            if (got == ReadResult::Corrupt || gotPrev == ReadResult::Corrupt)
                log("KeyValueStore: no readable profile in %s; starting empty", dir_.c_str());
        }
    }
    // Runs even when neither file was found; fileSeq is then 0 and every valid record counts.
    replayJournal(journalPath(dir_), fileSeq);
}

// ---- writing

void KeyValueStore::flushIfDirty() {
    // Held from the check through the write, so two threads cannot both write for the same change.
    // mutex_ is let go in between because write() takes it itself.
    std::lock_guard<std::mutex> io(ioMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!dirty_) return;
    }
    write();
}

// Writes even when nothing has changed; false means the file was not replaced.
bool KeyValueStore::flush() {
    std::lock_guard<std::mutex> io(ioMutex_);
    return write();
}

void KeyValueStore::fault(WriteStage stage) {
    if (faultHook_) faultHook_(stage);
}

// The caller holds ioMutex_. The values are turned into text under mutex_, but the file work runs
// without it, so getters and setters do not wait for the disk.
bool KeyValueStore::write() {
    std::string text;
    std::string dir;
    uint64_t seq = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoaded();
        if (dir_.empty() || refused_) return false;
        dirty_ = false;  // a set from now on marks the store again
        if (!serialise(text)) {
            dirty_ = true;
            return false;
        }
        dir = dir_;
        // Taken together with the text, so it equals the "@journal" number inside it.
        seq = seq_;
    }
    bool ok;
    // A fault hook may throw out of writeText(); the values are then not known to be saved, so the
    // store is marked dirty again before the exception goes on.
    try {
        ok = writeText(dir, text);
    } catch (...) {
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_ = true;
        throw;
    }
    if (ok) {
        // The file now holds every record up to seq; when no newer one was synced the
        // journal has nothing left to add.
        std::lock_guard<std::mutex> journal(journalMutex_);
        const std::string path = journalPath(dir);
        struct stat st {};
        // If the file includes records up to 7 and record 8 was synced meanwhile, the journal
        // stays whole; the next load skips up to 7 and adds 8. After a load journalSynced_ is 0,
        // so replayed records are cleared by the first good write.
        if (journalSynced_ <= seq && ::stat(path.c_str(), &st) == 0 && st.st_size > 0) {
            // The records are kept only by the new file from now on: its name first.
            syncFolder(dir);
            // A journal descriptor that is still open stays usable: it appends, so its next record
            // goes to the start of the emptied file.
            if (::truncate(path.c_str(), 0) != 0)
                log("KeyValueStore: emptying %s failed: %s", path.c_str(), std::strerror(errno));
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (ok)
        ++flushCount_;
    else
        dirty_ = true;
    return ok;
}

bool KeyValueStore::serialise(std::string& out) {
    out.clear();
    std::unique_ptr<cJSON, JsonDeleter> root(cJSON_CreateObject());
    if (!root) return false;
    for (const auto& kv : values_) {
        cJSON* entry = cJSON_CreateObject();
        if (!entry) return false;
        // Attached to the root straight away, so an early return below frees the entry with the
        // tree.
        cJSON_AddItemToObject(root.get(), kv.first.c_str(), entry);
        const Value& v = kv.second;
        const char* type = "s";
        cJSON* value = nullptr;
        if (auto* i = std::get_if<int32_t>(&v)) {
            type = "i";
            value = cJSON_CreateNumber(*i);
        } else if (auto* b = std::get_if<bool>(&v)) {
            type = "b";
            value = cJSON_CreateBool(*b);
        } else if (auto* d = std::get_if<double>(&v)) {
            type = "d";
            // JSON has no NaN or infinity, so those become strings. Finite values are written raw
            // with 17 significant digits, enough to read back the same double: 0.1 is written as
            // 0.10000000000000001.
            if (std::isfinite(*d)) {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.17g", *d);
                value = cJSON_CreateRaw(buf);
            } else {
                value = cJSON_CreateString(std::isnan(*d) ? "nan" : (*d > 0 ? "inf" : "-inf"));
            }
        } else {
            value = cJSON_CreateString(std::get<std::string>(v).c_str());
        }
        cJSON* t = cJSON_CreateString(type);
        if (!value || !t) {
            // Neither item belongs to the tree yet, so both are freed by hand; cJSON_Delete()
            // accepts null.
            cJSON_Delete(value);
            cJSON_Delete(t);
            return false;
        }
        cJSON_AddItemToObject(entry, "t", t);
        cJSON_AddItemToObject(entry, "v", value);
    }
    if (!cJSON_AddNumberToObject(root.get(), kJournalMember, static_cast<double>(seq_))) return false;
    std::unique_ptr<char, TextDeleter> text(cJSON_PrintUnformatted(root.get()));
    if (!text) return false;
    out = text.get();
    return true;
}

// Writes and syncs a temporary file, links the current file as ".prev", then renames the temporary
// one over it. The main name thus refers to a complete file at each step, old or new.
bool KeyValueStore::writeText(const std::string& dir, const std::string& text) {
    auto fail = [this](const char* what, const std::string& path) {
        // Logs only the first failure in a row; writeFailing_ is cleared by the next write that
        // goes through.
        if (!writeFailing_) log("KeyValueStore: %s %s failed: %s", what, path.c_str(), std::strerror(errno));
        writeFailing_ = true;
        return false;
    };
    const std::string main = join(dir, kFileName);
    const std::string prev = main + ".prev";
    // Unique per process and write, so no two writers ever share a temporary file.
    const std::string temp =
        main + ".tmp." + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(++tempCounter_);

    // Files are made, linked and renamed below. When the file and its previous
    // generation were there before and are again after a write that went through,
    // only the files behind those two names changed, and look-ups kept by other
    // names stay good; otherwise every kept look-up is dropped.
    struct NoteWrites {
        std::vector<FileUtils::FileId> before;
        bool namesKept = false;
        NoteWrites(const std::string& main, const std::string& prev) {
            // Paired with one of the two end calls in the destructor, which runs on every return
            // and also when a fault hook throws.
            FileUtils::instance().beginWrite();
            auto m = FileUtils::regularFileAt(main);
            auto p = FileUtils::regularFileAt(prev);
            if (m && p) before = {*m, *p};
        }
        void wentThrough(const std::string& main, const std::string& prev) {
            namesKept = !before.empty() && FileUtils::regularFileAt(main) && FileUtils::regularFileAt(prev);
        }
        ~NoteWrites() {
            if (namesKept)
                FileUtils::instance().endWriteReplacing(std::move(before));
            else
                FileUtils::instance().endWrite();
        }
    } noteWrites(main, prev);
    {
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.fd < 0) return fail("creating", temp);
        auto failAndRemove = [&](const char* what) {
            bool r = fail(what, temp);
            ::unlink(temp.c_str());
            return r;
        };
        // Written in two parts so the hook can stop at a half-written file: 5 bytes go out as 2
        // and then 3.
        const size_t half = text.size() / 2;
        if (!writeAll(fd.fd, text.data(), half)) return failAndRemove("writing");
        fault(WriteStage::TempHalfWritten);
        if (!writeAll(fd.fd, text.data() + half, text.size() - half)) return failAndRemove("writing");
        // Must come before the rename; otherwise a crash could leave the main name on a file whose
        // contents never reached the disk.
        if (::fsync(fd.fd) != 0) return failAndRemove("syncing");
        // Closed by hand, since an error reported by close() must also count as a failed write.
        if (::close(fd.release()) != 0) return failAndRemove("closing");
    }
    fault(WriteStage::TempWritten);

    // Keep the current file as the previous generation, unless it did not parse.
    if (fileGood_) {
        ::unlink(prev.c_str());
        // A hard link gives the current file a second name without moving it, so the main name is
        // never absent. link() does not replace an existing name, hence the unlink first.
        if (::link(main.c_str(), prev.c_str()) != 0 && errno != ENOENT && !writeFailing_)
            log("KeyValueStore: keeping %s failed: %s", prev.c_str(), std::strerror(errno));
    }
    if (::rename(temp.c_str(), main.c_str()) != 0) {
        bool r = fail("renaming", temp);
        ::unlink(temp.c_str());
        return r;
    }
    // A file that replaced a complete one needs no folder sync: a crash before the
    // rename reaches the disk leaves the old file, as any crash may. A new file's
    // name must reach the disk (and write() syncs before it empties the journal).
    const bool replaced = fileGood_;
    // The main file is now known to be complete, so the next write may keep it as the previous
    // generation.
    fileGood_ = true;
    fault(WriteStage::Renamed);
    if (!replaced) syncFolder(dir);
    writeFailing_ = false;
    noteWrites.wentThrough(main, prev);
    return true;
}

}  // namespace engine

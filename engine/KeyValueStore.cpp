#include "engine/KeyValueStore.h"

#include <cjson/cJSON.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/Log.h"

namespace engine {

namespace {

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
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

struct JsonDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
struct TextDeleter {
    void operator()(char* p) const { cJSON_free(p); }
};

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

bool readFile(const std::string& path, std::string& out, bool& exists) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    exists = f != nullptr || errno != ENOENT;
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Same value and same type; doubles compared by their bits, so -0.0 and NaN payloads count.
bool sameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const double* da = std::get_if<double>(&a)) {
        const double db = std::get<double>(b);
        return std::memcmp(da, &db, sizeof db) == 0;
    }
    return a == b;
}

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

int32_t KeyValueStore::updateInt(const std::string& key, const std::function<int32_t(int32_t)>& fn, int32_t def) {
    std::lock_guard<std::mutex> ledger(ledgerMutex_);
    int32_t v = fn(getInt(key, def));
    setInt(key, v);
    return v;
}

// ---- tests and host

void KeyValueStore::reset(const std::string& profileDir) {
    std::lock_guard<std::mutex> io(ioMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    dir_ = profileDir;
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    fileGood_ = false;
    writeFailing_ = false;
    flushCount_ = 0;
    faultHook_ = nullptr;
}

void KeyValueStore::reopen() {
    std::lock_guard<std::mutex> io(ioMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    fileGood_ = false;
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

bool KeyValueStore::isDirty() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dirty_;
}

std::string KeyValueStore::filePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dir_.empty() ? std::string() : join(dir_, kFileName);
}

void KeyValueStore::setFaultHook(std::function<void(WriteStage)> hook) {
    std::lock_guard<std::mutex> io(ioMutex_);
    faultHook_ = std::move(hook);
}

// ---- loading

bool KeyValueStore::loadFile(const std::string& path, std::map<std::string, Value>& out, bool& exists) {
    out.clear();
    std::string text;
    if (!readFile(path, text, exists)) return false;
    std::unique_ptr<cJSON, JsonDeleter> root(cJSON_ParseWithLength(text.data(), text.size()));
    if (!root || !cJSON_IsObject(root.get())) return false;
    for (cJSON* item = root->child; item; item = item->next) {
        const char* key = item->string ? item->string : "";
        cJSON* t = cJSON_GetObjectItemCaseSensitive(item, "t");
        cJSON* v = cJSON_GetObjectItemCaseSensitive(item, "v");
        const char* type = cJSON_IsString(t) ? t->valuestring : "";
        bool ok = v != nullptr;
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
    return true;
}

void KeyValueStore::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    fileGood_ = false;
    if (dir_.empty()) {
        log("KeyValueStore: no profile folder set; values are kept in memory only");
        return;
    }
    const std::string main = join(dir_, kFileName);
    const std::string prev = main + ".prev";
    const std::string temp = main + ".tmp";

    // A temporary file is only left by a write that never reached its rename:
    // the current file is the last complete one.
    if (::unlink(temp.c_str()) == 0) log("KeyValueStore: discarded an unfinished write %s", temp.c_str());

    bool exists = false;
    if (loadFile(main, values_, exists)) {
        fileGood_ = true;
        return;
    }
    if (exists) log("KeyValueStore: %s does not parse", main.c_str());
    bool prevExists = false;
    if (loadFile(prev, values_, prevExists)) {
        log("KeyValueStore: using the previous generation %s", prev.c_str());
        dirty_ = true;  // write a sound current file at the next flush
        return;
    }
    if (exists || prevExists) log("KeyValueStore: no readable profile in %s; starting empty", dir_.c_str());
}

// ---- writing

void KeyValueStore::flushIfDirty() {
    std::lock_guard<std::mutex> io(ioMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!dirty_) return;
    }
    write();
}

bool KeyValueStore::flush() {
    std::lock_guard<std::mutex> io(ioMutex_);
    return write();
}

void KeyValueStore::fault(WriteStage stage) {
    if (faultHook_) faultHook_(stage);
}

bool KeyValueStore::write() {
    std::string text;
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoaded();
        dirty_ = false;  // a set from now on marks the store again
        if (dir_.empty()) return false;
        if (!serialise(text)) {
            dirty_ = true;
            return false;
        }
        dir = dir_;
    }
    bool ok;
    try {
        ok = writeText(dir, text);
    } catch (...) {
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_ = true;
        throw;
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
            cJSON_Delete(value);
            cJSON_Delete(t);
            return false;
        }
        cJSON_AddItemToObject(entry, "t", t);
        cJSON_AddItemToObject(entry, "v", value);
    }
    std::unique_ptr<char, TextDeleter> text(cJSON_PrintUnformatted(root.get()));
    if (!text) return false;
    out = text.get();
    return true;
}

bool KeyValueStore::writeText(const std::string& dir, const std::string& text) {
    auto fail = [this](const char* what, const std::string& path) {
        if (!writeFailing_) log("KeyValueStore: %s %s failed: %s", what, path.c_str(), std::strerror(errno));
        writeFailing_ = true;
        return false;
    };
    const std::string main = join(dir, kFileName);
    const std::string prev = main + ".prev";
    const std::string temp = main + ".tmp";

    {
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (fd.fd < 0) return fail("creating", temp);
        const size_t half = text.size() / 2;
        if (!writeAll(fd.fd, text.data(), half)) return fail("writing", temp);
        fault(WriteStage::TempHalfWritten);
        if (!writeAll(fd.fd, text.data() + half, text.size() - half)) return fail("writing", temp);
        if (::fsync(fd.fd) != 0) return fail("syncing", temp);
        if (::close(fd.release()) != 0) return fail("closing", temp);
    }
    fault(WriteStage::TempWritten);

    // Keep the current file as the previous generation, unless it did not parse.
    if (fileGood_) {
        ::unlink(prev.c_str());
        if (::link(main.c_str(), prev.c_str()) != 0 && errno != ENOENT && !writeFailing_)
            log("KeyValueStore: keeping %s failed: %s", prev.c_str(), std::strerror(errno));
    }
    if (::rename(temp.c_str(), main.c_str()) != 0) {
        bool r = fail("renaming", temp);
        ::unlink(temp.c_str());
        return r;
    }
    fileGood_ = true;
    fault(WriteStage::Renamed);
    {
        Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dirFd.fd >= 0) ::fsync(dirFd.fd);
    }
    writeFailing_ = false;
    return true;
}

}  // namespace engine

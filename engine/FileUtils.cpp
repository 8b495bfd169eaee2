/*
 * Turns asset names into disk paths and reads their bytes. A read or check by name asks the
 * overlay first, then diskPath, which takes in finished writes, consults the kept answers and
 * searches the disk only for a name without one. Writers on other threads touch only two counters
 * and the locked pending_ record; the next look-up turns these into dropped answers. Each
 * beginWrite needs exactly one end call, since equal counters are what shows that no write is
 * under way.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// An empty dir leaves the name as it is, so with no root set a relative name resolves against the
// working directory of the process.
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

std::optional<FileUtils::FileId> FileUtils::regularFileAt(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileId{uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

void FileUtils::reset(const std::string& root) {
    root_ = root;
    searchPaths_.clear();
    writablePath_.clear();
    overlay_.clear();
    paths_.clear();
    // The count goes up instead of back to zero, so a generation that a caller remembers from
    // before the reset no longer matches. The write counters are left alone too, because a write
    // may be under way.
    ++changes_;
}

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = root;
    paths_.clear();
    ++changes_;
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    paths_.clear();
    ++changes_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

// The kept disk answers can stay: the overlay is asked first, and they apply again once the entry
// is removed.
void FileUtils::setOverlayFile(const std::string& name, const std::string& bytes) {
    overlay_[name] = bytes;
    ++changes_;
}

void FileUtils::setOverlayFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    overlay_[name] = std::string(bytes.begin(), bytes.end());
    ++changes_;
}

void FileUtils::markMissing(const std::string& name) {
    overlay_[name] = std::nullopt;
    ++changes_;
}

const std::optional<std::string>* FileUtils::overlayEntry(const std::string& name) const {
    auto it = overlay_.find(name);
    return it == overlay_.end() ? nullptr : &it->second;
}

void FileUtils::noteFileWritten() {
    beginWrite();
    endWrite();
}

void FileUtils::beginWrite() { writesBegun_.fetch_add(1); }

void FileUtils::endWriteReplacing(std::vector<FileId> replaced) { endWriteWith(false, std::move(replaced)); }

void FileUtils::endWrite() { endWriteWith(true, {}); }

void FileUtils::endWriteWith(bool dropAll, std::vector<FileId> replaced) {
    {
        std::lock_guard<std::mutex> lock(pending_.mutex);
        pending_.dropAll = pending_.dropAll || dropAll;
        pending_.replaced.insert(pending_.replaced.end(), replaced.begin(), replaced.end());
    }
    // Counted only after the findings are stored, so a look-up that sees the new count also finds
    // them in pending_.
    writesEnded_.fetch_add(1);
}

void FileUtils::applyWrites() const {
    const unsigned ended = writesEnded_.load();
    if (ended == endsTaken_) return;
    endsTaken_ = ended;
    bool dropAll;
    std::vector<FileId> replaced;
    {
        std::lock_guard<std::mutex> lock(pending_.mutex);
        dropAll = pending_.dropAll;
        pending_.dropAll = false;
        replaced.swap(pending_.replaced);
    }
    // An answer handed out while a write was under way was not kept, so nothing
    // here can tell whether a caller keeps something stale from it.
    dropAll = dropAll || answeredDuringWrite_;
    // With 6 writes begun and 5 ended the flag stays set, so the end of the sixth drops everything
    // again; it clears only when no write is open.
    if (writesBegun_.load() == ended) answeredDuringWrite_ = false;
    if (!dropAll && !replaced.empty()) {
        for (const auto& [name, answer] : paths_) {
            // A name that was not found led to no file, so replacing files cannot make its answer
            // stale.
            if (answer.path.empty()) continue;
            for (const FileId& id : replaced) dropAll = dropAll || answer.id == id;
            if (dropAll) break;
        }
    }
    if (dropAll) {
        paths_.clear();
        ++drops_;
    }
}

const std::string& FileUtils::diskPath(const std::string& name) const {
    applyWrites();
    auto it = paths_.find(name);
    if (it != paths_.end()) return it->second.path;
    // Kept only when no write was under way from before the look-up to after it.
    const unsigned begun = writesBegun_.load();
    const bool quiet = begun == writesEnded_.load();
    Answer answer = findOnDisk(name);
    // Both checks are needed: quiet rules out a write already open before the search, the second
    // load one that began during it. The returned reference lasts until the answers are dropped.
    if (quiet && writesBegun_.load() == begun) return paths_.emplace(name, std::move(answer)).first->second.path;
    answeredDuringWrite_ = true;
    // The next answer found during a write overwrites this string, so the reference must be used
    // before another name is looked up.
    unkept_ = std::move(answer.path);
    return unkept_;
}

FileUtils::Answer FileUtils::findOnDisk(const std::string& name) const {
    if (name.empty()) return {};
    auto at = [](std::string p) -> std::optional<Answer> {
        if (auto id = regularFileAt(p)) return Answer{std::move(p), *id};
        return std::nullopt;
    };
    if (isAbsolute(name)) return at(name).value_or(Answer{});
    // With root /res and search path hd, a.png is tried as /res/hd/a.png and then as /res/a.png.
    for (const std::string& sp : searchPaths_) {
        std::string dir = isAbsolute(sp) ? sp : join(root_, sp);
        if (auto a = at(join(dir, name))) return *a;
    }
    return at(join(root_, name)).value_or(Answer{});
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (const auto* e = overlayEntry(name)) return e->has_value() ? name : std::string();
    return diskPath(name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    // Asked per sound played and per frame shown: answered without copying the path.
    if (const auto* e = overlayEntry(name)) return e->has_value() && !name.empty();
    return !diskPath(name).empty();
}

bool FileUtils::answerKept(const std::string& name) const {
    if (overlayEntry(name)) return true;
    applyWrites();
    return paths_.count(name) != 0;
}

bool FileUtils::readAll(const std::string& name, std::string& out) const {
    out.clear();
    if (const auto* e = overlayEntry(name)) {
        if (!e->has_value()) return false;
        out = **e;
        return true;
    }
    const std::string& path = diskPath(name);
    if (path.empty()) return false;
    int error = 0;
    return readWholeFile(path, out, error);
}

bool readWholeFile(const std::string& path, std::string& out, int& error) {
    out.clear();
    error = 0;
    // Straight into the string: no stream buffer to set up for a whole-file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // grows or reports size 0 is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // A read interrupted by a signal (EINTR) is simply tried again. Any other error is
            // saved here, before close can change errno.
            error = errno;
            break;
        }
    }
    ::close(fd);
    if (error != 0) out.clear();
    return error == 0;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string bytes;
    if (!readAll(name, bytes)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string bytes;
    readAll(name, bytes);
    return bytes;
}

}  // namespace engine

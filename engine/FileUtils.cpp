#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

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

const std::string& FileUtils::diskPath(const std::string& name) const {
    const unsigned writes = writes_.load(std::memory_order_relaxed);
    if (writes != pathsAtWrites_) {
        paths_.clear();
        pathsAtWrites_ = writes;
    }
    auto it = paths_.find(name);
    if (it == paths_.end()) it = paths_.emplace(name, findOnDisk(name)).first;
    return it->second;
}

std::string FileUtils::findOnDisk(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    for (const std::string& sp : searchPaths_) {
        std::string dir = isAbsolute(sp) ? sp : join(root_, sp);
        std::string p = join(dir, name);
        if (isRegularFile(p)) return p;
    }
    std::string p = join(root_, name);
    return isRegularFile(p) ? p : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (const auto* e = overlayEntry(name)) return e->has_value() ? name : std::string();
    return diskPath(name);
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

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
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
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

#pragma once
// File access for the game's read-only assets (the log is engine/Log.h).
//
// Assets live under a resource root (the runtime asset tree, set by the host or a
// test) and a list of search paths. A relative name is tried under each search path
// in the order they were added, then under the root; the first regular file found
// wins. An absolute name is used as given. A missing or unreadable file gives an
// empty result and never throws.
//
// Tests can lay an in-memory overlay over the disk: a name given bytes there is read
// from memory (under exactly that name), and a name marked missing is not found even
// when it exists on disk. The overlay is consulted before the disk.
//
// What the disk answered for a name (its full path, or that nothing was found) is
// kept, so a name costs file-system calls only the first time. The kept answers
// are dropped when the root or the search paths change, and by noteFileWritten,
// which every engine code that creates, renames or removes a file calls.
//
// The log records every line for tests and echoes it to a sink the host may set.
// It may be called from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // Back to a new process: the given root, no search paths, no writable path, no overlay.
    void reset(const std::string& root = "");

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return root_; }
    // A relative search path lies under the root; an absolute one is used as given.
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The path a read of name would use: an overlay name as given, otherwise the
    // first existing file; empty when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // The profile folder, always ending in '/' when set; empty when not set.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    // A file was created, renamed or removed: the kept answers are dropped before
    // the next look-up. Safe from any thread (the key-value store writes from any).
    void noteFileWritten() { writes_.fetch_add(1, std::memory_order_relaxed); }
    // Changes whenever an answer of this class may have changed (root, search
    // paths, overlay, files written): what callers keep per name is stale then.
    unsigned generation() const { return changes_ + writes_.load(std::memory_order_relaxed); }

    // ---- test overlay
    void setOverlayFile(const std::string& name, const std::string& bytes);
    void setOverlayFile(const std::string& name, const std::vector<uint8_t>& bytes);
    void markMissing(const std::string& name);
    void removeOverlay(const std::string& name) {
        overlay_.erase(name);
        ++changes_;
    }
    void clearOverlay() {
        overlay_.clear();
        ++changes_;
    }

private:
    FileUtils() = default;
    // The overlay entry for name: nullopt when there is none; an empty inner
    // optional when the name is marked missing.
    const std::optional<std::string>* overlayEntry(const std::string& name) const;
    // The disk path of name, kept after the first look-up; empty when none.
    const std::string& diskPath(const std::string& name) const;
    std::string findOnDisk(const std::string& name) const;
    bool readAll(const std::string& name, std::string& out) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::map<std::string, std::optional<std::string>> overlay_;
    mutable std::unordered_map<std::string, std::string> paths_;
    mutable unsigned pathsAtWrites_ = 0;  // the count of writes paths_ was kept at
    std::atomic<unsigned> writes_{0};
    unsigned changes_ = 0;
};

// Reads the whole file at path (a disk path, no search) into out. On failure answers
// false with out empty and error set to the errno of the failing call (ENOENT: there
// is no such file); a file that opens but cannot be read (a folder, an I/O error) is
// a failure too. Shared by asset reads and the key-value store.
bool readWholeFile(const std::string& path, std::string& out, int& error);

}  // namespace engine

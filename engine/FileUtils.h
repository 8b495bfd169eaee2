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
// What the disk answered for a name (its full path and which file that is, or that
// nothing was found) is kept, so a name costs file-system calls only the first
// time. The kept answers are dropped when the root or the search paths change, and
// by noteFileWritten, which every engine code that creates, renames or removes a
// file calls. A write that only replaces files under names that existed before
// (the key-value store's, after every change) says so instead, between
// beginWrite and endWriteReplacing: no name appeared or went, so the kept answers
// stay unless one of them led to a replaced file. Answers found while a write is
// under way are not kept, and make its end drop everything.
//
// The log records every line for tests and echoes it to a sink the host may set.
// It may be called from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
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

    // Which file a disk path is: its device and inode.
    struct FileId {
        uint64_t device = 0;
        uint64_t inode = 0;
        bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
    };
    // The file at path now (following links); nullopt when there is no regular file.
    static std::optional<FileId> regularFileAt(const std::string& path);

    // A file was created, renamed or removed: the kept answers are dropped before
    // the next look-up. Safe from any thread (the key-value store writes from any),
    // as are the two calls below.
    void noteFileWritten();
    // A write starts; until its end no answer found is kept.
    void beginWrite();
    // The write that began ended having only replaced files under names that were
    // regular files before it and are again after it: these are the files they
    // were (the names now lead to new files). The kept answers stay unless one of
    // them was one of these files or was found while the write was under way.
    void endWriteReplacing(std::vector<FileId> replaced);
    // The write that began ended some other way (a name may have appeared or
    // gone): every kept answer is dropped.
    void endWrite();
    // Changes whenever an answer of this class may have changed (root, search
    // paths, overlay, files written): what callers keep per name is stale then.
    unsigned generation() const {
        applyWrites();
        return changes_ + drops_;
    }
    // Whether what isFileExist(name) answered last is kept (an overlay entry, or a
    // disk answer found while no write was under way), so that it holds until the
    // generation changes; one found during a write is looked up again each time.
    bool answerKept(const std::string& name) const;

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
    struct Answer {
        std::string path;  // empty when nothing was found
        FileId id;
    };
    // The disk path of name, kept after the first look-up; empty when none.
    const std::string& diskPath(const std::string& name) const;
    Answer findOnDisk(const std::string& name) const;
    // Takes in the writes that ended since the last call: drops the kept answers
    // when one of them may be stale.
    void applyWrites() const;
    void endWriteWith(bool dropAll, std::vector<FileId> replaced);
    bool readAll(const std::string& name, std::string& out) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::map<std::string, std::optional<std::string>> overlay_;
    mutable std::unordered_map<std::string, Answer> paths_;
    mutable std::string unkept_;  // an answer found while a write was under way
    // Writes begun and ended, counted from any thread; the ends' findings wait in
    // pending_ until the next look-up takes them in.
    std::atomic<unsigned> writesBegun_{0};
    std::atomic<unsigned> writesEnded_{0};
    struct Pending {
        std::mutex mutex;
        bool dropAll = false;
        std::vector<FileId> replaced;
    };
    mutable Pending pending_;
    mutable unsigned endsTaken_ = 0;
    mutable bool answeredDuringWrite_ = false;
    mutable unsigned drops_ = 0;
    unsigned changes_ = 0;
};

// Reads the whole file at path (a disk path, no search) into out. On failure answers
// false with out empty and error set to the errno of the failing call (ENOENT: there
// is no such file); a file that opens but cannot be read (a folder, an I/O error) is
// a failure too. Shared by asset reads and the key-value store.
bool readWholeFile(const std::string& path, std::string& out, int& error);

}  // namespace engine

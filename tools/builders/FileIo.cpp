/*
 * Reads and writes whole files for the builders and reports failure through the return value. A
 * read hands over its result only once everything has arrived. A write goes to path + ".tmp", is
 * flushed and closed, and only then takes the final name by a rename.
 */
#include "builders/FileIo.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace assetbuild {

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    // Assigned after the last check, so a failed read leaves the caller's bytes as they were.
    bytes = std::move(data);
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot create folder " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    const fs::path temp = fs::path(path + ".tmp");
    {
        // The inner scope closes the stream before the rename further down.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out) out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            // Closed first, since some platforms refuse to remove an open file.
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + path + ": " + ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace assetbuild

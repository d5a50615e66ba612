#pragma once

#include <cstdio>
#include <string>

namespace exporter {

// A file written next to its final place under a temporary name and moved
// there by Commit, so a failure never leaves a half-written file behind and
// never destroys the one that was there. An uncommitted file is removed.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Null if the temporary file could not be made; errno tells why.
    std::FILE* Stream() const { return stream_; }
    const std::string& Path() const { return path_; }

    // Flushes and closes the temporary file; `durable` also waits until it
    // is on the disk. Returns false (errno set) on error.
    bool Close(bool durable);
    // Moves the file to its path: replacing a file there only if `replace`
    // (and then only once the new one is on the disk, so a crash cannot
    // lose both), otherwise failing with EEXIST.
    bool Commit(bool replace);

private:
    std::string path_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
};

// Whether the path names an existing directory, an existing other file, or nothing.
enum class PathKind { Missing, File, Folder };
PathKind KindOf(const std::string& path);

} // namespace exporter

/*
 * Two destinations for a writer's bytes: a stdio file, whose buffered errors may only show at the
 * flush, and a vector that grows with each write until it is taken.
 */
#include "ByteSink.h"

#include <utility>

namespace imagefiles {

bool FileSink::Write(std::span<const std::uint8_t> bytes)
{
    if (file_ == nullptr)
        return false;
    // An empty span may carry a null pointer, so it succeeds without reaching fwrite.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool FileSink::Flush()
{
    return file_ != nullptr && std::fflush(file_) == 0 && !std::ferror(file_);
}

bool MemorySink::Write(std::span<const std::uint8_t> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
}

std::vector<std::uint8_t> MemorySink::Take()
{
    return std::exchange(bytes_, {});
}

} // namespace imagefiles

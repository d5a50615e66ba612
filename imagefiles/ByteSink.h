#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace imagefiles {

// Where a writer's bytes go: an open file or memory. A writer only appends.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Appends the bytes; false when they could not all be written.
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Everything written so far has left the writer's hands; false on error.
    virtual bool Flush() { return true; }
};

// Appends to an open stdio file, which it neither owns nor closes.
class FileSink final : public ByteSink {
public:
    explicit FileSink(std::FILE* file) : file_(file) {}
    bool Write(std::span<const std::uint8_t> bytes) override;
    bool Flush() override;

private:
    std::FILE* file_;
};

// Collects the bytes in memory, for a caller that hands the file on whole
// (the web page's downloads).
class MemorySink final : public ByteSink {
public:
    bool Write(std::span<const std::uint8_t> bytes) override;
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // The bytes, leaving the sink empty.
    std::vector<std::uint8_t> Take();

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace imagefiles

/*
 * Writes the header, then one row at a time through a reused buffer that repacks each 32-bit pixel
 * into three bytes, and gives up at the first failed write.
 */
#include "ImageIo.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace canvas {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool WritePpm(const Image& image, const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    if (std::fprintf(file.get(), "P6\n%d %d\n255\n", image.Width(), image.Height()) < 0)
        return false;
    std::vector<unsigned char> row(static_cast<std::size_t>(image.Width()) * 3);
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* src = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            row[3 * static_cast<std::size_t>(x)] = Red(src[x]);
            row[3 * static_cast<std::size_t>(x) + 1] = Green(src[x]);
            row[3 * static_cast<std::size_t>(x) + 2] = Blue(src[x]);
        }
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size())
            return false;
    }
    // Buffered data may be written out only now, so the result of closing counts too; release
    // keeps the deleter from closing the file a second time.
    return std::fclose(file.release()) == 0;
}

} // namespace canvas

#include "PngFile.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace exporter {

namespace {

void FillRow(const canvas::Image& image, int y, png_byte* row)
{
    const std::uint32_t* source = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
        *row++ = canvas::Red(source[x]);
        *row++ = canvas::Green(source[x]);
        *row++ = canvas::Blue(source[x]);
    }
}

// libpng reports errors by longjmp to here; nothing between the setjmp and
// the png calls owns anything that needs a destructor, so skipping frames
// is safe.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, const canvas::Image& image, png_byte* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Flat-coloured line art compresses as small unfiltered as with
    // adaptive filters, and writes faster.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y) {
        FillRow(image, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool WritePng(std::FILE* file, const canvas::Image& image)
{
    if (image.IsEmpty())
        return false; // PNG has no empty pictures
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(image.Width()) * 3);
    const bool written = WriteRows(png, info, file, image, row.data());
    png_destroy_write_struct(&png, &info);
    return written && std::fflush(file) == 0 && !std::ferror(file);
}

} // namespace exporter

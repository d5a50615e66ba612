#include "PngFile.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace imagefiles {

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

// libpng hands its output here. A failed write ends the file through
// png_error, as a failed fwrite would in libpng's own output.
void WriteToSink(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<ByteSink*>(png_get_io_ptr(png));
    if (!sink->Write({data, length}))
        png_error(png, "write error");
}

void FlushSink(png_structp png)
{
    static_cast<ByteSink*>(png_get_io_ptr(png))->Flush();
}

// libpng reports errors by longjmp to here; nothing between the setjmp and
// the png calls owns anything that needs a destructor, so skipping frames
// is safe.
bool WriteRows(png_structp png, png_infop info, ByteSink& sink, const canvas::Image& image, png_byte* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &sink, WriteToSink, FlushSink);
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

bool WritePng(ByteSink& sink, const canvas::Image& image)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(image.Width()) * 3);
    const bool written = WriteRows(png, info, sink, image, row.data());
    png_destroy_write_struct(&png, &info);
    return written;
}

} // namespace

bool PngFile::AddFrame(const canvas::Image& image, std::uint32_t, std::span<const canvas::Rect>)
{
    // PNG has no empty pictures, and this one holds a single frame.
    if (!ok_ || frames_ > 0 || image.IsEmpty() || image.Width() != width_ || image.Height() != height_)
        return ok_ = false;
    ++frames_;
    return ok_ = WritePng(sink_, image);
}

bool PngFile::Finish()
{
    return ok_ && frames_ == 1 && sink_.Flush();
}

} // namespace imagefiles

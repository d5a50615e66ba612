/*
 * Turns images into text so that a failed comparison can be read as a picture, and cuts out parts
 * of larger images to compare with smaller ones.
 */
#include "Art.h"

namespace canvas::test {

namespace {

// Colours without a symbol of their own all become '?', so Art cannot tell them apart.
char Symbol(Color c)
{
    switch (c) {
    case clWhite: return '.';
    case clBlack: return '#';
    case clAqua: return 'a';
    case clLime: return 'l';
    case clGreen: return 'g';
    case clBlue: return 'b';
    case clGray: return '+';
    case Rgb(255, 0, 0): return 'r';
    default: return '?';
    }
}

} // namespace

std::string Art(const Image& image)
{
    std::string text;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            text += Symbol(image.Pixel(x, y));
        // The last row ends in a newline too, which Rows has to match.
        text += '\n';
    }
    return text;
}

std::string Rows(std::initializer_list<std::string_view> rows)
{
    std::string text;
    for (std::string_view row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

Image Crop(const Image& image, int x, int y, int w, int h)
{
    Image part(w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            part.SetPixel(col, row, image.Pixel(x + col, y + row));
    return part;
}

} // namespace canvas::test

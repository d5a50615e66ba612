#pragma once

#include "Image.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace canvas::test {

// The image as text, one line per row: '.' white, '#' black, 'a' aqua,
// 'l' lime, 'g' green, 'b' blue, '+' grey, 'r' red, '?' anything else.
std::string Art(const Image& image);
// The expected rows joined the way Art() joins them.
std::string Rows(std::initializer_list<std::string_view> rows);
// The w × h part of `image` whose top-left corner is (x, y).
Image Crop(const Image& image, int x, int y, int w, int h);

} // namespace canvas::test

#pragma once

#include "Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>

namespace testsupport {

// Whether two pictures are the same pixel for pixel; when they are not, the
// message names the sizes or the first differing pixel (in reading order),
// both colours and how many pixels differ:
//   EXPECT_TRUE(SameImage(home.Picture(), fresh));
inline testing::AssertionResult SameImage(const canvas::Image& actual, const canvas::Image& expected)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return testing::AssertionFailure() << "the picture is " << actual.Width() << " x " << actual.Height()
                                           << ", expected " << expected.Width() << " x " << expected.Height();
    long long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
    if (differing == 0)
        return testing::AssertionSuccess();
    std::ostringstream colours;
    colours << std::hex << std::setfill('0') << "0x" << std::setw(6) << actual.Pixel(firstX, firstY)
            << ", expected 0x" << std::setw(6) << expected.Pixel(firstX, firstY);
    return testing::AssertionFailure() << differing << " pixels differ; the first at (" << firstX << ", " << firstY
                                       << ") is " << colours.str();
}

} // namespace testsupport

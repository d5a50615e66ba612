/*
 * Decodes a GIF held in memory into the full pictures a viewer would show, and records delay, box
 * and palette use per frame. DecodeGif hands giflib a GifReading, whose position ReadGifBytes
 * advances with each read. The vectors of DecodedGif grow together, so one index means the same
 * frame in all of them. Failures are reported as gtest expectations, so the decoder must run
 * inside a test.
 */
#pragma once

// A GIF file's frames as a viewer shows them, decoded with giflib (the
// test links GIF::GIF).

#include "Image.h"
#include "Rect.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testsupport {

// A GIF as a viewer shows it: each frame drawn over the one before at its
// offset, transparent pixels left alone.
struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<canvas::Image> frames;
    std::vector<int> delays;
    std::vector<canvas::Rect> boxes;
    std::vector<bool> ownPalette;
};

// giflib reads the file's bytes from here.
struct GifReading {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

inline int ReadGifBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* reading = static_cast<GifReading*>(gif->UserData);
    // The position never passes the end, so the subtraction can't wrap; at the end the count is 0,
    // which giflib takes as a failed read.
    const std::size_t n = std::min(static_cast<std::size_t>(length), reading->bytes.size() - reading->at);
    std::copy_n(reading->bytes.data() + reading->at, n, into);
    reading->at += n;
    return static_cast<int>(n);
}

inline DecodedGif DecodeGif(const std::vector<std::uint8_t>& bytes)
{
    DecodedGif decoded;
    int error = 0;
    GifReading reading{bytes};
    GifFileType* gif = DGifOpen(&reading, ReadGifBytes, &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (gif == nullptr)
        return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    // One canvas carries over from frame to frame, which fits only frames that are left in place,
    // hence the disposal check below.
    canvas::Image shown(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& saved = gif->SavedImages[i];
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT) << "frame " << i;
        // In hundredths of a second, the GIF unit: 4 means 40 ms.
        decoded.delays.push_back(control.DelayTime);
        const GifImageDesc& desc = saved.ImageDesc;
        // Right and bottom are exclusive: left 10 and width 5 give 10 to 15, pixels 10 to 14.
        decoded.boxes.push_back({desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height});
        decoded.ownPalette.push_back(desc.ColorMap != nullptr);
        // A frame's own palette takes precedence over the file's shared one.
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        for (int p = 0; p < desc.Width * desc.Height; ++p) {
            const int index = saved.RasterBits[p];
            // Without transparency giflib reports -1, which no index equals.
            if (index == control.TransparentColor)
                continue;
            const GifColorType c = map->Colors[index];
            shown.SetPixel(desc.Left + p % desc.Width, desc.Top + p / desc.Width, canvas::Rgb(c.Red, c.Green, c.Blue));
        }
        decoded.frames.push_back(shown);
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

} // namespace testsupport

/*
 * Checks the decoder for 8-bit palette bitmaps and the small ball picture embedded in the program.
 * The decoder tests build a valid file in memory, then decode it whole, with one spot spoiled, or
 * cut short at every length; damage must give an empty result, not a partial picture. The ball
 * tests look at the raw embedded bytes first and then at the decoded image, judging outline and
 * shading by pixel colours rather than against a stored copy.
 */
#include "BmpReader.h"
#include "LightPulse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits, lowest byte first, and drops the rest, which lets Put32 pass its value
// unmasked. The bytes must already exist, as nothing here grows the vector.
void Put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// A well-formed 8-bit BMP; rows are given top to bottom and stored as the
// sign of the height says.
Bytes MakeBmp(const std::vector<canvas::Color>& palette, const std::vector<Bytes>& rows, bool topDown = false)
{
    // The first row sets the width, so there must be at least one row, and a longer one later
    // would spill over its slot.
    const std::size_t w = rows[0].size();
    const std::size_t h = rows.size();
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 4 bytes, 4 take 4, and 5 take 8.
    const std::size_t stride = (w + 3) / 4 * 4;
    const std::size_t offset = 54 + 4 * palette.size();
    // The zero fill also supplies what is not written below: the row padding, the compression
    // field (0 is uncompressed) and the fourth byte of each table entry.
    Bytes b(offset + stride * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(w));
    // A negative height marks top-down rows. Negating in 64 bits and then narrowing gives the
    // two's complement form, so 2 rows become 0xFFFFFFFE.
    Put32(b, 22, topDown ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(h)) : static_cast<std::uint32_t>(h));
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Table entries are stored blue first, so a mix-up of red and blue in the reader shows in
        // the uneven colour (10, 20, 30).
        b[54 + 4 * i] = canvas::Blue(palette[i]);
        b[55 + 4 * i] = canvas::Green(palette[i]);
        b[56 + 4 * i] = canvas::Red(palette[i]);
    }
    for (std::size_t y = 0; y < h; ++y) {
        // Bottom-up files hold the last row first: with h = 2, row 0 goes to slot 1 and row 1 to
        // slot 0.
        const std::size_t stored = topDown ? y : h - 1 - y;
        std::copy(rows[y].begin(), rows[y].end(), b.begin() + static_cast<std::ptrdiff_t>(offset + stored * stride));
    }
    return b;
}

const std::vector<canvas::Color> kPalette{canvas::clWhite, canvas::Rgb(10, 20, 30), canvas::clAqua};
const std::vector<Bytes> kRows{{0, 1, 2}, {2, 2, 1}}; // 3 wide: one padding byte per row

void ExpectSmallPicture(const std::optional<canvas::Image>& image)
{
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->Width(), 3);
    ASSERT_EQ(image->Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image->Pixel(x, y), kPalette[kRows[y][x]]) << x << "," << y;
    // The fourth byte of the table entry is 0 in the file, so the reader has to supply the full
    // alpha itself.
    EXPECT_EQ(image->Row(0)[1] >> 24, 0xFFu); // opaque
}

TEST(BmpReaderTest, DecodesBottomUpAndTopDownRows)
{
    ExpectSmallPicture(scene::ReadBmp8(MakeBmp(kPalette, kRows)));
    ExpectSmallPicture(scene::ReadBmp8(MakeBmp(kPalette, kRows, true)));

    // A zero colour count means a full 256-entry table.
    Bytes full = MakeBmp(std::vector<canvas::Color>(256, canvas::clBlue), {{255}});
    Put32(full, 46, 0);
    const auto image = scene::ReadBmp8(full);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Pixel(0, 0), canvas::clBlue);
}

// Each case changes one spot in a fresh valid file, so a failure points at the check for that
// spot. The file has 74 bytes: headers up to 54, three table entries up to 66, then two rows of 4
// bytes.
TEST(BmpReaderTest, RejectsMalformedInput)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // Width 9 needs rows of 12 bytes, 24 in all where 8 are stored, and four colours would end at
    // 54 + 16 = 70, past the pixel start at 66. Byte 72 (size - 2) is the last pixel of the upper
    // row and byte 66 the first of the lower one; valid indexes are 0 to 2.
    const Case cases[] = {
        {"magic", [](Bytes& b) { b[1] = 'A'; }},
        {"24 bits per pixel", [](Bytes& b) { Put16(b, 28, 24); }},
        {"4 bits per pixel", [](Bytes& b) { Put16(b, 28, 4); }},
        {"run-length compressed", [](Bytes& b) { Put32(b, 30, 1); }},
        {"two planes", [](Bytes& b) { Put16(b, 26, 2); }},
        {"core header", [](Bytes& b) { Put32(b, 14, 12); }},
        {"huge header", [](Bytes& b) { Put32(b, 14, 0xFFFFFFFFu); }},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { Put32(b, 18, 0xFFFFFFFDu); }},
        {"huge width", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFFu); }},
        {"width past the data", [](Bytes& b) { Put32(b, 18, 9); }},
        {"zero height", [](Bytes& b) { Put32(b, 22, 0); }},
        {"huge height", [](Bytes& b) { Put32(b, 22, 0x7FFFFFFFu); }},
        {"most negative height", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
        {"height past the data", [](Bytes& b) { Put32(b, 22, 3); }},
        {"257 colours", [](Bytes& b) { Put32(b, 46, 257); }},
        {"colour table over the pixels", [](Bytes& b) { Put32(b, 46, 4); }},
        {"pixels past the end", [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); }},
        {"index outside the table", [](Bytes& b) { b[b.size() - 2] = 3; }},
        {"index outside the table, padding untouched", [](Bytes& b) { b[66] = 200; }},
    };
    for (const Case& k : cases) {
        Bytes b = MakeBmp(kPalette, kRows);
        k.spoil(b);
        EXPECT_FALSE(scene::ReadBmp8(b).has_value()) << k.what;
    }

    // Past the side limit even when the data is all there.
    EXPECT_TRUE(scene::ReadBmp8(MakeBmp(kPalette, {Bytes(scene::kMaxBmpSide, 1)})).has_value());
    EXPECT_FALSE(scene::ReadBmp8(MakeBmp(kPalette, {Bytes(scene::kMaxBmpSide + 1, 1)})).has_value());

    // Padding bytes are not pixels, whatever they hold.
    Bytes padded = MakeBmp(kPalette, kRows);
    // The lower row is stored first, in bytes 66 to 68, so 69 is its padding.
    padded[69] = 0xEE;
    EXPECT_TRUE(scene::ReadBmp8(padded).has_value());
}

TEST(BmpReaderTest, RejectsEveryTruncation)
{
    // The longest cut, one byte short, loses only a padding byte of the small file and must still
    // be refused. Decoding the whole file first shows that the cut is what causes the refusal.
    for (const Bytes& whole : {MakeBmp(kPalette, kRows), Bytes(scene::LightPulseBmp().begin(), scene::LightPulseBmp().end())}) {
        ASSERT_TRUE(scene::ReadBmp8(whole).has_value());
        for (std::size_t n = 0; n < whole.size(); ++n)
            EXPECT_FALSE(scene::ReadBmp8(std::span(whole.data(), n)).has_value()) << n << " of " << whole.size();
    }
}

TEST(LightPulseTest, EmbeddedFileIsAnEightBitPaletteBmp)
{
    const auto bmp = scene::LightPulseBmp();
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[28], 8); // bits per pixel
    // Only the low two bytes of the count are read. A stored 0, which the reader takes as 256,
    // would fail here.
    const unsigned colours = bmp[46] | bmp[47] << 8;
    EXPECT_GT(colours, 2u);
    EXPECT_LE(colours, 256u);
}

bool IsWhite(canvas::Color c) { return c == canvas::clWhite; }

// Sum of the differences per channel, from 0 for equal colours to 765 between black and white.
int Distance(canvas::Color a, canvas::Color b)
{
    return std::abs(canvas::Red(a) - canvas::Red(b)) + std::abs(canvas::Green(a) - canvas::Green(b)) +
           std::abs(canvas::Blue(a) - canvas::Blue(b));
}

TEST(LightPulseTest, RoundBallWithWhiteCorners)
{
    const canvas::Image& pulse = scene::LightPulse();
    EXPECT_EQ(&pulse, &scene::LightPulse()); // decoded once
    ASSERT_EQ(pulse.Width(), 15);
    ASSERT_EQ(pulse.Height(), 15);

    int whites = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const bool white = IsWhite(pulse.Pixel(x, y));
            whites += white;
            // The outline is round: the same in all four quadrants.
            EXPECT_EQ(white, IsWhite(pulse.Pixel(14 - x, y))) << x << "," << y;
            EXPECT_EQ(white, IsWhite(pulse.Pixel(x, 14 - y))) << x << "," << y;
        }
    // That leaves 225 - 48 = 177 ball pixels, close to the area of a circle 15 wide (about 176.7).
    EXPECT_EQ(whites, 48);
    // The ball touches all four edges at their middle and leaves the corners.
    EXPECT_FALSE(IsWhite(pulse.Pixel(7, 0)));
    EXPECT_FALSE(IsWhite(pulse.Pixel(0, 7)));
    EXPECT_TRUE(IsWhite(pulse.Pixel(0, 0)));
    EXPECT_TRUE(IsWhite(pulse.Pixel(14, 14)));
}

TEST(LightPulseTest, ShadedBlueVioletLitFromTheLowerRight)
{
    const canvas::Image& pulse = scene::LightPulse();
    constexpr canvas::Color kDark = canvas::Rgb(33, 24, 115);
    constexpr canvas::Color kBody = canvas::Rgb(57, 33, 198);
    constexpr canvas::Color kPale = canvas::Rgb(222, 214, 255);

    // Both searches start at the white corner (0,0). White is 74 away from kPale, so a highlight
    // has to come nearer than that to be found; otherwise the position stays at the corner and the
    // limit of 16 below fails.
    int darkX = 0, darkY = 0, paleX = 0, paleY = 0, body = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const canvas::Color c = pulse.Pixel(x, y);
            if (IsWhite(c))
                continue;
            EXPECT_GT(canvas::Blue(c), canvas::Red(c)) << x << "," << y;
            EXPECT_GT(canvas::Blue(c), canvas::Green(c)) << x << "," << y;
            if (Distance(c, kDark) < Distance(pulse.Pixel(darkX, darkY), kDark))
                darkX = x, darkY = y;
            if (Distance(c, kPale) < Distance(pulse.Pixel(paleX, paleY), kPale))
                paleX = x, paleY = y;
            body += Distance(c, kBody) < 24;
        }
    EXPECT_LT(Distance(pulse.Pixel(darkX, darkY), kDark), 16);
    // The centre (7,7) has the coordinate sum 14, so a smaller sum lies on the upper left side of
    // the diagonal through it.
    EXPECT_LT(darkX + darkY, 14) << "darkest toward the upper left";
    EXPECT_LT(Distance(pulse.Pixel(paleX, paleY), kPale), 16);
    EXPECT_GT(paleX, 7) << "highlight right of the centre";
    EXPECT_GT(paleY, 7) << "highlight below the centre";
    EXPECT_GE(body, 10) << "a body in the deep blue-violet";
}

} // namespace

/*
 * Checks the GIF decoder against files written by WriteGif from small layouts. The first tests
 * compare the decoded pixels, the image size and the transparent key, which DecodeGif returns
 * beside the image. The last one expects refusals, first for a valid file with its bytes damaged,
 * then for layouts that describe an impossible picture. Watch supplies the valid starting point
 * for most cases, and the fixed byte offsets in the refusal test depend on its layout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/pictures/Decoders.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr TColor kDial = RGBColor(82, 86, 90);
constexpr TColor kWindow = RGBColor(2, 2, 2);

std::vector<TColor> Table(std::size_t entries) {
  std::vector<TColor> table(entries);
  // Red and green run in opposite directions, so entries differ from one another and none is
  // black. Black is in a table only where a test puts it.
  for (std::size_t i = 0; i < entries; ++i)
    table[i] = RGBColor(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 3));
  return table;
}

// The watch face in small: black twice in the table, the unused index 254 transparent and
// index 255 painting the surround, a dial and a near-black window inside.
GifLayout Watch() {
  GifLayout layout;
  layout.ScreenWidth = layout.Width = 6;
  layout.ScreenHeight = layout.Height = 4;
  layout.GlobalTable = Table(256);
  layout.GlobalTable[1] = kDial;
  layout.GlobalTable[2] = kWindow;
  layout.GlobalTable[254] = clBlack;
  layout.GlobalTable[255] = clBlack;
  // The image does not use 254, so the key has to come from that entry's colour, which the
  // surround shares through index 255.
  layout.Control = GifControl{true, 254};
  layout.Indices = {255, 1, 1, 1, 1, 255,  //
                  255, 1, 2, 2, 1, 255,  //
                  255, 1, 2, 2, 1, 255,  //
                  255, 1, 1, 1, 1, 255};
  return layout;
}

TEST(GifDecoder, KeysByTheColourOfTheTransparentEntry) {
  const DecodedGif gif = DecodeGif("Image2", WriteGif(Watch()));
  EXPECT_TRUE(gif.HasKey);
  EXPECT_EQ(gif.Key, clBlack);
  // The bitmap itself stays unmarked; applying the key is left to the caller.
  EXPECT_FALSE(gif.Image.Transparent());
  EXPECT_EQ(gif.Image.Pixel(0, 0), clBlack);  // stored as index 255, not the transparent 254
  EXPECT_EQ(gif.Image.Pixel(1, 0), kDial);
  EXPECT_EQ(gif.Image.Pixel(2, 1), kWindow);
}

TEST(GifDecoder, OffersAKeyOnlyForAFlaggedIndexInsideTheTable) {
  struct Case {
    const char* Name;
    std::optional<GifControl> Control;
    int TableEntries;
    bool HasKey;
  };
  const Case cases[] = {
      {"no graphic control extension", std::nullopt, 256, false},
      {"transparency flag clear", GifControl{false, 254}, 256, false},
      {"index past a 16-entry table", GifControl{true, 200}, 16, false},
      {"index just past the table", GifControl{true, 16}, 16, false},
      {"last entry of the table", GifControl{true, 15}, 16, true},
  };
  for (const Case& c : cases) {
    GifLayout layout = Watch();
    layout.GlobalTable = Table(std::size_t(c.TableEntries));
    // Index 3 exists in the 16-entry tables too. Watch's own 255 would get the file refused for
    // its pixels before the key could be checked.
    layout.Indices.assign(layout.Indices.size(), 3);
    layout.Control = c.Control;
    const DecodedGif gif = DecodeGif("Image2", WriteGif(layout));
    EXPECT_EQ(gif.HasKey, c.HasKey) << c.Name;
    if (c.HasKey) {
      // The only case that offers a key flags index 15.
      EXPECT_EQ(gif.Key, layout.GlobalTable[15]) << c.Name;
    }
  }
}

// The picture is the part of the screen the image covers; an interlaced image's rows, sent
// in four passes, each come to their own place (every row differs, so a misplaced one shows).
TEST(GifDecoder, GivesTheCoveredPartWithAnInterlacedImagesRowsInPlace) {
  GifLayout layout;
  layout.ScreenWidth = 7;
  layout.ScreenHeight = 16;
  layout.GlobalTable = Table(4);
  // The local table must win over the global one. Entry 2 is (20, 0, 7) here but (2, 253, 6) in
  // Table(4), so the expected key shows which was used.
  for (int i = 0; i < 16; ++i) layout.LocalTable.push_back(RGBColor(std::uint8_t(10 * i), 0, 7));
  layout.Control = GifControl{true, 2};
  layout.Left = 1;
  layout.Top = 2;
  layout.Width = 4;
  layout.Height = 13;  // all four passes carry rows, two of them more than one
  layout.Interlaced = true;
  layout.MinCodeSize = 4;
  // Pixel (3, 12) gets (12 + 15) % 16 = 11, which decodes to red 110. Within a column the 13 rows
  // have 13 different indices.
  for (int y = 0; y < layout.Height; ++y)
    for (int x = 0; x < layout.Width; ++x) layout.Indices.push_back(std::uint8_t((y + x * 5) % 16));

  const DecodedGif gif = DecodeGif("Image2", WriteGif(layout));
  EXPECT_TRUE(gif.HasKey);
  EXPECT_EQ(gif.Key, RGBColor(20, 0, 7));
  // The result has the image's size, 4x13, not the 7x16 of the screen, and its (0, 0) is the
  // image's corner at (1, 2).
  ASSERT_EQ(gif.Image.Width(), 4);
  ASSERT_EQ(gif.Image.Height(), 13);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 4; ++x)
      ASSERT_EQ(gif.Image.Pixel(x, y), RGBColor(std::uint8_t(10 * ((y + x * 5) % 16)), 0, 7))
          << "at (" << x << ", " << y << ")";
}

TEST(GifDecoder, RefusesBadFilesWithTheFaultNamed) {
  // Signature, screen descriptor, 768 bytes of table, the 8-byte control extension and the
  // 10-byte image descriptor come first; then the LZW code size and the first sub-block.
  constexpr std::size_t kTableEnd = 6 + 7 + 768;
  // 781 + 8 + 10 + 1 + 1 = 801, the first byte of LZW data after the sub-block's length. This
  // holds only while Watch has a 256-entry global table, a control extension and no local table.
  constexpr std::size_t kLzwData = kTableEnd + 8 + 10 + 1 + 1;
  // kTableEnd + 2 is the control extension's size byte, which must be 4. Codes are nine bits wide,
  // so setting data bytes 2 and 3 to 0xFF turns the second code from 255 into 511, which has no
  // entry right after a clear.
  const Spoiling spoilings[] = {
      {"empty", [](Bytes& f) { f.clear(); }, "truncated file: it ends at byte 0"},
      {"cut in the signature", [](Bytes& f) { f.resize(3); }, "truncated file"},
      {"cut in the colour table", [](Bytes& f) { f.resize(100); }, "truncated file"},
      {"cut in the LZW data", [](Bytes& f) { f.resize(kLzwData + 4); }, "truncated file"},
      // The comment extension and the trailer take the last 9 bytes.
      {"cut before the block terminator", [](Bytes& f) { f.erase(f.end() - 10, f.end()); },
       "truncated file"},
      {"wrong signature", [](Bytes& f) { f[0] = 'P'; }, "not in GIF format"},
      {"no image",
       [](Bytes& f) {
         // What stays is a complete header and table followed at once by the trailer: a
         // well-formed file without an image.
         f.resize(kTableEnd);
         f.push_back(0x3B);
       },
       "ends before its first image"},
      {"malformed control extension", [](Bytes& f) { f[kTableEnd + 2] = 3; },
       "malformed graphic control extension"},
      {"corrupt LZW data", [](Bytes& f) { f[kLzwData + 2] = f[kLzwData + 3] = 0xFF; },
       "Image is defective"},
  };
  ExpectEachRefused(
      WriteGif(Watch()), spoilings, "Image2",
      [](const std::string& picture, const Bytes& file) { DecodeGif(picture, file); });

  // These faults are set in the layout rather than in the bytes, so that WriteGif keeps the size
  // fields and the data consistent with the change.
  struct Change {
    const char* Name;
    std::function<void(GifLayout&)> Make;
    const char* Fault;
  };
  const Change changes[] = {
      {"zero screen width", [](GifLayout& s) { s.ScreenWidth = 0; },
       "screen width 0 outside 1..16384"},
      {"20000-pixel screen", [](GifLayout& s) { s.ScreenHeight = 20000; },
       "screen height 20000 outside"},
      {"zero image width",
       [](GifLayout& s) {
         s.Width = 0;
         s.Indices.clear();
       },
       "image width 0 outside"},
      {"image past the screen", [](GifLayout& s) { s.Left = 1; },
       "at (1, 0) does not lie inside the 6x4 screen"},
      {"no colour table", [](GifLayout& s) { s.GlobalTable.clear(); }, "no colour table"},
      {"index outside the table",
       [](GifLayout& s) {
         s.GlobalTable = Table(2);
         // Without this, the transparent index 254 would lie outside the two-entry table as well,
         // and the case is about a pixel's index alone.
         s.Control.reset();
         s.Indices.assign(24, 1);
         // In rows of six, position 7 is column 1 of row 1, the (1, 1) in the message. The code
         // size is still 8, so 200 can be stored.
         s.Indices[7] = 200;
       },
       "pixel index 200 at (1, 1) lies outside the 2-entry colour table"},
  };
  for (const Change& change : changes) {
    GifLayout layout = Watch();
    change.Make(layout);
    const Bytes file = WriteGif(layout);
    // The message must open with the picture's name, so that a refusal tells which picture failed
    // as well as why.
    EXPECT_THAT(RefusalOf([&] { DecodeGif("Image2", file); }),
                AllOf(StartsWith("Image2: "), HasSubstr(change.Fault)))
        << change.Name;
  }
}

}  // namespace

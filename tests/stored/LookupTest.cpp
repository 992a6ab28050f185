// How a control finds its stored file and picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/pictures/PictureError.h"
#include "app/stored/StoredPictures.h"

namespace {

// These tests pin the mapping from a control's name to its embedded file, including names that
// share one, and the refusal of names outside it. They then check the embedded set itself and the
// flag that controls keying.
TEST(StoredPictureLookup, HoldersFindTheFileNamedAfterThemOrTheOneTheyShare) {
  const struct {
    const char* Holder;
    const char* File;
  } cases[] = {
      {"Img_f", "Img_f.jpg"},  {"s3", "s3.bmp"},     {"o6", "o6.bmp"},
      {"Img_metka", "Img_metka.bmp"}, {"Img_metkaO", "Img_metkaO.bmp"},
      {"t0", "t1.jpg"},        {"t6", "t6.jpg"},     {"Image2", "Image2.gif"},
      {"Image3", "Image2.gif"},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredFileOf(c.Holder).Name, c.File) << c.Holder;
  // A shared file is the same bytes, not a second copy.
  EXPECT_EQ(StoredFileOf("t0").Bytes.data(), StoredFileOf("t1").Bytes.data());
  EXPECT_EQ(StoredFileOf("Image3").Bytes.data(), StoredFileOf("Image2").Bytes.data());
}

TEST(StoredPictureLookup, UnknownHoldersAreRefusedByName) {
  // Near misses are included on purpose: a file name, a bare prefix and a known name with a letter
  // added must not match.
  for (const char* holder : {"", "Image1", "Image4", "t7", "Img_f.jpg", "uniform-motion", "s", "Img_metkaOO"}) {
    try {
      StoredFileOf(holder);
      // Records the failure without leaving the loop, so the remaining names are still tried.
      ADD_FAILURE() << "found a file for '" << holder << "'";
    } catch (const PictureError& e) {
      // Named at the start, so that the empty name shows as well.
      EXPECT_EQ(std::string(e.what()).rfind(std::string(holder) + ": ", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(LoadStoredPicture("Image1", false), PictureError);
}

TEST(StoredPictureLookup, EveryFileIsEmbeddedOnceAndTheIconBesideThem) {
  std::set<std::string_view> names;
  for (const EmbeddedFile& file : StoredPictureFiles()) {
    EXPECT_FALSE(file.Bytes.empty()) << file.Name;
    EXPECT_TRUE(names.insert(file.Name).second) << file.Name;
  }
  // Adding or removing a stored picture means changing this count.
  EXPECT_EQ(names.size(), 23u);
  const auto icon = StoredIcon();
  ASSERT_GE(icon.size(), 6u);
  EXPECT_EQ(icon[2], 1);  // an icon, not a cursor
}

TEST(StoredPictureLookup, TheHoldersFlagDecidesWhetherABmpIsKeyed) {
  EXPECT_TRUE(LoadStoredPicture("Img_metka", true).Keyed());
  // The same file with the flag off shows that keying comes from the caller, not from the picture.
  EXPECT_FALSE(LoadStoredPicture("Img_metka", false).Keyed());
  EXPECT_FALSE(LoadStoredPicture("Image2", false).Keyed());
}

}  // namespace

/*
 * Checks that the embedded typefaces load, carry the expected names and styles, and are handed out
 * as shared objects. The icon font is probed one code point at a time, going from character to
 * glyph number to outline. The text faces are compared by name, style and pointer.
 */
#include "components/EmbeddedFonts.h"

#include <gtest/gtest.h>

using halvane::EmbeddedFonts;

namespace
{
class IconGlyphs : public ::testing::TestWithParam<juce::juce_wchar>
{
};

// The preset bar and the news bell draw these symbols from the icon font.
TEST_P (IconGlyphs, ArePresentInTheIconFont)
{
    auto typeface = EmbeddedFonts::iconTypeface();
    ASSERT_NE (typeface, nullptr);

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions (juce::String::charToString (GetParam()), glyphs, offsets);
    // One character must map to one glyph before glyphs[0] can be read, hence an assertion that
    // stops the test.
    ASSERT_EQ (glyphs.size(), 1);

    juce::Path outline;
    EXPECT_TRUE (typeface->getOutlineForGlyph (glyphs[0], outline));
    // An outline can be fetched and still hold no shape, so emptiness is checked separately; the
    // code point is printed in hex on failure.
    EXPECT_FALSE (outline.isEmpty()) << std::hex << (int)GetParam();
}

// These code points lie in Unicode's private use area, so an ordinary text font cannot be relied
// on to supply them.
INSTANTIATE_TEST_SUITE_P (CodePoints, IconGlyphs, ::testing::Values (0xf0d9, 0xf0da, 0xf0c7, 0xf00d, 0xf01e, 0xf074, 0xf0a2));

TEST (TextFaces, AreTheRegularAndBoldCutsOfOneFamily)
{
    auto regular = EmbeddedFonts::regularTypeface();
    auto bold = EmbeddedFonts::boldTypeface();
    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);

    EXPECT_EQ (regular->getName(), bold->getName());
    EXPECT_EQ (regular->getStyle(), "Regular");
    EXPECT_EQ (bold->getStyle(), "Bold");
    EXPECT_NE (regular->getName(), EmbeddedFonts::iconTypeface()->getName());
}

TEST (TextFaces, AreSharedNotReloaded)
{
    // Compares typeface pointers, so two equal but separately loaded faces would fail.
    EXPECT_EQ (EmbeddedFonts::regularTypeface(), EmbeddedFonts::regularTypeface());
    EXPECT_FLOAT_EQ (EmbeddedFonts::boldFont (12.0f).getHeight(), 12.0f);
    EXPECT_EQ (EmbeddedFonts::boldFont (12.0f).getTypefacePtr(), EmbeddedFonts::boldTypeface());
}
} // namespace

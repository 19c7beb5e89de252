#include "EmbeddedArtwork.h"

#include <BinaryData.h>

namespace halvane
{
// Each bitmap is decoded once per process and held for its lifetime, so editors that come and
// go share one copy instead of decoding again once the image cache has let it go.
juce::Image EmbeddedArtwork::background()
{
    static const auto image = juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize);
    return image;
}

juce::Image EmbeddedArtwork::pedal()
{
    static const auto image = juce::ImageCache::getFromMemory (BinaryData::pedal_png, BinaryData::pedal_pngSize);
    return image;
}

juce::Image EmbeddedArtwork::knobStrip()
{
    static const auto image = juce::ImageCache::getFromMemory (BinaryData::knob_strip_png, BinaryData::knob_strip_pngSize);
    return image;
}

juce::Image EmbeddedArtwork::led()
{
    static const auto image = juce::ImageCache::getFromMemory (BinaryData::led_png, BinaryData::led_pngSize);
    return image;
}

juce::Image EmbeddedArtwork::footswitchUp()
{
    static const auto image = juce::ImageCache::getFromMemory (BinaryData::footswitch_up_png, BinaryData::footswitch_up_pngSize);
    return image;
}

juce::Image EmbeddedArtwork::footswitchDown()
{
    static const auto image = juce::ImageCache::getFromMemory (BinaryData::footswitch_down_png, BinaryData::footswitch_down_pngSize);
    return image;
}

juce::Image EmbeddedArtwork::makerLogo()
{
    static const auto image = juce::ImageCache::getFromMemory (BinaryData::maker_logo_png, BinaryData::maker_logo_pngSize);
    return image;
}

std::unique_ptr<juce::Drawable> EmbeddedArtwork::createLogoDrawable()
{
    juce::MemoryInputStream stream (BinaryData::logo_svg, BinaryData::logo_svgSize, false);
    return juce::Drawable::createFromImageDataStream (stream);
}
} // namespace halvane

#include "EmbeddedArtwork.h"

#include <BinaryData.h>

namespace halvane
{
juce::Image EmbeddedArtwork::background()
{
    return juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize);
}

juce::Image EmbeddedArtwork::pedal()
{
    return juce::ImageCache::getFromMemory (BinaryData::pedal_png, BinaryData::pedal_pngSize);
}

juce::Image EmbeddedArtwork::knobStrip()
{
    return juce::ImageCache::getFromMemory (BinaryData::knob_strip_png, BinaryData::knob_strip_pngSize);
}

juce::Image EmbeddedArtwork::led()
{
    return juce::ImageCache::getFromMemory (BinaryData::led_png, BinaryData::led_pngSize);
}

juce::Image EmbeddedArtwork::footswitchUp()
{
    return juce::ImageCache::getFromMemory (BinaryData::footswitch_up_png, BinaryData::footswitch_up_pngSize);
}

juce::Image EmbeddedArtwork::footswitchDown()
{
    return juce::ImageCache::getFromMemory (BinaryData::footswitch_down_png, BinaryData::footswitch_down_pngSize);
}

juce::Image EmbeddedArtwork::makerLogo()
{
    return juce::ImageCache::getFromMemory (BinaryData::maker_logo_png, BinaryData::maker_logo_pngSize);
}

std::unique_ptr<juce::Drawable> EmbeddedArtwork::createLogoDrawable()
{
    juce::MemoryInputStream stream (BinaryData::logo_svg, BinaryData::logo_svgSize, false);
    return juce::Drawable::createFromImageDataStream (stream);
}
} // namespace halvane

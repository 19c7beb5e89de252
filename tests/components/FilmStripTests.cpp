/*
 * Verifies how film-strip widgets turn a value into a frame and draw it. Synthetic strips encode
 * the frame number in the red channel, so rendering a widget and reading one pixel reveals the
 * frame drawn, which is then compared with the index the widget reports. Further tests cover a
 * knob without an image and a click on the animation that must leave its value alone.
 */
#include "WidgetTestSupport.h"
#include "components/FilmStripKnob.h"
#include "components/HV_Animation.h"

#include <gtest/gtest.h>

namespace
{
// Width and height differ, so mixing up the two axes changes the measured frame size.
constexpr int frameW = 4;
constexpr int frameH = 3;

// Each frame is painted in its own shade, so a rendered widget tells which frame it drew.
juce::Image numberedStrip (int frames, bool horizontal)
{
    // The strip grows along one axis: 128 horizontal frames give 512 × 3 pixels, 128 vertical ones
    // 4 × 384.
    juce::Image strip (juce::Image::ARGB, horizontal ? frameW * frames : frameW, horizontal ? frameH : frameH * frames, true, juce::SoftwareImageType());
    juce::Graphics g (strip);

    for (int i = 0; i < frames; ++i)
    {
        // Red equals the frame number, which fits an 8-bit channel for up to 256 frames.
        g.setColour (juce::Colour ((juce::uint8)i, 40, 200));
        g.fillRect (horizontal ? i * frameW : 0, horizontal ? 0 : i * frameH, frameW, frameH);
    }

    return strip;
}

int drawnFrame (juce::Component& widget)
{
    // Matching the widget to the frame size avoids rescaling, which could blend neighbouring
    // shades and spoil the number read from red.
    widget.setBounds (0, 0, frameW, frameH);
    return (int)widgettest::render (widget).getPixelAt (1, 1).getRed();
}

struct FrameCase
{
    double proportion;
    bool horizontal;
    int expectedFrame;
};

class FilmStripKnobFrames : public ::testing::TestWithParam<FrameCase>
{
protected:
    widgettest::ProcessorFixture fixture;
};

TEST_P (FilmStripKnobFrames, DrawsTheFrameThatTheProportionSelects)
{
    const auto c = GetParam();
    halvane::FilmStripKnob knob (numberedStrip (128, c.horizontal), 128, c.horizontal, fixture.processor.speedParam);
    knob.setRange (0.0, 1.0, 0.0);
    knob.setValue (c.proportion, juce::dontSendNotification);

    EXPECT_EQ (knob.frameWidth, frameW);
    EXPECT_EQ (knob.frameHeight, frameH);
    EXPECT_EQ (knob.getCurrentFrameIndex(), c.expectedFrame);
    EXPECT_EQ (drawnFrame (knob), c.expectedFrame);
}

// With 128 frames the last index is 127, so 0.5 gives 63.5, which truncates to 63; rounding would
// give 64.
INSTANTIATE_TEST_SUITE_P (ProportionsAndLayouts, FilmStripKnobFrames, ::testing::Values (FrameCase{0.0, false, 0}, FrameCase{0.5, false, 63}, FrameCase{1.0, false, 127}, FrameCase{0.5, true, 63}, FrameCase{1.0, true, 127}));

class AnimationFrames : public ::testing::TestWithParam<FrameCase>
{
};

// The LED is lit only at exactly 1: anything below truncates to the dark frame.
TEST_P (AnimationFrames, TwoFrameStripShowsTheLitFrameOnlyAtOne)
{
    const auto c = GetParam();
    HV_Animation led (numberedStrip (2, c.horizontal), 2, c.horizontal);
    led.setRange (0.0, 1.0, 0.0);
    led.setValue (c.proportion, juce::dontSendNotification);

    EXPECT_EQ (led.getCurrentFrameIndex(), c.expectedFrame);
    EXPECT_EQ (drawnFrame (led), c.expectedFrame);
}

// Two frames leave a last index of 1, so 0.999 still truncates to 0. The horizontal rows repeat
// the values on either side of the switch.
INSTANTIATE_TEST_SUITE_P (Proportions, AnimationFrames, ::testing::Values (FrameCase{0.0, false, 0}, FrameCase{0.5, false, 0}, FrameCase{0.999, false, 0}, FrameCase{1.0, false, 1}, FrameCase{0.999, true, 0}, FrameCase{1.0, true, 1}));

TEST (FilmStripWithoutImage, HasNoFrameAndDrawsNothing)
{
    widgettest::ProcessorFixture fixture;
    halvane::FilmStripKnob knob ({}, 128, false, fixture.processor.speedParam);
    knob.setBounds (0, 0, 10, 10);

    EXPECT_EQ (knob.frameWidth, 0);
    EXPECT_EQ (knob.frameHeight, 0);
    EXPECT_EQ (widgettest::render (knob).getPixelAt (5, 5).getAlpha(), 0);
}

TEST (AnimationClick, LeavesTheValueAloneAndNotifiesNoOne)
{
    // Counts drag starts as well as value changes, so a press that begins a gesture without
    // altering the value is noticed too.
    struct Counter : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider*) override
        {
            ++changes;
        }
        void sliderDragStarted (juce::Slider*) override
        {
            ++changes;
        }
        int changes = 0;
    } counter;

    HV_Animation led (numberedStrip (2, false), 2, false);
    led.setRange (0.0, 1.0, 0.0);
    led.setValue (0.25, juce::dontSendNotification);
    led.setSize (40, 40);
    led.addListener (&counter);

    {
        // The window lives in an inner scope and is gone before the value and the counter are
        // checked.
        widgettest::DesktopWindow window (led);
        window.press ({20.0f, 20.0f}, juce::ModifierKeys::leftButtonModifier);
        // The release is 18 pixels above the press, a distance that could alter the value of an
        // ordinary draggable slider.
        window.release ({20.0f, 2.0f});
    }

    EXPECT_DOUBLE_EQ (led.getValue(), 0.25);
    EXPECT_EQ (counter.changes, 0);
    led.removeListener (&counter);
}
} // namespace

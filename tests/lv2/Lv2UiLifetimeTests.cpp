#include "Lv2TestHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

namespace
{
juce::MemoryBlock stateBlob (const char* presetName, int width, int height)
{
    juce::XmlElement element ("Vortiq_Preset");
    element.setAttribute ("presetName", presetName);
    element.setAttribute ("CurrentWidth", width);
    element.setAttribute ("CurrentHeight", height);
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (element, blob);
    return blob;
}
} // namespace

TEST (Lv2UiLifetime, OpensAndClosesFiftyTimesWhileAudioRuns)
{
    Lv2TestHost host (VORTIQ_LV2_BUNDLE);
    ASSERT_TRUE (host.hasInstance());
    host.startAudio();

    for (int i = 0; i < 50; ++i)
    {
        ASSERT_TRUE (host.openUi()) << i;
        const auto runsBefore = host.runs();
        host.idleUiFor (10);
        // A busy machine may hold the audio thread back for a moment; a blocked one, for good.
        for (int waited = 0; host.runs() == runsBefore && waited < 500; ++waited)
            host.idleUiFor (1);
        ASSERT_GT (host.runs(), runsBefore) << "the audio thread stalled while the user interface was open, " << i;
        host.closeUi();
        ASSERT_EQ (host.childWindowCount(), 0) << "a window outlived its user interface, " << i;
    }

    EXPECT_GE (host.atomWrites.load(), 50) << "each user interface asks the instance for the editor's extras";
    EXPECT_EQ (host.controlWrites.load(), 0) << "opening and closing changed a parameter";
    EXPECT_EQ (host.uiWidth, 700);
    EXPECT_EQ (host.uiHeight, 540);
}

// The host hands the user interface no access to the instance: name and size can only have
// come through the ports.
TEST (Lv2UiLifetime, TheRestoredSizeReachesAUserInterfaceThroughThePorts)
{
    Lv2TestHost host (VORTIQ_LV2_BUNDLE);
    const auto blob = stateBlob ("Kept Name", 1050, 810);
    ASSERT_TRUE (host.restoreState (blob.getData(), blob.getSize()));
    host.startAudio();

    ASSERT_TRUE (host.openUi());
    host.idleUiFor (40);
    EXPECT_EQ (host.uiWidth, 1050);
    EXPECT_EQ (host.uiHeight, 810);

    // The host's own resize keeps the editor's ratio and limits.
    host.requestUiSize (466, 100);
    host.idleUiFor (5);
    EXPECT_EQ (host.uiHeight, 360);
    EXPECT_NEAR (host.uiWidth, 360.0 * 700.0 / 540.0, 1.0);
}

// A real drag with the pointer over the speed knob (the editor sits at the parent window's
// corner): the host hears the grab, the new values and the release, in that order.
TEST (Lv2UiLifetime, AKnobDragWritesItsPortBetweenGrabAndRelease)
{
    Lv2TestHost host (VORTIQ_LV2_BUNDLE);
    host.startAudio();
    ASSERT_TRUE (host.openUi());

    // The drag starts once the pedal shows around the knob: a press that reaches a window not
    // yet painted, on a busy machine, is not a press on the knob.
    const auto pedalShows = [&host]
    {
        int purple = 0;
        for (const auto pixel : host.parentRow (140))
        {
            const auto r = (pixel >> 16) & 0xffu, g = (pixel >> 8) & 0xffu, b = pixel & 0xffu;
            purple += r > 100 && b > 150 && g < 120 ? 1 : 0;
        }
        return purple > 20;
    };
    const auto shown = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (! pedalShows() && std::chrono::steady_clock::now() < shown)
        host.idleUiFor (1);
    ASSERT_TRUE (pedalShows()) << "the pedal was never painted";
    host.idleUiFor (5);

    auto drag = std::async (std::launch::async, []
                            { return std::system ("xdotool mousemove 350 140 sleep 0.3 mousedown 1 sleep 0.1 mousemove 350 130 sleep 0.1 mousemove 350 115 sleep 0.1 mousemove 350 100 sleep 0.2 mouseup 1"); });
    while (drag.wait_for (std::chrono::milliseconds (0)) != std::future_status::ready)
        host.idleUi();
    ASSERT_EQ (drag.get(), 0);
    // A busy machine may hand the events over late; the release ends the gesture.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while ((host.gestureLog.empty() || host.gestureLog.back() != "release 2") && std::chrono::steady_clock::now() < deadline)
        host.idleUiFor (1);

    const auto& log = host.gestureLog;
    ASSERT_GE (log.size(), 3u);
    EXPECT_EQ (log.front(), "grab 2");
    EXPECT_EQ (log.back(), "release 2");
    for (size_t i = 1; i + 1 < log.size(); ++i)
        EXPECT_EQ (log[i], "write 2") << i;
    EXPECT_GT (host.control (2), 50.0f);
}

// Automation reaches the editor quietly: nothing is written back.
TEST (Lv2UiLifetime, HostChangesAreNotEchoed)
{
    Lv2TestHost host (VORTIQ_LV2_BUNDLE);
    ASSERT_TRUE (host.openUi());
    host.idleUiFor (20);
    for (const auto value : { 80.0f, 12.5f, 100.0f })
    {
        host.setControlFromHost (2, value);
        host.setControlFromHost (7, value);
        host.idleUiFor (8);
    }
    host.setControlFromHost (1, 0.0f);
    host.idleUiFor (8);
    EXPECT_EQ (host.controlWrites.load(), 0);
}

TEST (Lv2UiLifetime, AUserInterfaceOutlivesItsInstance)
{
    Lv2TestHost host (VORTIQ_LV2_BUNDLE);
    host.startAudio();
    ASSERT_TRUE (host.openUi());
    host.idleUiFor (20);

    host.destroyInstance();
    host.idleUiFor (20);
    host.requestUiSize (1050, 810);
    host.idleUiFor (5);
    host.closeUi();
    EXPECT_EQ (host.childWindowCount(), 0);
}

TEST (Lv2UiLifetime, AnInstanceOutlivesItsUserInterface)
{
    Lv2TestHost host (VORTIQ_LV2_BUNDLE);
    host.startAudio();
    ASSERT_TRUE (host.openUi());
    host.idleUiFor (20);
    host.closeUi();

    const auto runsBefore = host.runs();
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_GT (host.runs(), runsBefore);
}

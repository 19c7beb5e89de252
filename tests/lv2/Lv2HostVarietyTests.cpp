// Hosts that differ from the usual: some run the plug-in only while their transport plays, some
// resize the user interface's window without asking it.

#include "Lv2TestHost.h"

#include "editor/VortiqAudioProcessorEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace
{
const uint32_t background = VortiqAudioProcessorEditor::backgroundColour.getARGB() & 0xffffffu;

juce::MemoryBlock stateBlob (const char* presetName, int width, int height, bool modified)
{
    juce::XmlElement element ("Vortiq_Preset");
    element.setAttribute ("presetName", presetName);
    element.setAttribute ("CurrentWidth", width);
    element.setAttribute ("CurrentHeight", height);
    element.setAttribute ("presetModified", modified ? 1 : 0);
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (element, blob);
    return blob;
}

std::unique_ptr<juce::XmlElement> savedElement (Lv2TestHost& host)
{
    const auto blob = host.saveState();
    return juce::AudioProcessor::getXmlFromBinary (blob.data(), static_cast<int> (blob.size()));
}

/** Idles the user interface, if one is open, until the condition holds or a generous deadline
    passes. */
bool idleUntil (Lv2TestHost& host, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (host.hasUi())
            host.idleUiFor (1);
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return true;
}

std::vector<std::vector<uint32_t>> rows (Lv2TestHost& host, int top, int bottom)
{
    std::vector<std::vector<uint32_t>> result;
    for (int y = top; y < bottom; ++y)
        result.push_back (host.parentRow (y));
    return result;
}

/** Rows of the host's window, kept once they have been painted and stayed the same over twenty
    idle calls and half a second, longer than the editor's timer and its asynchronous texts take
    to show a name and mark it was handed, however slowly a busy machine runs them. */
std::vector<std::vector<uint32_t>> settledRows (Lv2TestHost& host, int top, int bottom)
{
    std::vector<std::vector<uint32_t>> previous;
    int unchanged = 0;
    auto unchangedSince = std::chrono::steady_clock::now();
    idleUntil (host, [&]
               {
        auto now = rows (host, top, bottom);
        bool painted = false;
        for (const auto& row : now)
            for (const auto pixel : row)
                painted = painted || (pixel != background && pixel != 0);
        unchanged = painted && now == previous ? unchanged + 1 : 0;
        if (unchanged == 0)
            unchangedSince = std::chrono::steady_clock::now();
        previous = std::move (now);
        return unchanged >= 20 && std::chrono::steady_clock::now() - unchangedSince > std::chrono::milliseconds (500); });
    return previous;
}

int leadingBackground (const std::vector<uint32_t>& row)
{
    int n = 0;
    while (n < (int)row.size() && row[(size_t)n] == background)
        ++n;
    return n;
}

int trailingBackground (const std::vector<uint32_t>& row)
{
    int n = 0;
    while (n < (int)row.size() && row[row.size() - 1 - (size_t)n] == background)
        ++n;
    return n;
}
} // namespace

// What the host holds in its ports is what it shows and what the user set, so it is what the
// plug-in's state keeps, whether run() has taken the values in yet or not.
TEST (Lv2StoppedHost, SavedStateHoldsThePortValues)
{
    for (const bool playing : { false, true })
    {
        Lv2TestHost host (VORTIQ_LV2_BUNDLE);
        ASSERT_TRUE (host.hasInstance());
        if (playing)
            host.startAudio();

        host.setControlFromHost (2, 80.0f);
        host.setControlFromHost (4, 1.0f);
        host.setControlFromHost (5, -12.0f);
        host.setControlFromHost (7, 25.0f);
        if (playing)
        {
            const auto runs = host.runs();
            ASSERT_TRUE (idleUntil (host, [&]
                                    { return host.runs() > runs + 2; }));
        }

        const auto element = savedElement (host);
        ASSERT_NE (element, nullptr) << playing;
        EXPECT_FLOAT_EQ ((float)element->getDoubleAttribute ("Speed"), 0.8f) << playing;
        EXPECT_FLOAT_EQ ((float)element->getDoubleAttribute ("Vintage"), 1.0f) << playing;
        EXPECT_FLOAT_EQ ((float)element->getDoubleAttribute ("InputGain"), 0.25f) << playing;
        EXPECT_FLOAT_EQ ((float)element->getDoubleAttribute ("Mix"), 0.25f) << playing;
        EXPECT_FLOAT_EQ ((float)element->getDoubleAttribute ("Power"), 1.0f) << playing;
        EXPECT_FLOAT_EQ ((float)element->getDoubleAttribute ("OutputGain"), 0.5f) << playing;
    }
}

// A host that has not played since it loaded a project delivers no message from the instance;
// with instance access the editor opens at once with the name, its "*" and the size, exactly as
// a playing host's editor shows them after the instance has answered through the ports.
TEST (Lv2StoppedHost, AnEditorOpensWithTheInstancesNameMarkAndSize)
{
    const auto topBar = [] (Lv2TestHost& host)
    { return settledRows (host, 8, 46); };
    // The editor paints in its own time; a wrong name or mark never turns into the right one.
    const auto showsTopBar = [] (Lv2TestHost& host, const std::vector<std::vector<uint32_t>>& expected)
    { return idleUntil (host, [&]
                        { return rows (host, 8, 46) == expected; }); };

    const auto modified = stateBlob ("Kept Name", 1050, 810, true);
    Lv2TestHost playing (VORTIQ_LV2_BUNDLE);
    ASSERT_TRUE (playing.restoreState (modified.getData(), modified.getSize()));
    playing.startAudio();
    ASSERT_TRUE (playing.openUi());
    ASSERT_TRUE (idleUntil (playing, [&]
                            { return playing.uiWidth == 1050; }));
    const auto throughPorts = topBar (playing);
    playing.closeUi();

    Lv2TestHost stopped (VORTIQ_LV2_BUNDLE);
    ASSERT_TRUE (stopped.restoreState (modified.getData(), modified.getSize()));
    ASSERT_TRUE (stopped.openUi (true));
    EXPECT_EQ (stopped.uiWidth, 1050);
    EXPECT_EQ (stopped.uiHeight, 810);
    EXPECT_EQ (stopped.atomWrites.load(), 0) << "the editor asked the instance through the ports";
    EXPECT_TRUE (showsTopBar (stopped, throughPorts)) << "the stopped host's editor shows another name or mark";
    EXPECT_EQ (stopped.runs(), 0);

    const auto unmodified = stateBlob ("Kept Name", 1050, 810, false);
    Lv2TestHost plain (VORTIQ_LV2_BUNDLE);
    ASSERT_TRUE (plain.restoreState (unmodified.getData(), unmodified.getSize()));
    ASSERT_TRUE (plain.openUi (true));
    topBar (plain);
    EXPECT_FALSE (rows (plain, 8, 46) == throughPorts) << "the mark does not show in the name";
}

// However the host resizes the editor (its own window alone, that and the user interface's
// window together as suil does, or the resize interface), the editor fills as much of the new
// size as its ratio allows, centred, with the background colour around it.
TEST (Lv2HostWindow, TheEditorFollowsEveryWayAHostResizesIt)
{
    enum class Way
    {
        parentWindow,
        bothWindows,
        resizeInterface
    };
    const struct
    {
        int width, height;
        int editorWidth, editorHeight;
    } cases[] = { { 1200, 600, 778, 600 }, { 800, 900, 800, 617 }, { 1000, 800, 1000, 771 }, { 760, 600, 760, 586 }, { 700, 540, 700, 540 } };

    for (const auto way : { Way::parentWindow, Way::bothWindows, Way::resizeInterface })
    {
        const auto wayName = way == Way::parentWindow ? "its own window" : way == Way::bothWindows ? "both windows"
                                                                                                   : "the resize interface";
        Lv2TestHost host (VORTIQ_LV2_BUNDLE);
        host.startAudio();
        ASSERT_TRUE (host.openUi());
        settledRows (host, 270, 271);

        for (const auto& c : cases)
        {
            const auto where = ::testing::Message() << wayName << ", " << c.width << " x " << c.height;
            // A host that calls the resize interface has sized its own window already.
            if (way == Way::resizeInterface)
                host.requestUiSize (c.width, c.height);
            host.resizeParentWindow (c.width, c.height, way == Way::bothWindows);
            ASSERT_TRUE (idleUntil (host, [&]
                                    { return host.uiWindowSize() == std::make_pair (c.width, c.height); }))
                << where << ": the user interface's window is " << host.uiWindowSize().first << " x " << host.uiWindowSize().second;

            const int marginX = (c.width - c.editorWidth) / 2;
            const int marginY = (c.height - c.editorHeight) / 2;
            std::vector<uint32_t> middle;
            const auto centred = [&]
            {
                middle = host.parentRow (c.height / 2);
                return std::abs (leadingBackground (middle) - marginX) <= 2 && std::abs (trailingBackground (middle) - marginX) <= 2;
            };
            EXPECT_TRUE (idleUntil (host, centred)) << where << ": background " << leadingBackground (middle)
                                                    << " and " << trailingBackground (middle) << " wide beside the editor, not " << marginX
                                                    << std::hex << " (right end " << (middle.empty() ? 0u : middle.back()) << ", beside the editor "
                                                    << (middle.size() > (size_t)(c.width - marginX + 5) ? middle[(size_t)(c.width - marginX + 5)] : 0u) << ")";

            if (marginY > 4)
            {
                int leading = 0;
                EXPECT_TRUE (idleUntil (host, [&]
                                        { return (leading = leadingBackground (host.parentRow (marginY / 2))) == c.width; }))
                    << where << ": the editor does not sit in the middle (" << leading << " background pixels above it)";
            }
        }

        // The editor never asked the host for a size of its own meanwhile, so the host's
        // window can be made smaller again.
        EXPECT_EQ (host.uiWidth, 700) << wayName;
        EXPECT_EQ (host.uiHeight, 540) << wayName;
    }
}

// A host that never runs the instance (its transport never started) saves what the editor
// changed meanwhile: a new instance restored from that project opens its editor at that size.
TEST (Lv2StoppedHost, TheEditorsSizeReachesTheSavedProject)
{
    std::vector<uint8_t> saved;
    {
        Lv2TestHost host (VORTIQ_LV2_BUNDLE);
        ASSERT_TRUE (host.openUi (true));
        settledRows (host, 270, 271);
        host.requestUiSize (1050, 810);
        ASSERT_TRUE (idleUntil (host, [&]
                                { return host.uiWindowSize() == std::make_pair (1050, 810); }));
        host.idleUiFor (5);
        saved = host.saveState();
        host.closeUi();
        EXPECT_EQ (host.runs(), 0);
    }
    ASSERT_FALSE (saved.empty());

    Lv2TestHost restored (VORTIQ_LV2_BUNDLE);
    ASSERT_TRUE (restored.restoreState (saved.data(), saved.size()));
    ASSERT_TRUE (restored.openUi (true));
    EXPECT_EQ (restored.uiWidth, 1050);
    EXPECT_EQ (restored.uiHeight, 810);
    EXPECT_EQ (restored.runs(), 0);
}

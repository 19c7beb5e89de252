#include "EditorTestSupport.h"

#include <atomic>
#include <thread>

namespace editortest
{
using EditorLifetime = EditorTest;

// A host opens and closes the window while the audio keeps running: every editor must go
// without leaving windows, menus or a dangling editor behind, and the audio is never held up.
TEST_F (EditorLifetime, OpeningAndClosingWhileAudioRunsLeavesNothingBehind)
{
    createProcessor();
    processor->prepareToPlay (48000.0, 256);
    const auto desktopWindowsBefore = juce::Desktop::getInstance().getNumComponents();

    std::atomic<bool> stop{ false };
    std::atomic<int> blocks{ 0 };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop)
        {
            buffer.clear();
            buffer.setSample (0, 0, 0.5f);
            processor->processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        } });

    for (int i = 0; i < 100; ++i)
    {
        editor.reset (dynamic_cast<VortiqAudioProcessorEditor*> (processor->createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        {
            OnScreen window (*editor);
            processor->speedParam->setValueNotifyingHost ((float)(i % 10) / 10.0f);
            settle (i % 10 == 0 ? 60 : 5);
        }
        closeEditor();
        ASSERT_EQ (processor->getActiveEditor(), nullptr);
    }

    const auto blocksWhileEditing = blocks.load();
    stop = true;
    audio.join();

    settle (50);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindowsBefore);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_GT (blocksWhileEditing, 100);
}
} // namespace editortest

// The editor's share of the message thread: one full paint of the window and one timer tick.
// Run under a display (xvfb-run -a on a headless machine).

#include "editor/VortiqAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

namespace
{
struct EditorOnProcessor
{
    explicit EditorOnProcessor (int width, int height)
    {
        processor.editorWidth = width;
        processor.editorHeight = height;
        editor = std::make_unique<VortiqAudioProcessorEditor> (processor);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    VortiqAudioProcessor processor;
    std::unique_ptr<VortiqAudioProcessorEditor> editor;
};

void paintEditor (benchmark::State& state)
{
    EditorOnProcessor fixture ((int)state.range (0), (int)state.range (1));
    auto& editor = *fixture.editor;
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void editorTimerTick (benchmark::State& state)
{
    EditorOnProcessor fixture (700, 540);
    auto& editor = *fixture.editor;

    for (auto _ : state)
        editor.timerCallback();
}
} // namespace

BENCHMARK (paintEditor)->ArgNames ({ "width", "height" })->Args ({ 700, 540 })->Args ({ 1050, 810 })->Unit (benchmark::kMillisecond);
BENCHMARK (editorTimerTick)->Unit (benchmark::kMicrosecond);

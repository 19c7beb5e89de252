#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The audio thread settles the latency (an HQ switch happens while audio plays) but only
    records it; hosts expect the change, and the notification that comes with it, on the
    message thread, where this hands it over. */
class LatencyPublisher : private juce::Timer
{
public:
    explicit LatencyPublisher (juce::AudioProcessor& processorToUse);
    ~LatencyPublisher() override;

    /** Audio thread. */
    void record (int samples) noexcept
    {
        recorded.store (samples, std::memory_order_relaxed);
    }

    /** Any thread: the latency the engine runs with now. */
    int recordedSamples() const noexcept
    {
        return recorded.load (std::memory_order_relaxed);
    }

    /** Message thread (or a thread that is neither processing nor the message thread's rival,
        such as a host's set-up call): hands a new latency to the processor and so to the host. */
    void publish();

private:
    void timerCallback() override;

    juce::AudioProcessor& processor;
    std::atomic<int> recorded{ 0 };
};

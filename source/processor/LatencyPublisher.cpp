#include "LatencyPublisher.h"

LatencyPublisher::LatencyPublisher (juce::AudioProcessor& processorToUse) :
    processor (processorToUse)
{
    // Hosts without a message loop of the framework's (LV2 hosts, the renderer) read the
    // recorded latency themselves.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (20);
}

LatencyPublisher::~LatencyPublisher()
{
    stopTimer();
}

void LatencyPublisher::publish()
{
    const int samples = recordedSamples();

    if (samples != processor.getLatencySamples())
        processor.setLatencySamples (samples);
}

void LatencyPublisher::timerCallback()
{
    publish();
}

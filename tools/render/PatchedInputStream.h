#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Reads as its source, except for a few bytes at known places: the renderer's way of keeping
    header fields it does not trust away from the framework's readers. */
class PatchedInputStream : public juce::InputStream
{
public:
    struct Patch
    {
        juce::int64 offset = 0;
        juce::MemoryBlock bytes;
    };

    PatchedInputStream (std::unique_ptr<juce::InputStream> source, std::vector<Patch> patches);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;

private:
    std::unique_ptr<juce::InputStream> source;
    std::vector<Patch> patches;
};

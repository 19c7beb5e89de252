#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The total-samples field of a FLAC stream's information block: a number the file's writer
    may have got wrong, or that damage may have changed, and that nothing checks. */
namespace FlacStreamInfo
{
struct TotalSamplesField
{
    juce::int64 offset = 0;   // of the byte whose low four bits start the field
    juce::uint64 claimed = 0; // 0 means "unknown"
};

/** Finds the field in a stream that starts (after an optional ID3v2 tag) with "fLaC" and a
    stream information block, as the format requires; none otherwise. */
std::optional<TotalSamplesField> findTotalSamples (juce::InputStream& stream);

/** Reads as its source, except that the total-samples field reads as 0. The framework's FLAC
    reader then counts the samples its decoder really produces instead of taking the header's
    word for it. */
class UnknownLengthStream : public juce::InputStream
{
public:
    UnknownLengthStream (std::unique_ptr<juce::InputStream> source, juce::int64 fieldOffset);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;

private:
    std::unique_ptr<juce::InputStream> source;
    juce::int64 fieldOffset;
};
} // namespace FlacStreamInfo

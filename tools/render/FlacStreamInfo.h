#pragma once

#include "PatchedInputStream.h"

#include <optional>

/** The total-samples field of a FLAC stream's information block: a number the file's writer
    may have got wrong, or that damage may have changed, and that nothing checks. */
namespace FlacStreamInfo
{
struct TotalSamples
{
    juce::uint64 claimed = 0; // 0 means "unknown"
    /** Makes the field read as 0. The framework's FLAC reader then counts the samples its
        decoder really produces instead of taking the header's word for it. */
    PatchedInputStream::Patch hide;
};

/** Finds the field in a stream that starts (after an optional ID3v2 tag) with "fLaC" and a
    stream information block, as the format requires; none otherwise. */
std::optional<TotalSamples> findTotalSamples (juce::InputStream& stream);
} // namespace FlacStreamInfo

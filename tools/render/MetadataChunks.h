#pragma once

#include "PatchedInputStream.h"

/** The metadata chunks of WAV and AIFF files (markers, loops, broadcast and instrument data,
    text), which the renderer has no use for. The framework's readers parse them trusting every
    size and count: they allocate what a chunk claims (up to 4 GB), loop on lists that run past
    the end of the file, make an entry for each of 65535 claimed markers, and read past the end
    of an Apple Loops category chunk. */
namespace MetadataChunks
{
/** Patches that rename every chunk the framework would parse as metadata to a type it skips,
    walking the chunks as its WAV and AIFF readers do; none for streams of other formats. */
std::vector<PatchedInputStream::Patch> hide (juce::InputStream& stream);
} // namespace MetadataChunks

#pragma once

#include <juce_core/juce_core.h>

/** The framework's WAV and AIFF readers trust the sizes of the metadata chunks they parse: they
    allocate as much as a chunk claims (up to 4 GB), loop on a list that runs past the end of
    the file, and make as many entries as a count claims. The audio chunk is not one of them; its size is checked against the file later. */
namespace MetadataChunks
{
/** False when a WAV or AIFF stream has a parsed metadata chunk that claims more bytes than the
    stream holds after its header, or more entries than its bytes hold; true otherwise,
    including for streams of other formats. */
bool fitInStream (juce::InputStream& stream);
} // namespace MetadataChunks

// A VST3 preset file comes from anywhere a user copies it from. A host reads it with the VST3
// SDK's own reader and hands the plug-in its component chunk: reading that chunk as the
// processor does (a host state, or a preset file's text) must never crash, and whatever is
// read must lie in the range the engine expects.

#include "FuzzChecks.h"

#include "processor/XmlInput.h"

#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/vstpresetfile.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto* stream = new Steinberg::MemoryStream (const_cast<uint8_t*> (data), static_cast<Steinberg::TSize> (size));
    Steinberg::Vst::PresetFile file (stream);

    const auto* chunk = file.readChunkList() ? file.getEntry (Steinberg::Vst::kComponentState) : nullptr;
    if (chunk != nullptr && chunk->offset >= 0 && chunk->size > 0 && chunk->offset <= static_cast<Steinberg::int64> (size)
        && chunk->size <= static_cast<Steinberg::int64> (size) - chunk->offset && chunk->size <= std::numeric_limits<int>::max())
    {
        const auto* state = data + chunk->offset;
        const auto stateSize = static_cast<int> (chunk->size);

        if (const auto element = XmlInput::unwrapStateBlob (state, stateSize))
            fuzz_checks::readLikeTheProcessor (*element, true);
        else if (stateSize <= XmlInput::maximumFileSize)
            if (const auto text = XmlInput::parseText (state, static_cast<size_t> (stateSize)))
                fuzz_checks::readLikeTheProcessor (*text, false);
    }

    stream->release();
    return 0;
}

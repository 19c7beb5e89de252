// An LV2 host hands back whatever its project file holds under the plug-in's state key: the
// shell's door and the unwrapping after it must never crash, and whatever is read must lie in
// the range the engine expects.

#include "FuzzChecks.h"

#include "Lv2StateInput.h"
#include "processor/XmlInput.h"

namespace
{
constexpr LV2_URID stateKey = 7;
constexpr LV2_URID chunkType = 11;

struct HostState
{
    const uint8_t* data;
    size_t size;
    LV2_URID type;
};

// The first byte picks what a host might answer: nothing, another type, or the value.
const void* retrieve (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
{
    const auto& state = *static_cast<const HostState*> (handle);
    fuzz_checks::require (key == stateKey);
    *size = state.size;
    *type = state.type;
    *flags = LV2_STATE_IS_POD;
    return state.type == 0 ? nullptr : state.data;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    const LV2_URID types[] = { 0, chunkType, chunkType, chunkType + 1 };
    HostState state{ data + 1, size - 1, types[data[0] & 3] };

    const auto chunk = Lv2StateInput::retrieve (retrieve, &state, stateKey, chunkType);
    fuzz_checks::require (chunk.has_value() == (state.type == chunkType));

    if (chunk.has_value())
        if (const auto element = XmlInput::unwrapStateBlob (chunk->data, chunk->size))
            fuzz_checks::readLikeTheProcessor (*element, true);

    return 0;
}

#pragma once

#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <optional>

/** The shell's one door for the state a host hands back: only the chunk the shell itself
    stores, of the type it stored, and no larger than the processor can take. */
namespace Lv2StateInput
{
struct Chunk
{
    const void* data = nullptr;
    int size = 0;
};

std::optional<Chunk> retrieve (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, LV2_URID key, LV2_URID chunkType);
} // namespace Lv2StateInput

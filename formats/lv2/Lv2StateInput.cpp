/*
 * Asks the host's state for one key and passes the value on without copying it, or gives nothing
 * when the key is unmapped or the answer unsuitable.
 */
#include "Lv2StateInput.h"

#include <limits>

namespace Lv2StateInput
{
std::optional<Chunk> retrieve (LV2_State_Retrieve_Function retrieveFunction, LV2_State_Handle handle, LV2_URID key, LV2_URID chunkType)
{
    if (retrieveFunction == nullptr || key == 0)
        return std::nullopt;

    size_t size = 0;
    uint32_t type = 0, flags = 0;
    const void* data = retrieveFunction (handle, key, &size, &type, &flags);

    // The upper limit keeps the cast to int below from overflowing.
    if (data == nullptr || type != chunkType || size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return std::nullopt;

    return Chunk{ data, static_cast<int> (size) };
}
} // namespace Lv2StateInput

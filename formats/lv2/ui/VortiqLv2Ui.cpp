// The LV2 user interface's entry points.

#include "ExtrasAccess.h"
#include "Lv2Ui.h"
#include "Lv2Uris.h"

#include <lv2/data-access/data-access.h>
#include <lv2/instance-access/instance-access.h>

#include <cstring>

namespace
{
// Null can mean either that the host does not offer the feature or that it offers it without data;
// callers treat both as absent.
const void* findFeature (const LV2_Feature* const* features, const char* uri)
{
    // The list ends at a null entry, and a null list counts as an empty one.
    for (auto* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, uri) == 0)
            return (*f)->data;
    return nullptr;
}

// In a host that lets the user interface reach the instance, the instance and its extras
// access; nothing otherwise.
void findInstanceAccess (const LV2_Feature* const* features, Lv2Ui::HostFunctions& host)
{
    auto* instance = const_cast<void*> (findFeature (features, LV2_INSTANCE_ACCESS_URI));
    const auto* dataAccess = static_cast<const LV2_Extension_Data_Feature*> (findFeature (features, LV2_DATA_ACCESS_URI));

    if (instance == nullptr || dataAccess == nullptr || dataAccess->data_access == nullptr)
        return;

    const auto* access = static_cast<const ExtrasAccess*> (dataAccess->data_access (Lv2Uris::extrasAccess));
    if (access == nullptr || access->read == nullptr || access->write == nullptr)
        return;

    // Set only once every check has passed, and always together, which keeps the both-or-neither
    // rule of HostFunctions.
    host.instance = instance;
    host.extrasAccess = access;
}

LV2UI_Handle instantiate (const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    const auto* map = static_cast<const LV2_URID_Map*> (findFeature (features, LV2_URID__map));
    auto* parent = const_cast<void*> (findFeature (features, LV2_UI__parent));

    // Nothing has been allocated yet, so refusing here leaves nothing to free. Resize and touch
    // are not checked, as the host may lack them.
    if (pluginUri == nullptr || std::strcmp (pluginUri, Lv2Uris::plugin) != 0 || write == nullptr || map == nullptr || parent == nullptr || widget == nullptr)
        return nullptr;

    Lv2Ui::HostFunctions host;
    host.write = write;
    host.controller = controller;
    host.resize = static_cast<const LV2UI_Resize*> (findFeature (features, LV2_UI__resize));
    host.touch = static_cast<const LV2UI_Touch*> (findFeature (features, LV2_UI__touch));
    findInstanceAccess (features, host);

    // The host holds the only pointer to this object until it calls cleanup.
    auto* ui = new Lv2Ui (host, *map, parent);
    *widget = ui->getWidget();
    // The handle is the address of the Lv2Ui itself. The other entry points cast it straight back
    // to that type, so a pointer to one of its base classes must not be returned instead.
    return ui;
}

void cleanup (LV2UI_Handle handle)
{
    delete static_cast<Lv2Ui*> (handle);
}

void portEvent (LV2UI_Handle handle, uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    static_cast<Lv2Ui*> (handle)->portEvent (port, bufferSize, format, buffer);
}

int idle (LV2UI_Handle handle)
{
    static_cast<Lv2Ui*> (handle)->idle();
    // Zero keeps the user interface open; any other value would tell the host that it has been
    // closed.
    return 0;
}

// Here the host passes the handle that instantiate returned, which is why the handle in
// resizeInterface stays null.
int resize (LV2UI_Feature_Handle handle, int width, int height)
{
    static_cast<Lv2Ui*> (handle)->resize (width, height);
    return 0;
}

const void* extensionData (const char* uri)
{
    // Static, because the host keeps using the returned pointers after this call ends.
    static const LV2UI_Idle_Interface idleInterface{ idle };
    static const LV2UI_Resize resizeInterface{ nullptr, resize };

    if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
        return &idleInterface;
    if (std::strcmp (uri, LV2_UI__resize) == 0)
        return &resizeInterface;
    return nullptr;
}

const LV2UI_Descriptor descriptor{ Lv2Uris::ui, instantiate, cleanup, portEvent, extensionData };
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    // Hosts count up from 0 until they get null, so index 1 ends the search.
    return index == 0 ? &descriptor : nullptr;
}

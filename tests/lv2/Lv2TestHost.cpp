/*
 * Loads the plugin's DSP and user interface binaries, runs the instance in blocks on its own
 * thread and carries everything between the two. Control values go through the atomic `controls`,
 * which the audio loop copies to the connected ports before each block. Atom messages go through
 * two queues under `mailbox`: `write` fills the one the audio loop feeds to the control port, and
 * the audio loop fills the one `idleUi` delivers. The constructor prepares instance and parent
 * window, `openUi` needs both, and `idleUi` needs an open user interface.
 */
#include "Lv2TestHost.h"

#include "Lv2Ports.h"
#include "XvfbAtoms.h"

#include <lv2/data-access/data-access.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/state/state.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <dlfcn.h>

namespace
{
constexpr uint32_t blockSize = 256;
} // namespace

Lv2TestHost::Lv2TestHost (const std::string& bundlePath) :
    bundle (bundlePath + "/")
{
    // RTLD_LOCAL keeps each binary's symbols out of the other's lookups. If either fails to load,
    // instance and display stay null, so `hasInstance` and `openUi` report false.
    dspLibrary = dlopen ((bundle + "libVortiq.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    uiLibrary = dlopen ((bundle + "libVortiqUI.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dspLibrary == nullptr || uiLibrary == nullptr)
        return;

    using DspEntry = const LV2_Descriptor* (*)(uint32_t);
    using UiEntry = const LV2UI_Descriptor* (*)(uint32_t);
    descriptor = reinterpret_cast<DspEntry> (dlsym (dspLibrary, "lv2_descriptor")) (0);
    uiDescriptor = reinterpret_cast<UiEntry> (dlsym (uiLibrary, "lv2ui_descriptor")) (0);

    const LV2_Feature mapFeature{ LV2_URID__map, &map.feature };
    const LV2_Feature* features[] = { &mapFeature, nullptr };
    instance = descriptor->instantiate (descriptor, 48000.0, bundle.c_str(), features);

    const float defaults[] = { 0.0f, 1.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f };
    for (uint32_t i = 0; i < 8; ++i)
    {
        controls[i] = defaults[i];
        runControls[i] = defaults[i];
        // The ports point at plain floats rather than the atomics, so a value cannot change in the
        // middle of a block.
        descriptor->connect_port (instance, i, &runControls[i]);
    }
    descriptor->connect_port (instance, Lv2Ports::latency, &latency);
    for (uint32_t c = 0; c < 4; ++c)
    {
        // Each buffer gets its size before its address is handed over; resizing it later would
        // leave the port dangling.
        audio[c].assign (blockSize, 0.0f);
        descriptor->connect_port (instance, Lv2Ports::inputLeft + c, audio[c].data());
    }
    // An empty but valid sequence, so the control port is readable before the first message
    // arrives.
    Lv2TestMessages::fill (controlPort, map, [] (LV2_Atom_Forge&) {});
    descriptor->connect_port (instance, Lv2Ports::control, controlPort.get());
    descriptor->connect_port (instance, Lv2Ports::notify, notifyPort.get());
    descriptor->activate (instance);

    // A bare X server lacks the atoms a window manager or a toolkit host would have made.
    widgettest::createWindowManagerAtoms();
    display = XOpenDisplay (nullptr);
    if (display != nullptr)
    {
        parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1100, 900, 0, 0, 0);
        XMapWindow (display, parent);
        XSync (display, False);
    }
}

Lv2TestHost::~Lv2TestHost()
{
    // The user interface goes before the window that holds it, and the instance before the library
    // that holds its code. `destroyInstance` also joins the audio thread, which must not be
    // joinable when its member is destroyed.
    closeUi();
    destroyInstance();
    if (display != nullptr)
    {
        XDestroyWindow (display, parent);
        XCloseDisplay (display);
    }
    // The user interface's library is left loaded, as hosts do: a framework's threads and
    // atexit handlers may still point into it.
    if (dspLibrary != nullptr)
        dlclose (dspLibrary);
}

void Lv2TestHost::startAudio()
{
    // Set before the thread starts, or the loop could read false and end at once.
    audioRunning = true;
    audioThread = std::thread ([this]
                               { audioLoop(); });
}

void Lv2TestHost::stopAudio()
{
    audioRunning = false;
    // Makes a repeated stop, or one without a start, do nothing.
    if (audioThread.joinable())
        audioThread.join();
}

void Lv2TestHost::destroyInstance()
{
    // The audio thread calls `run` on the instance, so it has to end before `deactivate` and
    // `cleanup`.
    stopAudio();
    if (instance == nullptr)
        return;
    descriptor->deactivate (instance);
    descriptor->cleanup (instance);
    instance = nullptr;
}

bool Lv2TestHost::restoreState (const void* blob, size_t size)
{
    const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
    // The callback captures nothing, as a C function pointer requires, so key and blob reach it
    // through the handle. A key other than the mapped "#state" gets null, meaning nothing stored.
    struct Stored
    {
        LV2_URID key, type;
        const void* data;
        size_t size;
    } stored{ map.feature.map (map.feature.handle, VORTIQ_LV2_URI "#state"), urids.atomChunk, blob, size };

    const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* sizeOut, uint32_t* type, uint32_t* flags) -> const void*
    {
        const auto& s = *static_cast<const Stored*> (handle);
        if (key != s.key)
            return nullptr;
        *sizeOut = s.size;
        *type = s.type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return s.data;
    };
    return state->restore (instance, retrieve, &stored, 0, nullptr) == LV2_STATE_SUCCESS;
}

std::vector<uint8_t> Lv2TestHost::saveState()
{
    const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
    struct Stored
    {
        LV2_URID key;
        std::vector<uint8_t> blob;
    } stored{ map.feature.map (map.feature.handle, VORTIQ_LV2_URI "#state"), {} };

    const auto store = [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t, uint32_t) -> LV2_State_Status
    {
        auto& s = *static_cast<Stored*> (handle);
        // Copied at once, since the value belongs to the plugin. Other keys are dropped yet still
        // reported as stored.
        if (key == s.key)
            s.blob.assign (static_cast<const uint8_t*> (value), static_cast<const uint8_t*> (value) + size);
        return LV2_STATE_SUCCESS;
    };
    state->save (instance, store, &stored, 0, nullptr);
    return stored.blob;
}

void Lv2TestHost::audioLoop()
{
    std::vector<std::vector<uint8_t>> incoming, outgoing;
    while (audioRunning.load())
    {
        // When the other side holds the lock, this block runs without new messages, and `outgoing`
        // keeps its own, in order, for a later round.
        if (mailbox.try_lock())
        {
            incoming.swap (toInstance);
            for (auto& m : outgoing)
                toUi.push_back (std::move (m));
            outgoing.clear();
            mailbox.unlock();
        }

        Lv2TestMessages::fill (controlPort, map, [&] (LV2_Atom_Forge& forge)
                               {
            for (const auto& m : incoming)
            {
                // Each event in a sequence needs its time stamp before the atom; 0 is the start of
                // the block.
                lv2_atom_forge_frame_time (&forge, 0);
                lv2_atom_forge_write (&forge, m.data(), static_cast<uint32_t> (m.size()));
            } });
        incoming.clear();

        for (uint32_t i = 0; i < 8; ++i)
            runControls[i] = controls[i].load();
        // The instance replaces the size with what it wrote, so the full capacity has to be
        // restored before every run.
        notifyPort.prepareForOutput();
        descriptor->run (instance, blockSize);
        ++runCount;

        for (const auto* atom : notifyPort.events())
        {
            const auto* bytes = reinterpret_cast<const uint8_t*> (atom);
            // Header and body are copied together, as the next run overwrites the buffer: a
            // 40-byte body gives a 48-byte message.
            outgoing.emplace_back (bytes, bytes + sizeof (LV2_Atom) + atom->size);
        }
        // A block of 256 frames at 48 kHz lasts about 5.3 ms, so with this pause the loop can run
        // faster than real time.
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}

bool Lv2TestHost::openUi (bool withInstanceAccess)
{
    if (uiDescriptor == nullptr || display == nullptr)
        return false;

    // Static, so the structs outlive this call; their handles name the host that opened a user
    // interface last.
    static LV2UI_Resize resizeFeature{ nullptr, resize };
    static LV2UI_Touch touchFeature{ nullptr, touch };
    resizeFeature.handle = this;
    touchFeature.handle = this;

    const LV2_Feature mapFeature{ LV2_URID__map, &map.feature };
    const LV2_Feature parentFeature{ LV2_UI__parent, reinterpret_cast<void*> (parent) };
    const LV2_Feature resizeF{ LV2_UI__resize, &resizeFeature };
    const LV2_Feature touchF{ LV2_UI__touch, &touchFeature };
    const LV2_Feature idleF{ LV2_UI__idleInterface, nullptr };
    static LV2_Extension_Data_Feature dataAccess{ nullptr };
    dataAccess.data_access = descriptor->extension_data;
    const LV2_Feature instanceF{ LV2_INSTANCE_ACCESS_URI, instance };
    const LV2_Feature dataF{ LV2_DATA_ACCESS_URI, &dataAccess };
    // The list ends at its first null. Without instance access that is the sixth entry, which
    // hides the data access feature after it as well.
    const LV2_Feature* features[] = { &mapFeature, &parentFeature, &resizeF, &touchF, &idleF,
                                      withInstanceAccess ? &instanceF : nullptr, &dataF, nullptr };

    ui = uiDescriptor->instantiate (uiDescriptor, VORTIQ_LV2_URI, bundle.c_str(), write, this, &widget, features);
    if (ui == nullptr)
        return false;

    // Hosts tell a new user interface every control port's value.
    for (uint32_t i = 0; i < 8; ++i)
    {
        const float value = controls[i].load();
        uiDescriptor->port_event (ui, i, sizeof (float), 0, &value);
    }
    // Without a widget this is false, but `ui` stays set and `closeUi` still cleans it up.
    return widget != nullptr;
}

void Lv2TestHost::closeUi()
{
    if (ui == nullptr)
        return;
    uiDescriptor->cleanup (ui);
    ui = nullptr;
    widget = nullptr;
}

void Lv2TestHost::idleUi()
{
    std::vector<std::vector<uint8_t>> messages;
    {
        // Held for the swap only: `port_event` may lead the user interface to call `write`, which
        // takes the same lock and would deadlock.
        const std::lock_guard<std::mutex> hold (mailbox);
        messages.swap (toUi);
    }
    for (const auto& m : messages)
        uiDescriptor->port_event (ui, Lv2Ports::notify, static_cast<uint32_t> (m.size()), urids.eventTransfer, m.data());

    const auto* idle = static_cast<const LV2UI_Idle_Interface*> (uiDescriptor->extension_data (LV2_UI__idleInterface));
    idle->idle (ui);
}

void Lv2TestHost::idleUiFor (int calls)
{
    for (int i = 0; i < calls; ++i)
    {
        idleUi();
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}

void Lv2TestHost::requestUiSize (int width, int height)
{
    const auto* r = static_cast<const LV2UI_Resize*> (uiDescriptor->extension_data (LV2_UI__resize));
    // Runs from host to user interface, the opposite way to `resize`, which records the size the
    // user interface asks for.
    r->ui_resize (ui, width, height);
}

void Lv2TestHost::setControlFromHost (uint32_t port, float value)
{
    controls[port] = value;
    // While audio runs, `runControls` belongs to the audio thread, which picks up the new value at
    // its next block.
    if (! audioRunning.load())
        runControls[port] = value;
    if (ui != nullptr)
        uiDescriptor->port_event (ui, port, sizeof (float), 0, &value);
}

void Lv2TestHost::resizeParentWindow (int width, int height, bool andUiWindow)
{
    XResizeWindow (display, parent, static_cast<unsigned int> (width), static_cast<unsigned int> (height));
    if (andUiWindow && widget != nullptr)
        XResizeWindow (display, reinterpret_cast<Window> (widget), static_cast<unsigned int> (width), static_cast<unsigned int> (height));
    XSync (display, False);
}

std::pair<int, int> Lv2TestHost::uiWindowSize() const
{
    if (widget == nullptr)
        return { 0, 0 };

    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // Waits until the server has handled the earlier requests, so the geometry is current.
    XSync (display, False);
    if (XGetGeometry (display, reinterpret_cast<Window> (widget), &root, &x, &y, &width, &height, &border, &depth) == 0)
        return { 0, 0 };
    return { static_cast<int> (width), static_cast<int> (height) };
}

std::vector<uint32_t> Lv2TestHost::parentRow (int y) const
{
    Window root = 0;
    int x = 0, top = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    XSync (display, False);
    XGetGeometry (display, parent, &root, &x, &top, &width, &height, &border, &depth);

    std::vector<uint32_t> row;
    // An image of a window includes the visible parts of its children, so the editor's pixels show
    // up here. Without an image the row is empty.
    if (XImage* image = XGetImage (display, parent, 0, y, width, 1, AllPlanes, ZPixmap))
    {
        for (unsigned int i = 0; i < width; ++i)
            row.push_back (static_cast<uint32_t> (XGetPixel (image, static_cast<int> (i), 0)) & 0xffffffu);
        XDestroyImage (image);
    }
    return row;
}

int Lv2TestHost::childWindowCount() const
{
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int count = 0;
    XSync (display, False);
    // Counts direct children only. Xlib allocates the list, and the caller has to free it.
    XQueryTree (display, parent, &root, &parentOfParent, &children, &count);
    if (children != nullptr)
        XFree (children);
    return static_cast<int> (count);
}

void Lv2TestHost::write (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
{
    auto& host = *static_cast<Lv2TestHost*> (controller);
    // Protocol 0 means a plain float. The port check keeps the index inside the eight controls; a
    // write matching neither branch is ignored.
    if (protocol == 0 && port < 8 && size == sizeof (float))
    {
        host.controls[port] = *static_cast<const float*> (buffer);
        // A host that is not playing keeps the value in the port itself.
        if (! host.audioRunning.load())
            host.runControls[port] = host.controls[port].load();
        ++host.controlWrites;
        host.gestureLog.push_back ("write " + std::to_string (port));
    }
    else if (protocol == host.urids.eventTransfer && port == Lv2Ports::control)
    {
        const auto* bytes = static_cast<const uint8_t*> (buffer);
        const std::lock_guard<std::mutex> hold (host.mailbox);
        // The bytes are copied because the buffer is the caller's. With audio stopped they wait
        // here until the loop runs.
        host.toInstance.emplace_back (bytes, bytes + size);
        ++host.atomWrites;
    }
}

int Lv2TestHost::resize (LV2UI_Feature_Handle handle, int width, int height)
{
    auto& host = *static_cast<Lv2TestHost*> (handle);
    // Only recorded: the parent window keeps its size, and 0 tells the user interface that the
    // request succeeded.
    host.uiWidth = width;
    host.uiHeight = height;
    return 0;
}

void Lv2TestHost::touch (LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
{
    // Shares the log with `write`, so a drag on port 2 reads "grab 2", "write 2", "release 2".
    static_cast<Lv2TestHost*> (handle)->gestureLog.push_back ((grabbed ? "grab " : "release ") + std::to_string (port));
}

#pragma once

#include "Lv2TestMessages.h"

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/** A small LV2 host over the built bundle, as hosts that keep the user interface apart from
    the instance work: the two binaries are loaded on their own, the user interface gets no
    access to the instance (unless asked), and everything between them passes through the
    host's ports. The instance runs on an audio thread of its own, once started; the user
    interface lives in an X11 window. */
class Lv2TestHost
{
public:
    explicit Lv2TestHost (const std::string& bundlePath);
    ~Lv2TestHost();

    // The instance.
    void startAudio();
    void stopAudio();
    void destroyInstance();
    bool hasInstance() const
    {
        return instance != nullptr;
    }
    long runs() const
    {
        return runCount.load();
    }
    /** Restores a state blob through the state interface, as a host loading a project. */
    bool restoreState (const void* blob, size_t size);
    /** The state blob the instance stores through its state interface, as a host saving a
        project; empty when it stored none. */
    std::vector<uint8_t> saveState();

    // The user interface.
    /** With instance access, as in-process hosts offer it, the user interface may reach the
        instance's extension data. */
    bool openUi (bool withInstanceAccess = false);
    void closeUi();
    bool hasUi() const
    {
        return ui != nullptr;
    }
    /** One idle call, with the instance's messages and the port values delivered first. */
    void idleUi();
    void idleUiFor (int calls);
    void requestUiSize (int width, int height);
    /** A change from the host's side (automation, its own controls), told to the interface. */
    void setControlFromHost (uint32_t port, float value);
    int childWindowCount() const;
    /** Resizes the window that holds the user interface without telling it, as a host does
        when the user drags its frame; suil's GTK wrappers resize the user interface's own
        window with it. */
    void resizeParentWindow (int width, int height, bool andUiWindow = false);
    /** Width and height of the user interface's own window, 0 0 without one. */
    std::pair<int, int> uiWindowSize() const;
    /** One row of what the host's window shows, as 0xRRGGBB pixels. */
    std::vector<uint32_t> parentRow (int y) const;

    // What the user interface told the host.
    int uiWidth = 0, uiHeight = 0;
    /** Touches and control writes in the order the user interface made them. */
    std::vector<std::string> gestureLog;
    std::atomic<int> atomWrites{ 0 };
    std::atomic<int> controlWrites{ 0 };
    float control (uint32_t port) const
    {
        return controls[port].load();
    }

private:
    static void write (LV2UI_Controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer);
    static int resize (LV2UI_Feature_Handle, int width, int height);
    static void touch (LV2UI_Feature_Handle, uint32_t port, bool grabbed);
    void audioLoop();

    std::string bundle;
    UridMap map;
    UiMessageUrids urids{ map.feature };
    void* dspLibrary = nullptr;
    void* uiLibrary = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    const LV2UI_Descriptor* uiDescriptor = nullptr;
    LV2_Handle instance = nullptr;
    LV2UI_Handle ui = nullptr;
    LV2UI_Widget widget = nullptr;

    std::atomic<float> controls[8];
    float runControls[8]{};
    float latency = 0.0f;
    std::vector<float> audio[4];
    Lv2TestMessages::Sequence controlPort, notifyPort;

    // Messages between the threads; the audio thread only ever tries the lock.
    std::mutex mailbox;
    std::vector<std::vector<uint8_t>> toInstance, toUi;

    std::thread audioThread;
    std::atomic<bool> audioRunning{ false };
    std::atomic<long> runCount{ 0 };

    // Xlib's types, kept out of this header: its macros clash with the test framework's names.
    struct _XDisplay* display = nullptr;
    unsigned long parent = 0;
};

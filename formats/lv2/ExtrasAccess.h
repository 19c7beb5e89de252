#pragma once

#include "UiExtras.h"

#include <lv2/core/lv2.h>

/** The instance's extension data for a user interface in the host's own process, reached
    through the host's instance and data access: the editor's extras as the instance holds them.
    A host that runs the plug-in only while it plays delivers no port messages while stopped, so
    this is how an editor opened then shows its name, "*" and size at once, and how what the
    editor changes then (its size, the locks, "Follow host tempo") reaches a project saved before
    the host plays. Both binaries are built from this header, so they agree on the layout. */
struct ExtrasAccess
{
    /** Any thread but the audio thread. */
    UiExtras (*read) (LV2_Handle instance);
    /** Any thread but the audio thread: the editor's extras, taken in without an answer. */
    void (*write) (LV2_Handle instance, const UiExtras& extras);
};

#pragma once

#include "UiExtras.h"

class VortiqAudioProcessor;

/** Moves the editor's extras between a processor and their message form. */
namespace ProcessorExtras
{
UiExtras extrasOf (VortiqAudioProcessor& processor);

/** A name that is not well-formed UTF-8 leaves the processor's name as it was. */
void apply (const UiExtras& extras, VortiqAudioProcessor& processor);
} // namespace ProcessorExtras

/*
 * Checks a preset or state file before the processor gets it, and turns each kind of failure into
 * a message that names the file. Both functions work from the outside in: the file can be read,
 * its size is within the limit, its content parses, and its element has the state tag. The
 * processor is called only after that, so a refused file leaves it unchanged.
 */
#include "StateLoading.h"

#include "processor/StateElement.h"
#include "processor/XmlInput.h"

namespace
{
// The folder test comes first, since a folder exists too and would otherwise be called merely
// unreadable.
juce::String notReadable (const juce::File& file)
{
    if (file.isDirectory())
        return file.getFullPathName() + " is a folder, not a file";
    if (! file.exists())
        return "cannot open " + file.getFullPathName() + ": no such file";
    return "cannot read " + file.getFullPathName();
}

juce::String tooLarge (const juce::File& file)
{
    return file.getFullPathName() + " is larger than " + juce::File::descriptionOfSizeInBytes (XmlInput::maximumFileSize) + "; it is not one of the plug-in's files";
}

juce::String foreignTag (const juce::File& file, const juce::XmlElement& element)
{
    return file.getFullPathName() + " holds <" + element.getTagName() + ">, not a " + StateElement::tagName + " element";
}
} // namespace

juce::String applyPresetFile (VortiqAudioProcessor& processor, const juce::File& file)
{
    const auto result = XmlInput::readFile (file);

    switch (result.status)
    {
        case XmlInput::FileStatus::missing:
        case XmlInput::FileStatus::unreadable:
            return notReadable (file);
        case XmlInput::FileStatus::tooLarge:
            return tooLarge (file);
        case XmlInput::FileStatus::notXml:
            return file.getFullPathName() + " is not a preset file: its text is not complete UTF-8 XML";
        case XmlInput::FileStatus::parsed:
            break;
    }

    if (! StateElement::hasStateTag (*result.element))
        return foreignTag (file, *result.element);

    // Hands over the path, not the element parsed above, which served only the checks.
    processor.loadPresetFile (file.getFullPathName());
    return {};
}

juce::String applyStateFile (VortiqAudioProcessor& processor, const juce::File& file)
{
    juce::FileInputStream stream (file);
    if (file.isDirectory() || ! stream.openedOk())
        return notReadable (file);
    // Comes before the read, so that an oversized file is not loaded into memory.
    if (stream.getTotalLength() > XmlInput::maximumFileSize)
        return tooLarge (file);

    juce::MemoryBlock blob;
    stream.readIntoMemoryBlock (blob);
    const auto* bytes = static_cast<const char*> (blob.getData());
    const auto size = static_cast<int> (blob.getSize());

    // The header is two little-endian 32-bit fields, magic and length. Testing the size first
    // keeps both reads inside the blob, and also refuses a header with no text after it.
    if (size <= 8 || juce::ByteOrder::littleEndianInt (bytes) != XmlInput::stateBlobMagic)
        return file.getFullPathName() + " is not a host state: it does not start with the state header \"VC2!\"";

    // Seen as a signed int, a length of 0x80000000 or more is negative and is refused along with
    // 0.
    if (const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4)); length <= 0)
        return file.getFullPathName() + " is not a host state: its length field is " + juce::String (length);

    const auto element = XmlInput::unwrapStateBlob (bytes, size);
    if (element == nullptr)
        return file.getFullPathName() + " is not a host state: its text is not complete UTF-8 XML";
    if (! StateElement::hasStateTag (*element))
        return foreignTag (file, *element);

    processor.setStateInformation (bytes, size);
    return {};
}

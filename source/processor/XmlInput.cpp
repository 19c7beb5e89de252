#include "XmlInput.h"

#include "WellFormedXml.h"

#include <cstring>

namespace XmlInput
{
std::unique_ptr<juce::XmlElement> parseText (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    auto* start = static_cast<const char*> (data);
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (start))
    {
        start += 3;
        numBytes -= 3;
    }

    const auto* terminator = static_cast<const char*> (std::memchr (start, 0, numBytes));
    const auto length = terminator != nullptr ? static_cast<size_t> (terminator - start) : numBytes;

    if (length == 0 || length > static_cast<size_t> (std::numeric_limits<int>::max()))
        return {};

    if (! WellFormedXml::check (start, length))
        return {};

    return juce::XmlDocument (juce::String::fromUTF8 (start, static_cast<int> (length))).getDocumentElement();
}

FileResult readFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return { FileStatus::missing, nullptr };

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return { FileStatus::unreadable, nullptr };

    if (stream.getTotalLength() > maximumFileSize)
        return { FileStatus::tooLarge, nullptr };

    juce::MemoryBlock bytes;
    // Read one byte more than allowed, so a file that grew since its size was taken is caught.
    stream.readIntoMemoryBlock (bytes, maximumFileSize + 1);

    if (static_cast<juce::int64> (bytes.getSize()) > maximumFileSize)
        return { FileStatus::tooLarge, nullptr };

    auto element = parseText (bytes.getData(), bytes.getSize());
    if (element == nullptr)
        return { FileStatus::notXml, nullptr };

    return { FileStatus::parsed, std::move (element) };
}

std::unique_ptr<juce::XmlElement> unwrapStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateBlobMagic)
        return {};

    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (length <= 0)
        return {};

    return parseText (bytes + 8, static_cast<size_t> (juce::jmin (sizeInBytes - 8, length)));
}

juce::File fileForPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace XmlInput

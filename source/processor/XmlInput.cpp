/*
 * Turns untrusted bytes into XML elements, or into nothing when they do not qualify. Files and
 * host blobs are first cut down to a plain range of bytes, and both then go through parseText,
 * which lets the framework's parser see only text that WellFormedXml::check has accepted. Size and
 * length limits are tested before the bytes they guard are used. The UTF-8 check stands apart from
 * that path, for text that is not XML.
 */
#include "XmlInput.h"

#include "WellFormedXml.h"

#include <cstring>

namespace XmlInput
{
// The framework accepts overlong and out-of-range sequences, but then sizes copies of the string
// by the characters' shortest encoding and copies the bytes as they are, writing past the end of
// its buffer. Only well-formed UTF-8 goes in.
bool isWellFormedUtf8 (const unsigned char* bytes, size_t numBytes)
{
    for (size_t i = 0; i < numBytes;)
    {
        const auto lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // Leads 0x80 to 0xbf are stray continuation bytes, 0xc0 and 0xc1 could only start overlong
        // forms, and those above 0xf4 exceed the Unicode range; all get length 0.
        const size_t length = lead >= 0xf0 ? (lead <= 0xf4 ? 4 : 0) : lead >= 0xe0 ? 3
                                                                  : lead >= 0xc2   ? 2
                                                                                   : 0;
        if (length == 0)
            return false;

        // The mask keeps the lead's payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for
        // four.
        auto codePoint = static_cast<juce::uint32> (lead & (0x7fu >> length));

        // Refuses a sequence cut off by the end of the data, before its missing bytes are read.
        if (numBytes - i < length)
            return false;

        for (size_t k = 1; k < length; ++k)
        {
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;
            // Each continuation byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac.
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3fu);
        }

        // Two-byte forms need no test here, since a lead of at least 0xc2 already gives 0x80 or
        // more.
        const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
        if (overlong || surrogate || codePoint > 0x10ffff)
            return false;

        i += length;
    }
    return true;
}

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

    // Text ends at the first 0 byte, so padding after it is ignored. Data holding only a
    // byte-order mark gives length 0 and is refused below.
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
    // The header takes 8 bytes, four of magic and four of length, so at least one byte of text
    // must follow.
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateBlobMagic)
        return {};

    // Read as signed, a stored length of 0x80000000 or more turns negative and is refused.
    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (length <= 0)
        return {};

    // The smaller length wins: a 100-byte blob claiming 500 bytes of text yields 92.
    return parseText (bytes + 8, static_cast<size_t> (juce::jmin (sizeInBytes - 8, length)));
}

juce::File fileForPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace XmlInput

#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Turns bytes from outside the plug-in (host state blobs, preset files, the settings file)
    into XML. Whatever could crash the framework's parser, or was cut short, gives no element,
    so callers can leave their state exactly as it was. */
namespace XmlInput
{
/** Preset and settings files are a few hundred bytes; anything far larger is not one of ours
    and is not read into memory. */
constexpr juce::int64 maximumFileSize = 1 << 20;

/** The framework's binary XML wrapper: "VC2!" little-endian. */
constexpr juce::uint32 stateBlobMagic = 0x21324356;

enum class FileStatus
{
    parsed,
    missing,
    unreadable,
    tooLarge,
    notXml
};

struct FileResult
{
    FileStatus status = FileStatus::missing;
    std::unique_ptr<juce::XmlElement> element;
};

/** True when the bytes are well-formed UTF-8: the framework's strings overrun their buffers on
    overlong and out-of-range sequences, so no other text from outside may reach them. */
bool isWellFormedUtf8 (const unsigned char* bytes, size_t numBytes);

/** Parses UTF-8 text (an optional byte-order mark, up to the first 0 byte) when it is one
    well-formed XML document; see WellFormedXml. */
std::unique_ptr<juce::XmlElement> parseText (const void* data, size_t numBytes);

/** Reads and parses a whole file, saying why when no element came out. */
FileResult readFile (const juce::File& file);

/** Unwraps and parses a host state blob as the framework's wrapper defines it: the magic
    number, a signed length that must be positive, and only the bytes actually present. */
std::unique_ptr<juce::XmlElement> unwrapStateBlob (const void* data, int sizeInBytes);

/** A juce::File for text read from a file or the environment, or none when the text is not an
    absolute path (the framework only accepts absolute ones). */
juce::File fileForPath (const juce::String& path);
} // namespace XmlInput

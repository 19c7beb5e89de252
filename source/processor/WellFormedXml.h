#pragma once

#include <cstddef>

/** The gate in front of the framework's XML parser, which reads past its buffer or loops on
    some malformed text. Only text that expat, a strict and heavily fuzzed parser, finds to be
    one well-formed UTF-8 document gets through. */
namespace WellFormedXml
{
/** The framework's parser recurses once per level; the plug-in's own files nest two deep. */
constexpr int maximumDepth = 32;

/** True for one well-formed document without a document type definition or processing
    instruction, nested at most maximumDepth deep. Without a DTD the only entities are the five
    predefined ones, and character references must name characters XML allows. */
bool check (const char* utf8, size_t numBytes);
} // namespace WellFormedXml

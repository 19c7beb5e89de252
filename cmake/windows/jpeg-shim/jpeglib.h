// JUCE includes libjpeg inside a namespace of its own and then names that namespace's
// "boolean". On Windows, libjpeg's configuration leaves the type to Windows' rpcndr.h, which has
// already declared it globally, so the namespace would have none. The library is built with
// the same unsigned char, so declaring it here changes no layout.
typedef unsigned char boolean;
#include_next <jpeglib.h>

// Linked into every test executable: before any test runs, the plug-in's root folder is pointed
// at a private temporary folder, so no test reads or writes the machine's real folders, and
// the folder is removed when the executable ends. The news feed's endpoint variables are
// cleared too, so no test reaches a network unless it sets up its own loopback server.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{
struct IsolatedRootFolder
{
    IsolatedRootFolder()
    {
        const char* tmp = std::getenv ("TMPDIR");
        std::string pattern = std::string (tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/vortiq-test-root-XXXXXX";

        if (::mkdtemp (pattern.data()) == nullptr)
            std::abort();

        path = pattern;
        ::setenv ("VORTIQ_ROOT", path.c_str(), 1);

        for (const char* variable : { "VORTIQ_NEWSFEED_URL", "VORTIQ_NEWSFEED_PATH", "VORTIQ_NEWSFEED_CREDENTIAL" })
            ::unsetenv (variable);
    }

    ~IsolatedRootFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);
    }

    std::string path;
};

const IsolatedRootFolder isolatedRootFolder;
} // namespace

// Linked into every test executable: before any test runs, the plug-in's root folder is pointed
// at a private temporary folder, so no test reads or writes the machine's real folders, and
// the folder is removed when the executable ends. The news feed's endpoint variables are
// cleared too, so no test reaches a network unless it sets up its own loopback server.

#include "EnvironmentVariables.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace
{
struct IsolatedRootFolder
{
    IsolatedRootFolder()
    {
        path = makeFreshFolder();
        testing_support::setEnvironmentVariable ("VORTIQ_ROOT", path.c_str());

        for (const char* variable : { "VORTIQ_NEWSFEED_URL", "VORTIQ_NEWSFEED_PATH", "VORTIQ_NEWSFEED_CREDENTIAL" })
            testing_support::clearEnvironmentVariable (variable);
    }

    ~IsolatedRootFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);
    }

    // A name no other run has taken: create_directory reports whether this call made it.
    static std::string makeFreshFolder()
    {
        std::error_code error;
        const auto temp = std::filesystem::temp_directory_path (error);
        if (error)
            std::abort();

        std::mt19937_64 random (static_cast<std::uint64_t> (std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto candidate = temp / ("vortiq-test-root-" + std::to_string (random()));
            if (std::filesystem::create_directory (candidate, error))
                return candidate.string();
        }

        std::abort();
    }

    std::string path;
};

const IsolatedRootFolder isolatedRootFolder;
} // namespace

#include <gtest/gtest.h>

#include <csignal>

namespace
{
// A client that hangs up early must not kill the test server with SIGPIPE; hosts ignore it too.
class IgnoreBrokenPipes : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::signal (SIGPIPE, SIG_IGN);
    }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new IgnoreBrokenPipes);
} // namespace

// A disk that fills up part-way through a write, for tests of failed saves.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace bf::test {

// Runs `step` as on a disk that takes no file beyond `bytes`: a write past it fails part-way.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& step)
{
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    step();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

} // namespace bf::test

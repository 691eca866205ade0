// A disk that fills up part-way through a write, for tests of failed saves.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace bf::test {

// Runs `step` as on a disk that takes no file beyond `bytes`: a write past it fails part-way.
// The process must already take such a write as a failed one, as the program sets it up to
// (FailWritesPastFileSizeLimit, done by every Program); this helper leaves the file-size signal
// alone, so a program that would die of the limit fails its tests rather than passing them.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& step)
{
    struct sigaction handling { };
    sigaction(SIGXFSZ, nullptr, &handling);
    ASSERT_EQ(handling.sa_handler, SIG_IGN)
        << "a write past the file-size limit would end this process: it is not set up as the "
           "program sets itself up";
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    step();
    setrlimit(RLIMIT_FSIZE, &old);
}

} // namespace bf::test

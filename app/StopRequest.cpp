// SPDX-License-Identifier: BSD-3-Clause
#include "app/StopRequest.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns a signal or a direct call into one lasting stop request, seen as a flag to poll and as a
// pipe whose read end becomes readable. Both ways in meet in wake(), and no code here reads the
// byte back, so the pipe stays readable.
std::atomic<int> g_signal{0};
std::atomic<bool> g_requested{false};
int g_wake[2] = {-1, -1};

void wake()
{
    g_requested.store(true);
    if (g_wake[1] >= 0) {
        const char byte = 0;
        // A full pipe is already readable; nothing more to do.
        [[maybe_unused]] const ssize_t ignored = write(g_wake[1], &byte, 1);
    }
}

void onSignal(int number)
{
    g_signal.store(number);
    wake();
}

}  // namespace

void StopRequest::Install()
{
    // An existing pipe is kept, so calling again does not change the descriptor a reader may be
    // waiting on. It is non-blocking because a handler's write must not hang.
    if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_wake[0] = g_wake[1] = -1;
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void StopRequest::InstallAfterFork()
{
    // Left shared, the inherited pipe would let a signal here wake the other process too.
    for (int& end : g_wake) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
    g_signal.store(0);
    g_requested.store(false);
    Install();
}

bool StopRequest::Requested()
{
    return g_requested.load(std::memory_order_relaxed);
}

int StopRequest::Signal()
{
    return g_signal.load();
}

void StopRequest::Request()
{
    wake();
}

int StopRequest::WakeDescriptor()
{
    return g_wake[0];
}

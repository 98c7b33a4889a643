// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// A process-wide request to stop early: SIGINT or SIGTERM once Install() has
// run, or the tool itself (a standard output that cannot be written). Work
// in progress checks Requested() between records; a blocking read waits on
// WakeDescriptor() beside its input, so it returns as soon as a stop comes.
class StopRequest {
public:
    // Catches SIGINT and SIGTERM from now on; interrupted system calls are
    // restarted, so output being written is finished, never cut.
    static void Install();
    // In a process just forked from one that may have installed it: leaves
    // that process's stop, and its wake descriptor, to it, and installs
    // this process's own.
    static void InstallAfterFork();
    static bool Requested();
    // The signal that asked for the stop, or 0.
    static int Signal();
    // Asks for a stop without a signal.
    static void Request();
    // Readable once a stop was requested; -1 before Install().
    static int WakeDescriptor();
};

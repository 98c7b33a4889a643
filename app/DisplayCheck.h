// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

// Whether a command that opens windows can run here, asked before Qt
// starts: without a display Qt ends the process instead of failing.
class DisplayCheck {
public:
    // True when QT_QPA_PLATFORM names a platform that needs no display
    // (offscreen, ...), or the display the platform needs (X by default:
    // DISPLAY; Wayland: WAYLAND_DISPLAY) is set and, for X, accepts a
    // connection. Otherwise false, with reason naming DISPLAY and
    // QT_QPA_PLATFORM.
    static bool Available(std::string& reason);
};

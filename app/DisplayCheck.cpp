// SPDX-License-Identifier: BSD-3-Clause
#include "app/DisplayCheck.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

// Decides from three environment variables whether Qt can expect a display, and words the reason
// if not. Available works out whether X or Wayland is wanted, then checks that its variable is
// set; for X it also tries a connection through xDisplayAnswers. A platform that is neither, such
// as offscreen, passes without a check.
const char kHowTo[] =
    "set DISPLAY to an X display (or WAYLAND_DISPLAY), or QT_QPA_PLATFORM to a Qt platform that needs "
    "none, such as offscreen";

// An unset variable and an empty one both give an empty string.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Asks libxcb, which Qt's X platform loads anyway, whether the display
// accepts a connection. True when libxcb cannot be loaded: Qt then says
// itself what is missing.
bool xDisplayAnswers(const std::string& display)
{
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb) {
        return true;
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    // Stays true if a function is missing, so only a connection that was tried and failed counts
    // against the display.
    bool answers = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(display.c_str(), nullptr);
        // xcb_connect returns an object even on failure, so the error is asked for separately and
        // the disconnect is due either way.
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

}  // namespace

bool DisplayCheck::Available(std::string& reason)
{
    const std::string platform = environment("QT_QPA_PLATFORM");
    const std::string display = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    // An explicit platform wins; without one, a set WAYLAND_DISPLAY selects Wayland, and X is the
    // default.
    const bool wantsX = startsWith(platform, "xcb") || (platform.empty() && wayland.empty());
    const bool wantsWayland = startsWith(platform, "wayland") || (platform.empty() && !wayland.empty());
    if (wantsX && display.empty()) {
        reason = std::string("no display: DISPLAY is not set; ") + kHowTo;
        return false;
    }
    if (wantsX && !xDisplayAnswers(display)) {
        reason = "cannot connect to the X display DISPLAY=" + display + "; " + kHowTo;
        return false;
    }
    if (wantsWayland && wayland.empty()) {
        reason = std::string("no display: WAYLAND_DISPLAY is not set; ") + kHowTo;
        return false;
    }
    return true;
}

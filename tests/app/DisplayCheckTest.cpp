// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/DisplayCheck.h"

namespace {

// Sets the three variables for one case and puts them back afterwards.
class DisplayEnvironment {
public:
    // A null argument unsets the variable, an empty string sets it to empty. The slot numbers must
    // follow the order of kNames, because the destructor restores by index.
    DisplayEnvironment(const char* platform, const char* display, const char* wayland)
    {
        set("QT_QPA_PLATFORM", platform, 0);
        set("DISPLAY", display, 1);
        set("WAYLAND_DISPLAY", wayland, 2);
    }
    ~DisplayEnvironment()
    {
        for (int i = 0; i < 3; ++i) {
            if (m_had[i]) {
                setenv(kNames[i], m_saved[i].c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr const char* kNames[3] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

    void set(const char* name, const char* value, int slot)
    {
        const char* old = std::getenv(name);
        m_had[slot] = old != nullptr;
        // Copied before the change below, since setenv or unsetenv may invalidate the pointer
        // getenv gave.
        m_saved[slot] = old ? old : "";
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    bool m_had[3] = {};
    std::string m_saved[3];
};

TEST(DisplayCheck, WindowsNeedTheDisplayTheirPlatformUses)
{
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool available;
        // Text the reason must contain. For the available cases it is empty, which find locates in
        // any string, so their reason is not tested.
        const char* variable;
    };
    // Empty values count like unset ones. A named platform looks at its own variable only: xcb
    // fails despite a Wayland display, and wayland fails despite DISPLAY. With no platform named,
    // a Wayland display is enough.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false, "DISPLAY is not set"},
        {"", "", "", false, "DISPLAY is not set"},
        {"xcb", nullptr, "wayland-0", false, "DISPLAY is not set"},
        {"wayland", ":0", nullptr, false, "WAYLAND_DISPLAY is not set"},
        {"offscreen", nullptr, nullptr, true, ""},
        {"minimal", nullptr, nullptr, true, ""},
        {nullptr, nullptr, "wayland-0", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "(unset)") + " " + (c.display ? c.display : "(unset)"));
        // Lives for one pass of the loop, so each case starts from the original environment.
        DisplayEnvironment environment(c.platform, c.display, c.wayland);
        std::string reason;
        EXPECT_EQ(DisplayCheck::Available(reason), c.available);
        EXPECT_NE(reason.find(c.variable), std::string::npos) << reason;
        if (!c.available) {
            EXPECT_NE(reason.find("QT_QPA_PLATFORM"), std::string::npos) << reason;
        }
    }
}

TEST(DisplayCheck, AnXDisplayThatDoesNotAnswerIsNoDisplay)
{
    DisplayEnvironment environment(nullptr, ":4711", nullptr);
    std::string reason;
    EXPECT_FALSE(DisplayCheck::Available(reason));
    // rfind from position 0 can match only at the start, so this checks how the reason begins.
    EXPECT_EQ(reason.rfind("cannot connect to the X display DISPLAY=:4711", 0), 0u) << reason;
    EXPECT_NE(reason.find("QT_QPA_PLATFORM"), std::string::npos);
}

}  // namespace

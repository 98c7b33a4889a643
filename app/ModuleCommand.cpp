// SPDX-License-Identifier: BSD-3-Clause
#include "app/ModuleCommand.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <utility>

#include "app/ExitStatus.h"

namespace {

// The folder of the running tool, with a trailing '/'; empty if unknown.
std::string toolFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return std::string();
    }
    const std::string exe(path, static_cast<size_t>(length));
    return exe.substr(0, exe.rfind('/') + 1);
}

}  // namespace

ModuleCommand::ModuleCommand(const char* name, const char* summary, std::string fileName, std::string entry)
    : m_name(name), m_summary(summary), m_fileName(std::move(fileName)), m_entry(std::move(entry))
{
}

int ModuleCommand::Run(int count, char** arguments, int first)
{
    const std::string path = modulePath();
    // The module stays loaded until the process ends: Qt registers exit
    // handlers that must find its code.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error(std::string("cannot load its module: ") + dlerror());
        return exit_status::kUsage;
    }
    using Entry = int (*)(int, char**, int);
    const auto run = reinterpret_cast<Entry>(dlsym(module, m_entry.c_str()));
    if (!run) {
        error(path + " has no " + m_entry);
        return exit_status::kUsage;
    }
    return run(count, arguments, first);
}

std::string ModuleCommand::modulePath() const
{
    const std::string folder = toolFolder();
    const std::string beside = folder + m_fileName;
    if (access(beside.c_str(), R_OK) == 0) {
        return beside;
    }
    return folder + KELVANE_MODULE_DIR_FROM_BIN "/" + m_fileName;
}

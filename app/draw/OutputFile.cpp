// SPDX-License-Identifier: BSD-3-Clause
#include "app/draw/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? EIO : errno;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// What failed, from errno, and false.
bool failed(std::string& reason)
{
    reason = std::strerror(errno);
    return false;
}

// Writes everything to fd and closes it; the errno of the first failure, or 0.
int writeAndClose(int fd, const char* bytes, size_t size)
{
    int error = writeAll(fd, bytes, size) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// The mode a new file gets, as open(2) with 0666 would give it. Read once:
// the process's mask can only be read by setting it.
mode_t newFileMode()
{
    static const mode_t s_mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return s_mode;
}

bool writeDirectly(const std::string& path, const char* bytes, size_t size, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return failed(reason);
    }
    errno = writeAndClose(fd, bytes, size);
    return errno == 0 || failed(reason);
}

// The file a path stands for: a link's target, so that replacing it keeps
// the link; the path itself otherwise (also for a link that names nothing).
std::string replacedFile(const std::string& path)
{
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Writes a temporary file beside target and renames it over target.
bool replace(const std::string& path, const char* bytes, size_t size, std::string& reason)
{
    const std::string target = replacedFile(path);
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = directory + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return failed(reason);
    }
    struct stat existing;
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error != 0) {
        ::close(fd);
    } else {
        error = writeAndClose(fd, bytes, size);
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error == 0) {
        return true;
    }
    ::unlink(temporary.c_str());
    errno = error;
    return failed(reason);
}

// Writes the file just created at path through fd; a failure removes it
// again.
bool writeCreated(int fd, const std::string& path, const char* bytes, size_t size, std::string& reason)
{
    const int error = writeAndClose(fd, bytes, size);
    if (error == 0) {
        return true;
    }
    ::unlink(path.c_str());
    errno = error;
    return failed(reason);
}

bool writeStandardOutput(const char* bytes, size_t size, std::string& reason)
{
    if (std::fwrite(bytes, 1, size, stdout) != size || std::fflush(stdout) != 0) {
        return failed(reason);
    }
    return true;
}

}  // namespace

bool OutputFile::Write(const std::string& path, const char* bytes, size_t size, std::string& reason)
{
    if (path == "-") {
        return writeStandardOutput(bytes, size, reason);
    }
    // Most pictures are new: created in place, they cost the directory one
    // name, where replacing costs a temporary name and a rename. Anything
    // already there, even a link that names nothing, is left to the rest.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        return writeCreated(fd, path, bytes, size, reason);
    }
    if (errno != EEXIST) {
        return failed(reason);
    }
    struct stat named;
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        if (S_ISDIR(named.st_mode)) {
            errno = EISDIR;
            return failed(reason);
        }
        return writeDirectly(path, bytes, size, reason);
    }
    return replace(path, bytes, size, reason);
}

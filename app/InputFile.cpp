// SPDX-License-Identifier: BSD-3-Clause
#include "app/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/GzipStream.h"
#include "app/StopRequest.h"

namespace {

// Presents a regular file, a pipe or standard input as one stream of bytes, decompressed where
// needed. Open reads the first two bytes through readRaw and parks them in m_peeked, from which
// the next reads are served before the descriptor is touched again. With gzip data, Read asks the
// GzipStream, whose input comes back through Raw into the same readRaw, so the decompressor still
// sees the two header bytes. Failures at either level end up in m_reason.
constexpr unsigned char kGzipMagic[] = {0x1f, 0x8b};

}  // namespace

// The file's own bytes, for the decompressor.
class InputFile::Raw : public ByteSource {
public:
    explicit Raw(InputFile& file) : m_file(file) {}
    long Read(char* buffer, size_t size) override { return m_file.readRaw(buffer, size); }
    const std::string& Reason() const override { return m_file.m_reason; }

private:
    InputFile& m_file;
};

InputFile::InputFile() : m_raw(std::make_unique<Raw>(*this)) {}

InputFile::~InputFile()
{
    m_gzip.reset();
    if (m_owned) {
        close(m_descriptor);
    }
}

bool InputFile::Open(const std::string& path)
{
    const bool standardInput = path == "-";
    m_label = standardInput ? "stdin" : path;
    m_descriptor = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_reason = std::strerror(errno);
        return false;
    }
    // Set before the checks below, so that the destructor closes the descriptor even when Open
    // returns false.
    m_owned = !standardInput;
    struct stat status;
    if (fstat(m_descriptor, &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            m_reason = std::strerror(EISDIR);
            return false;
        }
        m_regular = S_ISREG(status.st_mode);
        m_size = m_regular ? static_cast<long long>(status.st_size) : -1;
    }
    if (!startReading()) {
        return false;
    }
    // Peeking has already moved the descriptor's own position, so range readers must name their
    // offsets rather than read on from it.
    m_splittable = m_regular && !standardInput && !m_gzip;
    return true;
}

// Reads the first two bytes to tell gzip data from plain text.
bool InputFile::startReading()
{
    char magic[sizeof kGzipMagic];
    size_t got = 0;
    // A pipe may hand over one byte at a time. An input of 0 or 1 bytes ends the loop early and
    // counts as plain text.
    while (got < sizeof magic) {
        const long count = readRaw(magic + got, sizeof magic - got);
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            break;
        }
        got += static_cast<size_t>(count);
    }
    // Filled only after the loop: readRaw serves m_peeked first, so filling it earlier would feed
    // the same bytes back in.
    m_peeked.assign(magic, got);
    if (got == sizeof magic && std::memcmp(magic, kGzipMagic, sizeof magic) == 0) {
        m_gzip = std::make_unique<GzipStream>(*m_raw);
    }
    return true;
}

long InputFile::Read(char* buffer, size_t size)
{
    if (!m_gzip) {
        return readRaw(buffer, size);
    }
    const long got = m_gzip->Read(buffer, size);
    if (got < 0) {
        m_reason = m_gzip->Reason();
    }
    return got;
}

long InputFile::readRaw(char* buffer, size_t size)
{
    // Peeked bytes are returned alone, so a large buffer may get just 2 bytes. They were counted
    // in m_consumed when first read.
    if (!m_peeked.empty()) {
        const size_t count = m_peeked.size() < size ? m_peeked.size() : size;
        std::memcpy(buffer, m_peeked.data(), count);
        m_peeked.erase(0, count);
        return static_cast<long>(count);
    }
    for (;;) {
        // A stop gives the same 0 as the end of the data.
        if (!m_regular && !waitUntilReadable()) {
            return 0;
        }
        const ssize_t got = ::read(m_descriptor, buffer, size);
        if (got >= 0) {
            m_consumed.fetch_add(got, std::memory_order_relaxed);
            return static_cast<long>(got);
        }
        // Both errors go round the loop again, so a pipe returns to the wait, where a stop is
        // noticed.
        if (errno != EINTR && errno != EAGAIN) {
            m_reason = std::strerror(errno);
            return -1;
        }
    }
}

// A pipe or terminal may block for as long as its writer likes; a stop
// must still end the wait. False when a stop came first.
bool InputFile::waitUntilReadable()
{
    pollfd waits[2] = {{m_descriptor, POLLIN, 0}, {StopRequest::WakeDescriptor(), POLLIN, 0}};
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    while (!StopRequest::Requested()) {
        // Any event counts, including a hang-up, which the following read then reports. When only
        // the wake descriptor fires or a signal interrupts poll, the loop condition is tested
        // again.
        if (poll(waits, count, -1) > 0 && waits[0].revents != 0) {
            return true;
        }
    }
    return false;
}

bool InputFile::ReadAll(std::string& out, size_t maxBytes)
{
    char buffer[1 << 16];
    long got;
    size_t total = 0;
    while ((got = Read(buffer, sizeof buffer)) > 0) {
        total += static_cast<size_t>(got);
        // Checked before appending, so out never gains more than maxBytes; exactly maxBytes is
        // accepted.
        if (total > maxBytes) {
            m_reason = "larger than " + std::to_string(maxBytes >> 20) + " MiB";
            return false;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    return got == 0;
}

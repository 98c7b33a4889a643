// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "molecule/ByteSource.h"

class GzipStream;

// A file named on the command line, or standard input for "-". Gzip data,
// known by its first two bytes, is decompressed as it is read. Failures are
// results with a readable reason, never exceptions.
class InputFile : public ByteSource {
public:
    InputFile();
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens path for reading; false, with Reason() set, when it cannot be
    // opened or is a directory.
    bool Open(const std::string& path);
    // The next bytes, decompressed for gzip data. A read from a pipe or a
    // terminal returns what has arrived, and returns 0 early when a stop is
    // requested.
    long Read(char* buffer, size_t size) override;
    // Appends the rest of the file to out; false on a read error or when
    // the file holds more than maxBytes.
    bool ReadAll(std::string& out, size_t maxBytes);

    // True for a regular file, not standard input and not compressed, whose
    // bytes can be read at any offset of Descriptor() by many threads.
    bool IsSplittable() const { return m_splittable; }
    int Descriptor() const { return m_descriptor; }
    // The file's size in bytes, or -1 when it is not a regular file.
    long long Size() const { return m_size; }
    // The file's bytes read so far (compressed bytes for gzip data); any
    // thread may ask.
    long long Consumed() const { return m_consumed.load(std::memory_order_relaxed); }

    // The name messages use: the path, or "stdin".
    const std::string& Label() const { return m_label; }
    const std::string& Reason() const override { return m_reason; }

private:
    class Raw;

    bool startReading();
    long readRaw(char* buffer, size_t size);
    bool waitUntilReadable();

    int m_descriptor = -1;
    bool m_owned = false;
    bool m_regular = false;
    bool m_splittable = false;
    long long m_size = -1;
    std::atomic<long long> m_consumed{0};
    // Bytes read to tell gzip data from plain text, not yet handed out.
    std::string m_peeked;
    std::unique_ptr<Raw> m_raw;
    std::unique_ptr<GzipStream> m_gzip;
    std::string m_label;
    std::string m_reason;
};

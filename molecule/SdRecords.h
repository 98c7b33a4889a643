// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <memory>

#include "molecule/SdRecordReader.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// The records of an SD file (or the single record of a molfile) for a range
// for, read one at a time so memory stays flat whatever the input's size:
//
//     for (const SdRecord& record : SdRecords(text)) {
//         molecule.ParseLines(record.text);
//     }
//
// Records split as SdRecordReader splits them: each ends at a line reading
// "$$$$" (trailing blanks and a CR allowed), and text after the last such
// line is a record only when it holds more than white space. Empty input
// has no record. A record longer than SdRecordReader::kMaxRecordBytes keeps
// only its beginning and is marked oversized.
class KELVANE_API SdRecords {
public:
    // One pass over the records; the record it points to is overwritten by
    // the next increment, so copy what must outlive that.
    class iterator {
    public:
        // An input iterator over SdRecord values.
        using iterator_category = std::input_iterator_tag;
        using value_type = SdRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const SdRecord*;
        using reference = const SdRecord&;

        // The end iterator, and the record it points to.
        iterator() = default;
        reference operator*() const { return m_owner->m_record; }
        pointer operator->() const { return &m_owner->m_record; }
        // Reads the next record; at the last one the iterator becomes end().
        iterator& operator++();
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_owner == b.m_owner; }
        friend bool operator!=(const iterator& a, const iterator& b) { return a.m_owner != b.m_owner; }

    private:
        friend class SdRecords;
        explicit iterator(SdRecords* owner) : m_owner(owner) {}
        // Null at the end.
        SdRecords* m_owner = nullptr;
    };

    // Over a copy of text (move a large one in).
    explicit SdRecords(CString text);
    // Over bytes, length long, which the caller owns and keeps unchanged
    // while the records are read; null bytes read as empty input.
    SdRecords(const char* bytes, size_t length);
    // Over what in still holds, read as the records are; in outlives this
    // object.
    explicit SdRecords(std::istream& in);
    ~SdRecords();
    SdRecords(const SdRecords&) = delete;
    SdRecords& operator=(const SdRecords&) = delete;

    // Reads the first record. Over text or bytes each call starts again at
    // the beginning; over a stream it goes on from where the last pass
    // stopped. Invalidates every iterator of an earlier pass.
    iterator begin();
    iterator end() { return iterator(); }

    // True when reading the stream failed; the records before the failure
    // were given. Always false over text and bytes.
    bool Failed() const;

private:
    // Reads the next record into m_record; false at the end.
    bool next();

    CString m_text;
    // The bytes read: m_text's, the caller's, or null with m_stream set.
    const char* m_bytes = nullptr;
    size_t m_length = 0;
    std::istream* m_stream = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::unique_ptr<ByteSource> m_source;
    std::unique_ptr<SdRecordReader> m_reader;
    SdRecord m_record;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::SdRecords;
#endif

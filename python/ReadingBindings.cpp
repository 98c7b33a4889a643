// SPDX-License-Identifier: BSD-3-Clause
#include <optional>

#include <pybind11/stl.h>

#include "python/Bindings.h"
#include "python/PythonText.h"
#include "python/RecordPool.h"

namespace py = pybind11;

namespace kelvane {

namespace {

// Highest accepted jobs value; from 2 up, each job is a thread of its own in the pool.
constexpr int kMaxJobs = 1024;

// The bytes of a binary file object, read with readinto straight into the
// reader's buffer. Reading takes the interpreter's lock for the call only,
// so the library's work around it runs without. An exception the file
// raises is kept, to be raised again when reading stops.
class PythonFileSource : public ByteSource {
public:
    // Looking up readinto here makes an object without that method fail at construction, not at
    // the first read.
    explicit PythonFileSource(const py::object& file) : m_readinto(file.attr("readinto")) {}
    ~PythonFileSource() override
    {
        // Dropping Python references needs the interpreter's lock. Both members are emptied here
        // because their own destructors run after this body, when the lock taken here has been
        // given back.
        py::gil_scoped_acquire gil;
        m_readinto = py::object();
        m_error.reset();
    }

    long Read(char* buffer, size_t size) override
    {
        // SdStream::Next has released the lock by the time the pool reads. Taking it is also fine
        // on a thread that already holds it.
        py::gil_scoped_acquire gil;
        try {
            // The view points at the reader's own memory and copies nothing, so the file must not
            // keep it for use after the call.
            const py::object got = m_readinto(py::memoryview::from_memory(buffer, static_cast<py::ssize_t>(size)));
            // A raw stream in non-blocking mode answers None when it has no data yet. That is
            // reported as a failure, since a count of 0 would pass for the end of the file.
            if (got.is_none()) {
                m_reason = "the file gave no bytes: a non-blocking stream cannot be read";
                return -1;
            }
            const long count = got.cast<long>();
            // The count comes from arbitrary Python code, so it is checked against the buffer
            // before the reader relies on it. For a buffer of 4096 bytes, 0 to 4096 are accepted,
            // while -1 and 4097 stop the reading.
            if (count >= 0 && static_cast<size_t>(count) <= size) {
                return count;
            }
            m_reason = "readinto gave " + std::to_string(count) + " for a buffer of " + std::to_string(size) + " bytes";
        } catch (py::error_already_set& error) {
            // The text is taken first, because the next line moves the exception away.
            m_reason = error.what();
            m_error.emplace(std::move(error));
        } catch (const py::cast_error&) {
            // Reached when readinto returned something that does not convert to an integer.
            m_reason = "readinto gave no byte count";
        }
        return -1;
    }
    const std::string& Reason() const override { return m_reason; }

    // Raises the exception that stopped reading, or OSError with the reason.
    [[noreturn]] void RaiseError()
    {
        // The kept exception goes first, so the caller sees the type the file raised; the failures
        // found in Read itself have only a reason text.
        if (m_error) {
            throw std::move(*m_error);
        }
        PyErr_SetString(PyExc_OSError, m_reason.c_str());
        throw py::error_already_set();
    }

private:
    py::object m_readinto;
    std::optional<py::error_already_set> m_error;
    std::string m_reason;
};

// A record the library refused: where it stands and why.
struct DamagedRecord {
    long record = 0;
    std::string name;
    std::vector<std::string> errors;
};

// The records of one file object, read on a pool: an iterator of molecules
// and damaged records in input order.
class SdStream {
public:
    // No jobs value, or 1, becomes 0 workers, so records are read on the calling thread; 4 becomes
    // 4 workers. The range of jobs is checked by the binding before this runs.
    SdStream(const py::object& file, std::optional<int> jobs, const SdRange& range)
        : m_file(file), m_source(file), m_pool(m_source, range, jobs.value_or(1) > 1 ? *jobs : 0)
    {
    }

    py::object Next()
    {
        ReadResult result;
        bool read = false;
        {
            // Other Python threads can run while records are parsed or waited for.
            // PythonFileSource::Read takes the lock back for each call to the file, and everything
            // after this block runs with the lock held again.
            py::gil_scoped_release release;
            read = m_pool.Next(result);
        }
        if (!read) {
            // A false result stands for both the end and a failed read. Records read before the
            // failure have been handed out by then, so the exception comes after them, at its
            // place in the input.
            if (m_pool.Failed()) {
                m_source.RaiseError();
            }
            throw py::stop_iteration();
        }
        if (result.molecule) {
            // Ownership of the molecule passes to the Python object.
            return py::cast(std::move(result.molecule));
        }
        return py::cast(DamagedRecord{result.record, std::move(result.name), std::move(result.errors)});
    }

private:
    py::object m_file;
    // Declared before the pool, which holds a reference to it: members are destroyed in reverse
    // order, so the pool's threads are joined before the source goes.
    PythonFileSource m_source;
    RecordPool m_pool;
};

SdRange rangeOf(bool skipFirst, bool atLineStart, std::optional<unsigned long long> length)
{
    SdRange range;
    range.skipFirst = skipFirst;
    range.atLineStart = atLineStart;
    // Without a length the range gets the largest 64-bit value, which is in effect no limit.
    range.length = length.value_or(UINT64_MAX);
    return range;
}

}  // namespace

void BindReading(py::module_& module)
{
    // Instances are false in a condition while they still carry their errors, so a loop over a
    // stream can pick out the refused records with a plain truth test.
    py::class_<DamagedRecord>(module, "DamagedRecord",
                              "An SD record the library refused: its number, its name and the messages why.")
        .def_readonly("record", &DamagedRecord::record)
        .def_property_readonly("name", [](const DamagedRecord& self) { return ReadableOf(self.name); })
        .def_property_readonly("errors",
                               [](const DamagedRecord& self) {
                                   // A new list is built on each access, so changing it in Python
                                   // leaves the record as it was.
                                   py::list errors;
                                   for (const std::string& error : self.errors) {
                                       errors.append(ReadableOf(error));
                                   }
                                   return errors;
                               })
        .def("__bool__", [](const DamagedRecord&) { return false; })
        .def("__repr__", [](const DamagedRecord& self) {
            // Shows the first message only, as in "<kelvane.DamagedRecord 7: message>"; without
            // messages the part after the colon is empty.
            return "<kelvane.DamagedRecord " + std::to_string(self.record) + ": " +
                   ReadableOf(self.errors.empty() ? std::string() : self.errors.front()).cast<std::string>() + ">";
        });

    py::class_<SdStream>(module, "_SdStream")
        .def(py::init([](const py::object& file, std::optional<int> jobs, bool skipFirst, bool atLineStart,
                         std::optional<unsigned long long> length) {
                 // Checked before the stream exists, so no thread has been started when 0 or 1025
                 // raises ValueError.
                 if (jobs && (*jobs < 1 || *jobs > kMaxJobs)) {
                     throw py::value_error("jobs must be None or a number from 1 to " + std::to_string(kMaxJobs));
                 }
                 return std::make_unique<SdStream>(file, jobs, rangeOf(skipFirst, atLineStart, length));
             }),
             py::arg("file"), py::arg("jobs") = py::none(), py::arg("skip_first") = false,
             py::arg("at_line_start") = true, py::arg("length") = py::none())
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &SdStream::Next);
}

}  // namespace kelvane

// SPDX-License-Identifier: BSD-3-Clause
#include "python/PythonText.h"

namespace py = pybind11;

namespace kelvane {

namespace {

// The errors argument names the Python error handler that deals with bytes that are not valid
// UTF-8.
py::str decoded(const std::string& bytes, const char* errors)
{
    PyObject* text = PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), errors);
    // Null means that Python has an exception set, which error_already_set picks up and carries
    // on.
    if (!text) {
        throw py::error_already_set();
    }
    // The decoder returned a new reference, so it is taken over without another increment, which
    // would leak the string.
    return py::reinterpret_steal<py::str>(text);
}

}  // namespace

CString TextFrom(const py::handle& text)
{
    if (PyBytes_Check(text.ptr())) {
        char* data = nullptr;
        Py_ssize_t length = 0;
        PyBytes_AsStringAndSize(text.ptr(), &data, &length);
        // The length is passed explicitly, so a zero byte inside the data does not end the copy.
        return CString(std::string(data, static_cast<size_t>(length)));
    }
    if (PyUnicode_Check(text.ptr())) {
        // Turns escaped surrogates back into single bytes, for example U+DCE9 into 0xE9. A
        // surrogate outside U+DC80 to U+DCFF cannot be encoded and raises.
        PyObject* encoded = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
        if (!encoded) {
            throw py::error_already_set();
        }
        const py::bytes bytes = py::reinterpret_steal<py::bytes>(encoded);
        return CString(static_cast<std::string>(bytes));
    }
    throw py::type_error("molfile text must be str or bytes, not " +
                         static_cast<std::string>(py::str(py::type::of(text).attr("__name__"))));
}

py::str StrOf(const std::string& bytes)
{
    return decoded(bytes, "surrogateescape");
}

py::str ReadableOf(const std::string& bytes)
{
    return decoded(bytes, "replace");
}

}  // namespace kelvane

// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>

namespace kelvane {

// A handle to an immutable drawing object (a pen, brush or font
// description). Copies share the object, so a context that selected it keeps
// it alive after the caller's handle is released: releasing a selected object
// can never leave a context pointing at freed memory.
class CGdiObject {
public:
    // True from a successful Create... until DeleteObject.
    bool IsCreated() const { return m_object != nullptr; }
    // An identity for the object, shared by all copies; null when not created.
    const void* GetSafeHandle() const { return m_object.get(); }
    // Releases this handle; other copies keep the object.
    void DeleteObject() { m_object.reset(); }

    // Equal when both are the same object, or neither is created.
    friend bool operator==(const CGdiObject& a, const CGdiObject& b) { return a.m_object == b.m_object; }
    friend bool operator!=(const CGdiObject& a, const CGdiObject& b) { return !(a == b); }

protected:
    // Only the drawing objects derived from it are made and copied.
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = default;
    CGdiObject& operator=(const CGdiObject&) = default;
    ~CGdiObject() = default;

    // Holds a copy of description instead of the object held before.
    template <class Description>
    void attach(const Description& description)
    {
        m_object = std::make_shared<const Description>(description);
    }
    // Takes ownership of an object made elsewhere (a loaded bitmap).
    template <class Description>
    void adopt(const Description* owned)
    {
        m_object = std::shared_ptr<const Description>(owned);
    }
    // The description the object was made from; null when not created.
    template <class Description>
    const Description* description() const
    {
        return static_cast<const Description*>(m_object.get());
    }

private:
    std::shared_ptr<const void> m_object;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CGdiObject;
#endif

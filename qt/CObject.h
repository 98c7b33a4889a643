// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"

namespace kelvane {

class CObject;

// What the run-time class system knows of a class: its name, its base and,
// for a dynamically creatable class, how to make one with its default
// constructor.
struct KELVANE_API CRuntimeClass {
    // The class's name, its base's run-time class (null for CObject) and its
    // creation function (null when not dynamically creatable).
    const char* m_lpszClassName = nullptr;
    const CRuntimeClass* m_pBaseClass = nullptr;
    CObject* (*m_pfnCreateObject)() = nullptr;

    // A new object of the class, owned by the caller; null when the class is
    // not dynamically creatable.
    CObject* CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }
    // True for this class or one derived from base.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

// The root of the classes that know their run-time class.
class KELVANE_API CObject {
public:
    virtual ~CObject() = default;
    // The run-time class of the object's most derived class that has one.
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    // True when the object's class is type or derived from it.
    bool IsKindOf(const CRuntimeClass* type) const { return GetRuntimeClass()->IsDerivedFrom(type); }

    // CObject's own run-time class, the root of every chain.
    static const CRuntimeClass classCObject;

protected:
    // Only derived classes are made and copied.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// The creation function of a dynamically creatable class T.
template <class T>
CObject* createRuntimeObject()
{
    return new T;
}

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CRuntimeClass;
using kelvane::CObject;
using kelvane::createRuntimeObject;
#endif

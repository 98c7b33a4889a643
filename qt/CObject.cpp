// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CObject.h"

namespace kelvane {

// Answers run-time type questions by following base links from a class up to CObject, whose null
// base ends the walk; a class counts as derived from itself.
const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* type = this; type != nullptr; type = type->m_pBaseClass) {
        // Classes are matched by address, not by name, so each needs a single CRuntimeClass
        // object.
        if (type == base) {
            return true;
        }
    }
    return false;
}

}  // namespace kelvane

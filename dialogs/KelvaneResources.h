// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/ResourceModule.h"

namespace kelvane {

// The library's own resources: dialog templates 107, 13133 and 13134 and
// bitmaps 13132 and 13133. Built on first use, alive until the process ends.
// It is the module DllMain takes and the handle AfxFindResourceHandle gives
// for them.
KELVANE_API HINSTANCE KelvaneResources();

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::KelvaneResources;
#endif

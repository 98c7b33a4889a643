#pragma once

#include "platform/qt/ResourceModule.h"

namespace kelvane {

// The library's own resources: dialog templates 107, 13133 and 13134 and
// bitmaps 13132 and 13133. Built on first use, alive until the process ends.
HINSTANCE KelvaneResources();

}  // namespace kelvane

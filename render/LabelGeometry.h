// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The size of atom labels in molfile units, from which the bounds, the
// mapping and the label drawing take their room. Internal to the render
// subsystem.
namespace kelvane {

// Font height of a label, and of the smaller font of hydrogen counts,
// charges and numbers (two thirds of it).
constexpr double kLabelHeight = 0.64;
constexpr double kSmallHeight = 0.4266666666666667;

// Room around the atoms: two label heights on each side across, one label
// and one small height in all along the vertical.
constexpr double kHorizontalMargin = 4 * kLabelHeight;
constexpr double kVerticalMargin = 1.0666666666666667;

}  // namespace kelvane

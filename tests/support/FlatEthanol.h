// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Ethanol drawn flat, as the dialog and report tests use it: C1 (index 0)
// left, C2 (1) up in the middle, O3 (2) right.
inline constexpr char kFlatEthanol[] =
    "ethanol\n  test\n\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "   -1.2990   -0.2500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990   -0.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n"
    "  2  3  1  0\n"
    "M  END\n";

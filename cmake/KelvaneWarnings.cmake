# SPDX-License-Identifier: BSD-3-Clause
# Warnings for Kelvane's own targets; third-party code is left alone.
function(kelvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

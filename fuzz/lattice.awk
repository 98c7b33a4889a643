# SPDX-License-Identifier: BSD-3-Clause
# Writes a molfile of a rows x cols grid of carbons, each bonded to its
# right and lower neighbour: a graph dense in rings, where the ring search
# meets its budgets. rows * cols and the bond count must stay below 1000.
#   awk -v rows=20 -v cols=25 -f fuzz/lattice.awk
BEGIN {
    n = rows * cols
    b = rows * (cols - 1) + (rows - 1) * cols
    printf "lattice %dx%d\r\n  generated\r\n\r\n%3d%3d  0  0  0  0  0  0  0  0999 V2000\r\n", rows, cols, n, b
    for (r = 0; r < rows; r++)
        for (c = 0; c < cols; c++)
            printf "%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\r\n", c * 1.5, r * 1.5, 0
    for (r = 0; r < rows; r++)
        for (c = 0; c < cols; c++) {
            a = r * cols + c + 1
            if (c + 1 < cols) printf "%3d%3d%3d  0\r\n", a, a + 1, 1
            if (r + 1 < rows) printf "%3d%3d%3d  0\r\n", a, a + cols, 1
        }
    printf "M  END\r\n"
}

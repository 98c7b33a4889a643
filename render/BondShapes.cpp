// SPDX-License-Identifier: BSD-3-Clause
#include "render/BondShapes.h"

#include <algorithm>
#include <cmath>

#include "render/DrawingArithmetic.h"

namespace kelvane {

namespace {

// Computes the points of bond drawings: offset lines, wedges, hash rungs and waves. Each shape
// takes a frame from its two end points, then places points by a fraction along the bond and a
// distance across it, rounding only at the end. When both ends coincide the normal stays zero, so
// all points fall on that one spot.
constexpr double kPi = 3.14159265358979323846;

struct Frame {
    double x = 0.0;
    double y = 0.0;
    double dx = 0.0;  // along the bond, whole length
    double dy = 0.0;
    double nx = 0.0;  // unit normal, right-hand side
    double ny = 0.0;
    double length = 0.0;
};

Frame frameOf(CPoint a, CPoint b)
{
    Frame f;
    f.x = a.x;
    f.y = a.y;
    // Converted to double before subtracting, so distant coordinates cannot overflow the integer
    // type.
    f.dx = static_cast<double>(b.x) - a.x;
    f.dy = static_cast<double>(b.y) - a.y;
    f.length = std::hypot(f.dx, f.dy);
    if (f.length > 0.0) {
        // A bond from (0, 0) to (10, 0) has the normal (0, -1), so a positive offset lowers y
        // there.
        f.nx = f.dy / f.length;
        f.ny = -f.dx / f.length;
    }
    return f;
}

// The point at fraction t along the bond and offset across it.
CPoint at(const Frame& f, double t, double across)
{
    return CPoint(roundToLong(f.x + t * f.dx + across * f.nx), roundToLong(f.y + t * f.dy + across * f.ny));
}

}  // namespace

CPoint pointBetween(CPoint a, CPoint b, double t)
{
    return at(frameOf(a, b), t, 0.0);
}

Segment offsetSegment(CPoint a, CPoint b, double offset)
{
    const Frame f = frameOf(a, b);
    return {at(f, 0.0, offset), at(f, 1.0, offset)};
}

void wedgeTriangle(CPoint from, CPoint to, double halfWidth, CPoint (&triangle)[3])
{
    const Frame f = frameOf(from, to);
    triangle[0] = from;
    triangle[1] = at(f, 1.0, halfWidth);
    triangle[2] = at(f, 1.0, -halfWidth);
}

void wedgeHalves(CPoint from, CPoint to, double halfWidth, CPoint (&narrow)[3], CPoint (&wide)[4])
{
    const Frame f = frameOf(from, to);
    narrow[0] = from;
    // Halfway along, the wedge has half its final width: with halfWidth 8 the edge lies 4 from the
    // axis.
    narrow[1] = at(f, 0.5, halfWidth / 2);
    narrow[2] = at(f, 0.5, -halfWidth / 2);
    // The wide part reuses the narrow part's rounded points, so the halves meet exactly. Its
    // corners run round the outline, which keeps the sides from crossing.
    wide[0] = narrow[1];
    wide[1] = at(f, 1.0, halfWidth);
    wide[2] = at(f, 1.0, -halfWidth);
    wide[3] = narrow[2];
}

std::vector<Segment> hashRungs(CPoint from, CPoint to, double halfWidth, double step)
{
    const Frame f = frameOf(from, to);
    // Length 100 with step 10 gives 10 rungs; length 20 would give 2 and is raised to 3. A step of
    // zero or less also gives 3.
    const int rungs = std::clamp(step > 0.0 ? static_cast<int>(f.length / step) : 0, 3, 64);
    std::vector<Segment> result;
    result.reserve(static_cast<size_t>(rungs));
    // Counting from 1 leaves out the narrow tip and puts the last rung at the far end with full
    // width.
    for (int k = 1; k <= rungs; ++k) {
        const double t = static_cast<double>(k) / rungs;
        // Near the tip a rung still reaches 1 unit to each side, so it does not shrink to a dot.
        const double half = std::max(halfWidth * t, 1.0);
        result.push_back({at(f, t, half), at(f, t, -half)});
    }
    return result;
}

std::vector<CPoint> wavyLine(CPoint from, CPoint to, double amplitude, double wavelength)
{
    const Frame f = frameOf(from, to);
    // A whole number of half waves makes the sine zero at both ends, so the line starts and
    // finishes on the bond's end points. Length 30 with wavelength 10 gives 6 half waves, drawn
    // with 37 points.
    const int halfWaves = std::clamp(wavelength > 0.0 ? static_cast<int>(2.0 * f.length / wavelength) : 0, 2, 64);
    constexpr int kPointsPerHalfWave = 6;
    const int points = halfWaves * kPointsPerHalfWave;
    std::vector<CPoint> line;
    line.reserve(static_cast<size_t>(points + 1));
    for (int k = 0; k <= points; ++k) {
        const double t = static_cast<double>(k) / points;
        line.push_back(at(f, t, amplitude * std::sin(kPi * halfWaves * t)));
    }
    return line;
}

}  // namespace kelvane

// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "platform/CPoint.h"

// The outlines of stereo and query bonds between two drawn points, in
// logical units, shared by both drawing styles. Internal to the render
// subsystem.
namespace kelvane {

struct Segment {
    CPoint from;
    CPoint to;
};

// The molfile's stereo marks of a bond line.
constexpr int kStereoWedge = 1;
constexpr int kStereoCisTransEither = 3;
constexpr int kStereoEither = 4;
constexpr int kStereoHash = 6;
// The molfile's query bond types.
constexpr int kSingleOrDouble = 5;
constexpr int kSingleOrAromatic = 6;
constexpr int kDoubleOrAromatic = 7;
constexpr int kAnyBond = 8;

// The point a fraction t of the way from a to b.
CPoint pointBetween(CPoint a, CPoint b, double t);
// a and b moved by offset times the unit normal on the right-hand side of
// a -> b (the side of a classic double bond's first line).
Segment offsetSegment(CPoint a, CPoint b, double offset);

// A wedge from its narrow end at from to a base of halfWidth on each side at
// to, as a triangle; split at the middle, the narrow triangle and the wide
// quadrilateral, so each half can take its atom's colour.
void wedgeTriangle(CPoint from, CPoint to, double halfWidth, CPoint (&triangle)[3]);
void wedgeHalves(CPoint from, CPoint to, double halfWidth, CPoint (&narrow)[3], CPoint (&wide)[4]);
// The rungs of a hashed wedge: lines across the bond every step or so,
// growing from nothing at from to halfWidth at to; at least three.
std::vector<Segment> hashRungs(CPoint from, CPoint to, double halfWidth, double step);
// A wavy line from from to to: half-waves of about wavelength / 2 with the
// given amplitude, as a polyline.
std::vector<CPoint> wavyLine(CPoint from, CPoint to, double amplitude, double wavelength);

}  // namespace kelvane

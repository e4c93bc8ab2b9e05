/*
 * Finds room for labels on the map, in pixels with y growing downwards. LabelPlacer holds the
 * boxes and strokes already taken; the caller registers obstacles first, then asks for places, and
 * a granted label becomes an obstacle for the next. The result therefore depends on the order of
 * calls, and earlier labels take precedence. The free functions supply the geometry: overlap,
 * clipping, distances and the candidate box on each side of an anchor.
 */
#include "map/Labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

// The comparisons are strict, so boxes that only share an edge do not overlap; a label exactly at
// the required clearance is thus still free.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SegmentMeetsBox(Pixel a, Pixel b, double halfWidth, const Box& box) {
    // The segment clipped to the grown box (Liang–Barsky): it meets the box when some part
    // of it remains. Grown square rather than rounded at the corners: a pixel or two more
    // kept clear there does no harm.
    const Box grown = box.Grown(halfWidth);
    // t0 to t1 is the part of the segment still inside, as fractions of its length. From (0, 0) to
    // (10, 0) against a grown box spanning x from 3 to 7, the left edge raises t0 to 0.3 and the
    // right edge lowers t1 to 0.7, so a part remains. A segment of no length has four zero p and
    // becomes a test of one point.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - grown.left, grown.right - a.x, a.y - grown.top, grown.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0)
                return false; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

Box BoxBeside(const Box& anchor, Side side, double width, double height, double gap) {
    const double midX = (anchor.left + anchor.right) / 2;
    const double midY = (anchor.top + anchor.bottom) / 2;
    const double right = anchor.right + gap;
    const double left = anchor.left - gap - width;
    const double above = anchor.top - gap - height;
    const double below = anchor.bottom + gap;
    // The corners: the label's corner at the anchor's, diagonally off it.
    const double cornerGap = gap * std::numbers::sqrt2 / 2;
    double x = 0.0;
    double y = 0.0;
    switch (side) {
    case Side::Right:
        x = right, y = midY - height / 2;
        break;
    case Side::Left:
        x = left, y = midY - height / 2;
        break;
    case Side::Above:
        x = midX - width / 2, y = above;
        break;
    case Side::Below:
        x = midX - width / 2, y = below;
        break;
    // Each axis takes gap/√2, so the facing corners lie the full gap apart: a gap of 10 moves the
    // label about 7.07 px both ways.
    case Side::AboveRight:
        x = anchor.right + cornerGap, y = anchor.top - cornerGap - height;
        break;
    case Side::AboveLeft:
        x = anchor.left - cornerGap - width, y = anchor.top - cornerGap - height;
        break;
    case Side::BelowRight:
        x = anchor.right + cornerGap, y = anchor.bottom + cornerGap;
        break;
    case Side::BelowLeft:
        x = anchor.left - cornerGap - width, y = anchor.bottom + cornerGap;
        break;
    case Side::Centre:
        x = midX - width / 2, y = midY - height / 2;
        break;
    }
    return {x, y, x + width, y + height};
}

LabelPlacer::LabelPlacer(double width, double height, double margin, double gap)
    : inside_{margin, margin, width - margin, height - margin}, gap_(gap) {}

void LabelPlacer::Take(const Box& box) {
    boxes_.push_back(box);
}

void LabelPlacer::TakeSegment(Pixel a, Pixel b, double halfWidth) {
    const Box bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                     std::max(a.y, b.y)};
    // The grown bounds serve as a cheap first test before the exact one. The final false marks an
    // obstacle such as an arrow or a leader; TakeNear turns it to true for pieces of a line.
    strokes_.push_back({a, b, halfWidth, bounds.Grown(halfWidth), false});
}

// Replaces runs of short segments by chords of at least `step` pixels and keeps only those that
// pass through a circle, so Free has few strokes to test. Vertices skipped inside a chord are not
// looked at, so a larger step follows the line less closely.
void LabelPlacer::TakeNear(std::span<const Pixel> line, std::span<const Circle> near,
                           double halfWidth, double step) {
    // Whether the stroke from a to b passes through one of the circles.
    auto passes = [&](const Pixel& a, const Pixel& b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        for (const Circle& circle : near) {
            const double px = circle.centre.x - a.x;
            const double py = circle.centre.y - a.y;
            // The fraction along the stroke of the point nearest to the centre, clamped to its
            // ends; a stroke of no length uses its start.
            const double t =
                length2 > 0.0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
            const double ex = px - t * dx;
            const double ey = py - t * dy;
            if (ex * ex + ey * ey <= circle.radius * circle.radius)
                return true;
        }
        return false;
    };
    std::size_t from = 0; // the start of the stroke being gathered
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Pixel& a = line[from];
        const Pixel& b = line[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // The last vertex closes a stroke however short, or the line's tail would be lost. With
        // vertices 2 px apart on a straight line and a step of 5, a stroke ends at every third
        // one, 6 px on.
        if (i + 1 < line.size() && dx * dx + dy * dy < step * step)
            continue;
        if (passes(a, b)) {
            TakeSegment(a, b, halfWidth);
            strokes_.back().line = true;
        }
        // Moves on even when the stroke was dropped, so that the next one starts where this one
        // ended.
        from = i;
    }
}

// The frame is tested with the box itself, while obstacles must also stay gap_ + spacing away from
// it. With underLines the strokes from TakeNear are passed over, but arrows and leaders still
// block.
bool LabelPlacer::Free(const Box& box, bool underLines, double spacing) const {
    if (box.left < inside_.left || box.top < inside_.top || box.right > inside_.right ||
        box.bottom > inside_.bottom)
        return false;
    const Box clear = box.Grown(gap_ + spacing);
    for (const Box& taken : boxes_)
        if (Overlap(clear, taken))
            return false;
    for (const Stroke& stroke : strokes_)
        if (!(underLines && stroke.line) && Overlap(clear, stroke.bounds) &&
            SegmentMeetsBox(stroke.a, stroke.b, stroke.halfWidth, clear))
            return false;
    return true;
}

std::optional<Box> LabelPlacer::Place(const Box& anchor, double width, double height,
                                      double distance, std::span<const Side> sides) {
    // The order of `sides` is the order of preference: the first free one wins, and those past
    // kCandidates are not tried. If the anchor is itself a taken box, a distance below gap_ fails
    // on every side.
    for (const Side side : sides.first(std::min(sides.size(), kCandidates))) {
        const Box box = BoxBeside(anchor, side, width, height, distance);
        ++tried_;
        if (Free(box)) {
            boxes_.push_back(box);
            return box;
        }
    }
    return std::nullopt;
}

namespace {

// Where the ray from the middle of `box` towards `to` leaves the box grown by `by`.
Pixel LeavingBox(const Box& box, Pixel to, double by) {
    const Pixel mid{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    const double dx = to.x - mid.x;
    const double dy = to.y - mid.y;
    const double halfW = box.Width() / 2 + by;
    const double halfH = box.Height() / 2 + by;
    double t = 1.0;
    if (dx != 0.0)
        t = std::min(t, halfW / std::fabs(dx));
    if (dy != 0.0)
        t = std::min(t, halfH / std::fabs(dy));
    return {mid.x + t * dx, mid.y + t * dy};
}

double PointToSegment(Pixel p, Pixel a, Pixel b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The least distance between the segments ab and cd: nought where they cross, else that
// of one's end from the other.
double SegmentDistance(Pixel a, Pixel b, Pixel c, Pixel d) {
    // Twice the signed area of the triangle pqr; its sign tells on which side of the line pq the
    // point r lies.
    auto side = [](Pixel p, Pixel q, Pixel r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(a, b, c);
    const double d2 = side(a, b, d);
    const double d3 = side(c, d, a);
    const double d4 = side(c, d, b);
    // Only a proper crossing, with strict changes of side both ways, is caught here. Segments that
    // touch or overlap along one line have a zero among the signs and get their zero distance from
    // the end points below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0.0;
    return std::min({PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b),
                     PointToSegment(d, a, b)});
}

// The point of a box nearest to p.
Pixel NearestOf(const Box& box, Pixel p) {
    return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

} // namespace

// Tests a leader one pixel wide, hence the half width of 0.5 throughout. For strokes, the bounds
// are tried before the exact distance.
bool LabelPlacer::SegmentFree(Pixel a, Pixel b) const {
    for (const Box& taken : boxes_)
        if (SegmentMeetsBox(a, b, 0.5, taken))
            return false;
    // Arrows and other leaders (a leader may cross a line).
    for (const Stroke& stroke : strokes_)
        if (!stroke.line && SegmentMeetsBox(a, b, 0.5, stroke.bounds) &&
            SegmentDistance(a, b, stroke.a, stroke.b) < stroke.halfWidth + 0.5)
            return false;
    return true;
}

// Like Place, but a side counts only if a leader from the anchor to the label is free as well; a
// free box with a blocked leader is passed over for the next side.
std::optional<LabelPlacer::Leader> LabelPlacer::PlaceWithLeader(const Box& anchor, double width,
                                                                double height, double distance,
                                                                std::span<const Side> sides) {
    for (const Side side : sides.first(std::min(sides.size(), kCandidates))) {
        const Box box = BoxBeside(anchor, side, width, height, distance);
        ++tried_;
        if (!Free(box))
            continue;
        const Pixel mid{(anchor.left + anchor.right) / 2, (anchor.top + anchor.bottom) / 2};
        const Pixel to = NearestOf(box, mid);
        const Pixel from = LeavingBox(anchor, to, gap_);
        // The leader's own ends lie on the anchor's and the label's boxes grown by the gap:
        // it is tested between them, shortened by a pixel at each end.
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        // A leader this short would vanish once shortened at both ends. The test also keeps the
        // divisions below from dividing by zero, as when LeavingBox returns `to` itself.
        if (length <= 2.0)
            continue;
        const double ux = (to.x - from.x) / length;
        const double uy = (to.y - from.y) / length;
        const Pixel a{from.x + ux, from.y + uy};
        const Pixel b{to.x - ux * (gap_ + 1), to.y - uy * (gap_ + 1)};
        if (!SegmentFree(a, b))
            continue;
        // Box and leader are recorded only after the tests have passed, so a failed candidate
        // leaves no trace but its count in tried_. The leader is stored at full length and not as
        // a line, so later labels and leaders keep clear of it.
        boxes_.push_back(box);
        TakeSegment(from, to, 0.5);
        return Leader{box, from, to};
    }
    return std::nullopt;
}

// For a label whose position is fixed: it may lie over the lines taken by TakeNear, but not over
// boxes, arrows or leaders. A refusal adds nothing to the boxes.
bool LabelPlacer::PlaceAt(const Box& box, double spacing) {
    ++tried_;
    if (!Free(box, true, spacing))
        return false;
    boxes_.push_back(box);
    return true;
}

} // namespace map

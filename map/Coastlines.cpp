/*
 * Decodes the compact coastline bytes into lines of points in degrees. DecodeCoastlines takes the
 * header, then each line in turn, through a Reader that moves forward over the span and never goes
 * back, so the order of the reads is the format itself. Coordinates are summed as whole units and
 * divided only when stored, so no rounding builds up along a line. Any violation ends in Fail, and
 * the lines decoded so far are dropped.
 */
#include "map/Coastlines.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace map {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("coastline data: " + what);
}

// A cursor over bytes it does not own, which must outlive it. The reads all go through Byte, whose
// check keeps pos_ from passing the end, so Left() cannot wrap below zero.
class Reader {
  public:
    explicit Reader(std::span<const unsigned char> data) : data_(data) {}

    std::size_t Left() const { return data_.size() - pos_; }

    unsigned char Byte() {
        if (pos_ >= data_.size()) {
            Fail("cut short");
        }
        return data_[pos_++];
    }

    std::uint32_t Uint32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        }
        return v;
    }

    // Five groups of 7 bits make 35 bits, hence the 64-bit sum: a value above 32 bits is seen and
    // refused, not cut. The bytes AC 02 give 44 + (2 << 7) = 300.
    std::uint32_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const unsigned char b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7Fu) << shift;
            if ((b & 0x80u) == 0) {
                if (v > UINT32_MAX) {
                    break;
                }
                return static_cast<std::uint32_t>(v);
            }
        }
        Fail("a number too long");
    }

    // Even codes are non-negative and odd ones negative: 4 gives 2, and 3 gives −1 − 1 = −2. In 64
    // bits the largest code, 2³² − 1, gives −2³¹ without overflow.
    std::int64_t Zigzag() {
        const std::uint32_t v = Varint();
        const auto half = static_cast<std::int64_t>(v >> 1);
        return (v & 1u) != 0 ? -half - 1 : half;
    }

  private:
    std::span<const unsigned char> data_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<CoastLine> DecodeCoastlines(std::span<const unsigned char> data) {
    Reader in(data);
    const unsigned char magic[] = {'Z', 'C', 'L', '1'};
    for (const unsigned char m : magic) {
        if (in.Byte() != m) {
            Fail("not a coastline file");
        }
    }
    const std::uint32_t units = in.Uint32();
    // The unit is the divisor of every coordinate below.
    if (units == 0) {
        Fail("no unit");
    }
    const std::uint32_t lineCount = in.Uint32();
    std::uint32_t pointsLeft = in.Uint32();
    // The smallest line takes six bytes (kind, count, two points of one-byte numbers):
    // counts that the bytes cannot hold are refused before anything is reserved.
    if (lineCount > in.Left() / 6) {
        Fail("more lines than bytes");
    }
    const std::int64_t maxLat = std::int64_t{90} * units;
    const std::int64_t maxLon = std::int64_t{180} * units;
    const auto perDegree = static_cast<double>(units);

    std::vector<CoastLine> lines;
    lines.reserve(lineCount);
    for (std::uint32_t i = 0; i < lineCount; ++i) {
        CoastLine line;
        const unsigned char kind = in.Byte();
        // Pond must stay the last enumerator, or valid kinds after it would be refused here.
        if (kind > static_cast<unsigned char>(CoastLine::Kind::Pond)) {
            Fail("a line of unknown kind");
        }
        line.kind = static_cast<CoastLine::Kind>(kind);
        const std::uint32_t count = in.Varint();
        if (count < 2) {
            Fail("a line of fewer than two points");
        }
        // Each point takes two bytes at least.
        if (count > pointsLeft || count > in.Left() / 2) {
            Fail("more points than the data holds");
        }
        // Cannot wrap, as count was just checked against it; what is left over after the last line
        // shows a wrong total.
        pointsLeft -= count;
        line.points.reserve(count);
        // Starting from zero in each line makes its first pair of differences an absolute
        // position.
        std::int64_t lat = 0;
        std::int64_t lon = 0;
        for (std::uint32_t k = 0; k < count; ++k) {
            // No overflow: each sum starts in range (or is refused) and a step is below 2³¹.
            lat += in.Zigzag();
            lon += in.Zigzag();
            if (lat < -maxLat || lat > maxLat || lon < -maxLon || lon > maxLon) {
                Fail("a point out of range");
            }
            line.points.push_back(
                {static_cast<double>(lat) / perDegree, static_cast<double>(lon) / perDegree});
        }
        lines.push_back(std::move(line));
    }
    if (pointsLeft != 0) {
        Fail("fewer points than counted");
    }
    if (in.Left() != 0) {
        Fail("bytes after the last line");
    }
    return lines;
}

} // namespace map

#!/usr/bin/env bash
# Makes resources/coastlines.bin, the map's coastlines, lake shores and national borders,
# from GSHHG's low resolution data as Debian ships it (gmt-gshhg-low), through GMT's own reader
# (gmt coast). GMT and GSHHG are tools for making the file only: neither is needed to build
# or run the program. The file's format is described in resources/coastlines/README.md and
# map/Coastlines.h; rerunning with the same packages gives the same bytes.
#
# Usage: scripts/make-coastlines.sh [output]   (default: resources/coastlines.bin)
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../resources/coastlines.bin}")
cd "$(dirname "$0")/.."

bash scripts/install-missing.sh gmt gmt-gshhg-low python3

# The packages the file comes from (resources/coastlines/README.md names them too).
dpkg-query -W -f='+ ${Package} ${Version}\n' gmt gmt-gshhg-low

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# GMT hands out its binned data bin by bin: -M dumps each bin's piece as one segment, its
# header naming the shoreline's level. -A0/1/4: levels 1 to 4 (land against ocean, lakes,
# islands in lakes, ponds on those islands; Antarctica by its ice front, GMT's default),
# so that the map can fill the land and leave the lakes water. -N1: national borders, from the intermediate resolution (-Di), which draws the
# Czech border some three times finer for 39 kB more. -Rd: the whole globe with longitudes in [-180, 180].
# Plain ASCII with 10 decimals, whatever the user's gmt.conf says. GMT runs in the temporary
# folder, where it leaves its gmt.history.
gmtopts=(--FORMAT_FLOAT_OUT=%.10f --IO_SEGMENT_MARKER='>')
coast_cmd=(gmt coast -Dl -A0/1/4 -W -M -Rd "${gmtopts[@]}")
border_cmd=(gmt coast -Di -N1 -M -Rd "${gmtopts[@]}")
echo "+ ${coast_cmd[*]}"
(cd "$tmp" && "${coast_cmd[@]}" >coast.txt)
echo "+ ${border_cmd[*]}"
(cd "$tmp" && "${border_cmd[@]}" >border.txt)

python3 - "$tmp/coast.txt" "$tmp/border.txt" "$out" <<'EOF'
import struct
import sys

UNITS = 1000  # points per degree: coordinates are whole multiples of 1e-3 degree (111 m)


def read_pieces(path, level=None):
    """The segments of a GMT multisegment dump, as lists of (lat, lon) in UNITS; with a
    level, only the shoreline segments of that level (their header ends "Level N")."""
    pieces, cur = [], None
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            if line.startswith('>'):
                cur = []
                if level is None or line.split()[-1] == str(level):
                    pieces.append(cur)
                continue
            lon, lat = (float(v) for v in line.split()[:2])
            p = (round(lat * UNITS), round(lon * UNITS))
            if not cur or cur[-1] != p:
                cur.append(p)
    return [p for p in pieces if len(p) >= 2]


def join(pieces):
    """Joins the pieces cut at GMT's bin edges back into whole lines, end to start.

    A line that reaches the 180th meridian ends there and goes on as another line from
    -180: longitudes stay within [-180, 180] and no segment crosses that meridian."""
    starts = {}
    for i, p in enumerate(pieces):
        starts.setdefault(p[0], []).append(i)
    ends = {}
    for i, p in enumerate(pieces):
        ends.setdefault(p[-1], []).append(i)
    used = [False] * len(pieces)

    def take(table, key):
        for j in table.get(key, []):
            if not used[j]:
                used[j] = True
                return j
        return None

    lines = []
    for i, p in enumerate(pieces):
        if used[i]:
            continue
        used[i] = True
        line = list(p)
        while line[0] != line[-1]:
            j = take(starts, line[-1])
            if j is None:
                break
            line.extend(pieces[j][1:])
        while line[0] != line[-1]:
            j = take(ends, line[0])
            if j is None:
                break
            line[:0] = pieces[j][:-1]
        lines.append(line)
    return lines


def varint(v):
    out = bytearray()
    while v >= 0x80:
        out.append((v & 0x7F) | 0x80)
        v >>= 7
    out.append(v)
    return bytes(out)


def zigzag(v):
    return varint((v << 1) if v >= 0 else ((-v << 1) - 1))


# Each level joined on its own: a lake's shore may touch the sea's at a rounded point.
# The kinds: 0 coast (level 1), 1 border, 2 lake, 3 island in a lake, 4 pond on one.
coast = join(read_pieces(sys.argv[1], 1))
lake = join(read_pieces(sys.argv[1], 2))
island = join(read_pieces(sys.argv[1], 3))
pond = join(read_pieces(sys.argv[1], 4))
border = join(read_pieces(sys.argv[2]))
lines = ([(0, l) for l in coast] + [(2, l) for l in lake] + [(3, l) for l in island] +
         [(4, l) for l in pond] + [(1, l) for l in border])

body = bytearray()
for kind, line in lines:
    for lat, lon in line:
        assert -90 * UNITS <= lat <= 90 * UNITS and -180 * UNITS <= lon <= 180 * UNITS
    for a, b in zip(line, line[1:]):
        assert abs(b[1] - a[1]) < 180 * UNITS, 'a segment crosses the 180th meridian'
    body.append(kind)
    body += varint(len(line))
    body += zigzag(line[0][0]) + zigzag(line[0][1])
    for a, b in zip(line, line[1:]):
        body += zigzag(b[0] - a[0]) + zigzag(b[1] - a[1])

points = sum(len(l) for _, l in lines)
header = b'ZCL1' + struct.pack('<III', UNITS, len(lines), points)
with open(sys.argv[3], 'wb') as f:
    f.write(header + body)

for name, ls in (('coast', coast), ('lake', lake), ('island in a lake', island),
                 ('pond', pond), ('border', border)):
    closed = sum(1 for l in ls if l[0] == l[-1])
    print(f'{name}: {len(ls)} lines ({closed} closed), {sum(len(l) for l in ls)} points')
print(f'{sys.argv[3]}: {len(header) + len(body)} bytes')
EOF

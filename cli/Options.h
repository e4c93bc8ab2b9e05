#pragma once
// What a command line asks of zorvan-cli: the task, the body, the notation, the layout of
// the output, the parallelism and the inputs. Plain C++, no I/O.

#include "geodesy/geodesy.h"
#include "tasks/tasks.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One task of the command line: its name, its fields in and out, the tasks layer's
// recipe, and an example for the help.
struct TaskSpec {
    // The kind of task, for the options that belong to some only.
    enum class Kind {
        Geodetic, // on the body of --body or --axes
        Sjtsk,    // S-JTSK on Bessel's ellipsoid, whatever the body: takes none
        Utm,      // on the body of --body or --axes
    };
    std::string_view name;
    std::vector<std::string_view> inputs;  // column names, in reading order
    std::vector<std::string_view> outputs; // column names, in writing order
    tasks::Results (*solve)(tasks::Reader&, const geodesy::ProgressCallback&,
                            const tasks::PlaneOptions&);
    std::string_view summary;
    std::string_view example; // the fields of one line
    Kind kind = Kind::Geodetic;
    bool fixedZone = false; // reads φ λ for UTM: --zone applies
    // The same recipe making also what its map draws (--geojson): the path from the start
    // to the result, the point. The plain `solve` stays for runs without the option: the
    // path costs memory and time.
    tasks::Results (*solveWithGeometry)(tasks::Reader&, const geodesy::ProgressCallback&,
                                        const tasks::PlaneOptions&, tasks::Geometry&) = nullptr;
    // What --geojson writes of a line (cli/GeoJson.h): one type of geometry a file, as GIS
    // reads a GeoJSON file as one layer.
    enum class GeoJson {
        None,     // the option is refused
        Geodesic, // a MultiLineString: the geodesic from the start to the result
        Crossing, // a Point, the crossing; its two geodesics in a second file
        Point,    // a Point: the point the plane coordinates belong to
        Polygon,  // a MultiPolygon: the polygon's region (a polygon spans lines)
    };
    GeoJson geojson = GeoJson::None;
};

const std::vector<TaskSpec>& Tasks();
const TaskSpec* FindTask(std::string_view name);
// The task's variant with --etrs89 (to-sjtsk and from-sjtsk with the heights among the
// fields), which the parsed options name in its place; null for the other tasks.
const TaskSpec* HeightTask(const TaskSpec& task);

// Every column name of every task, in and out: a first line of these is a header row
// (tasks::IsHeader), so that --csv's output reads back.
std::span<const std::string_view> ColumnNames();

// A body of the main window's list by name, without regard to case; also the names
// without diacritics ("Krasovsky") and "sphere" for "Koule". Null when unknown.
const tasks::Body* FindBody(std::string_view name);

struct Options {
    bool help = false;
    bool version = false;
    const TaskSpec* task = nullptr;
    // A body of the list, or the semi-axes typed after --axes, read as the main window
    // reads its boxes.
    const tasks::Body* body = nullptr;
    std::string semiMajorText;
    std::string semiMinorText;
    bool degrees = false;
    int precision = 9;
    char decimalSeparator = 0; // '.' or ','; 0: the locale's
    bool echo = false;
    bool csv = false;
    tasks::PlaneOptions plane; // --etrs89, --sjtsk05, --epsg1622, --epsg5514, --zone
    int jobs = 0;              // 0: the machine's cores
    std::string geojson;       // --geojson's file; empty without the option
    std::vector<std::string> files;
    bool fromArguments = false; // the fields of one problem follow "--"
    std::vector<std::string> values;
};

// The command line's meaning, or a usage error with its Czech message.
struct Parsed {
    Options options;
    std::string error; // empty when the command line is sound
};
Parsed ParseArguments(const std::vector<std::string>& arguments);

// The help text, in Czech.
std::string HelpText();

} // namespace cli

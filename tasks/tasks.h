#pragma once
// The program's tasks, from the inputs a window's boxes or a line of a file hold to the
// results it shows: which inputs in which order, which computation, and which results in
// which form. The windows and the command-line program both call these, so each recipe
// lives in one place. Plain C++: no Qt, no I/O.

#include "geodesy/geodesy.h"
#include "geodesy/plane.h"
#include "tasks/Geometry.h"

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace tasks {

// The length factors of the ellipsoid record: metres, and kilometres for the area.
using geodesy::kKilometres;
using geodesy::kMetres;

// Where a task reads its inputs: the ellipsoid first, then the fields in reading order.
// Each read throws the program's error for an input it cannot read, so the first
// unreadable input fails first.
class Reader {
  public:
    virtual ~Reader() = default;
    virtual geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) = 0;
    virtual double Angle() = 0; // decimal degrees
    // An angle that is a latitude: as Angle, then geodesy::RequireLatitude.
    virtual double Latitude() = 0;
    virtual double Number() = 0; // a length or coordinate
    // A UTM zone with its hemisphere ("33N"), read by geodesy::ReadUtmZone. A reader of
    // angles alone (a table of vertices) has no such field: its read throws.
    virtual geodesy::UtmZone Zone();
};

// One result as computed, from which its text is made.
struct Value {
    enum class Kind {
        Angle,   // degrees, shown as d°mm'ss'' with `decimals` decimals of seconds
        Azimuth, // an Angle within [0°, 360°), see AzimuthText
        Number,  // the general number text
        Fixed,   // fixed text with `decimals` decimals (the height)
        Zone,    // a UTM zone: its number, negative in the southern hemisphere ("33N", "34S")
        Count,   // a whole number of things (the polygon's vertices): the general number text
    };
    Kind kind = Kind::Number;
    double value = 0.0;
    int decimals = 0;
};

// A task's results in writing order. A computation that fails after the first results
// were made leaves them here and its error in `failure`: a window shows those results
// and then the error, as it always did.
struct Results {
    static constexpr int kMostValues = 6;
    std::array<Value, kMostValues> values{};
    int count = 0;
    std::exception_ptr failure;

    void Angle(double degrees, int decimals) { Add({Value::Kind::Angle, degrees, decimals}); }
    void Azimuth(double degrees, int decimals) { Add({Value::Kind::Azimuth, degrees, decimals}); }
    void Number(double value) { Add({Value::Kind::Number, value, 0}); }
    void Fixed(double value, int decimals) { Add({Value::Kind::Fixed, value, decimals}); }
    void Count(double value) { Add({Value::Kind::Count, value, 0}); }
    void Zone(const geodesy::UtmZone& zone) {
        Add({Value::Kind::Zone, static_cast<double>(zone.north ? zone.number : -zone.number), 0});
    }

  private:
    void Add(const Value& value) { values[static_cast<std::size_t>(count++)] = value; }
};

// The window's text of a result: angles::DegreesToDms, platform::GeneralText, or
// platform::FixedText with 16 digits of precision.
std::string Text(const Value& value);

// An area as a surveyor writes it beside a drawing: m² to two decimals below a km², else km²
// to six (the windows' boxes show up to 15 significant digits).
std::string AreaLabel(double squareMetres);

// An azimuth's text by `write`: the azimuth is within [0°, 360°), but one just below 360°
// may round to the text of 360°, which is written as the text of 0° instead.
std::string AzimuthText(double degrees, const std::function<std::string(double)>& write);

// --- The tasks ---------------------------------------------------------------------------
// Each throws the program's errors (platform/Errors.h, geodesy::NoResultError) for an
// input it cannot read or a problem without an answer; platform::Aborted when `progress`
// returns false. The forms with a Geometry also make what the task's map draws (after the
// results; a task that throws leaves it as it was).

// φ1 λ1 α1 s → φ2 λ2 α2 (6 decimals of seconds, λ2 wrapped into [−180°, 180°]).
Results Direct(Reader& reader, const geodesy::ProgressCallback& progress = {});
Results Direct(Reader& reader, const geodesy::ProgressCallback& progress, Geometry& geometry);
// φ1 λ1 φ2 λ2 → α1 α2 (6 decimals of seconds, azimuths in [0°, 360°) as surveyors read
// them, not the solver's (−180°, 180°]) s.
Results Inverse(Reader& reader);
Results Inverse(Reader& reader, Geometry& geometry);
// φ λ α φT, φ λ α λT, φ λ α → φ λ α (4 decimals of seconds, λ wrapped) s.
Results Parallel(Reader& reader);
Results Meridian(Reader& reader);
Results Vertex(Reader& reader);
Results Parallel(Reader& reader, Geometry& geometry);
Results Meridian(Reader& reader, Geometry& geometry);
Results Vertex(Reader& reader, Geometry& geometry);
// φ1 λ1 α1 φ2 λ2 α2 (two geodesics, each a point and its azimuth) → φ λ of their crossing
// nearest the first point, s1 s2 (signed distances from each point, negative behind it),
// α1 α2 there (azimuths in [0°, 360°)); angles with 6 decimals of seconds.
Results Crossing(Reader& reader);
Results Crossing(Reader& reader, Geometry& geometry);
// φA φB λA λB → the area in km².
Results Area(Reader& reader);
Results Area(Reader& reader, Geometry& geometry);
// φ λ H → X Y Z M N R.
Results ToCartesian(Reader& reader);
Results ToCartesian(Reader& reader, Geometry& geometry);
// X Y Z → φ λ (6 decimals of seconds) H (6 decimals) M N R.
Results FromCartesian(Reader& reader);
Results FromCartesian(Reader& reader, Geometry& geometry);

// The plane coordinates' choices: the window's system and zone lists, zorvan-cli's
// --etrs89, --epsg1622, --sjtsk05, --epsg5514 and --zone.
struct PlaneOptions {
    // S-JTSK from ETRS89 φ, λ, h by ČÚZK's path (geodesy/cuzk.h), with the Baltic normal
    // height H beside Y, X; not Bessel's φ, λ.
    bool etrs89 = false;
    bool sjtsk05 = false;  // with etrs89: Y, X in S-JTSK/05 (EPSG:5515), not S-JTSK
    bool epsg1622 = false; // S-JTSK from ETRS89 φ, λ by EPSG:1622 (about 1 m), no heights
    bool gisAxes = false;  // EPSG:5514's E = −Y, N = −X instead of Y, X
    int zone = 0;          // UTM's zone from φ, λ: 0 the point's standard zone, or 1 to 60
};

// Plane coordinates and heights in metres with 3 decimals, γ (geodesy/plane.h's
// convention) with 4 decimals of seconds, m with 10 decimals, φ λ with 6 decimals of
// seconds.
// φ λ → Y X γ m (S-JTSK on Bessel whatever the body, or from ETRS89 by EPSG:1622);
// with etrs89 φ λ h → Y X H γ m.
Results ToSjtsk(Reader& reader, const PlaneOptions& options);
Results ToSjtsk(Reader& reader, const PlaneOptions& options, Geometry& geometry);
// Y X → φ λ γ m; with etrs89 Y X H → φ λ h γ m.
Results FromSjtsk(Reader& reader, const PlaneOptions& options);
Results FromSjtsk(Reader& reader, const PlaneOptions& options, Geometry& geometry);
// φ λ on the reader's body → zone E N γ m.
Results ToUtm(Reader& reader, const PlaneOptions& options);
Results ToUtm(Reader& reader, const PlaneOptions& options, Geometry& geometry);
// zone E N → φ λ γ m on the reader's body.
Results FromUtm(Reader& reader, const PlaneOptions& options);
Results FromUtm(Reader& reader, const PlaneOptions& options, Geometry& geometry);

// --- The bodies of the main window's list ---------------------------------------------

struct Body {
    std::string_view name; // as the list shows it
    double a;              // semi-axes, metres
    double b;
};
inline constexpr std::array<Body, 6> kBodies{{
    {"Bessel", 6377397.15508, 6356078.9629},
    {"Krasovský", 6378245.0, 6356863.01877},
    {"Hayford", 6378388.0, 6356911.94613},
    {"GRS80", 6378137.0, 6356752.31414},
    {"WGS84", 6378137.0, 6356752.31425},
    {"Koule", 6378000.0, 6378000.0},
}};

// The body of that name as the list shows it; the sphere, the list's last body, for any
// other name.
const Body& BodyNamed(std::string_view name);

// A semi-axis as the main window writes it into its box.
std::string AxisText(double metres);

// --- Messages --------------------------------------------------------------------------

// The error box's rule: a message gets a full stop when the code point of its last
// character is above that of "." (so "…5" and "…ř" get one, "…." and "…!" do not).
constexpr bool TakesFullStop(char32_t lastCharacter) {
    return lastCharacter > U'.';
}

// An error's message (UTF-8) as the error box shows it, by TakesFullStop.
std::string ShownMessage(std::string_view message);

} // namespace tasks

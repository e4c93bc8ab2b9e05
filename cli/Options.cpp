/*
 * Turns the command line into Options, around a table of tasks that also supplies solvers, column
 * names and most of the help. ParseArguments scans the arguments once from left to right, looks
 * the task up by name, and only then checks which options go together, since options may precede
 * the task. With --etrs89 it swaps the task for its variant with heights from a second table. The
 * chosen task and body are pointers into tables, not copies.
 */
#include "cli/Options.h"

#include <algorithm>
#include <charconv>

namespace cli {

namespace {

// The functions up to SolvePlaneWithGeometry give the tasks the two signatures the table stores.
// Direct has wrappers of its own because it is the one task here that takes the progress callback;
// the templates drop it.
tasks::Results SolveDirect(tasks::Reader& reader, const geodesy::ProgressCallback& progress,
                           const tasks::PlaneOptions&) {
    return tasks::Direct(reader, progress);
}

// The task is a template argument, so each instance is a plain function whose address fits the
// table. The parameter's type also picks the right overload: Solve<tasks::Inverse> takes the one
// with a reader alone, SolveWithGeometry<tasks::Inverse> the one that fills a geometry.
template <tasks::Results (*Task)(tasks::Reader&)>
tasks::Results Solve(tasks::Reader& reader, const geodesy::ProgressCallback&,
                     const tasks::PlaneOptions&) {
    return Task(reader);
}

// For tasks that depend on the plane options, such as the zone or the choice of ETRS89; these pass
// through unchanged.
template <tasks::Results (*Task)(tasks::Reader&, const tasks::PlaneOptions&)>
tasks::Results SolvePlane(tasks::Reader& reader, const geodesy::ProgressCallback&,
                          const tasks::PlaneOptions& options) {
    return Task(reader, options);
}

// The geometry wrappers repeat the ones above with one more output. SolveFields calls them in
// place of the plain solver, not after it, so the two columns of a table row must name the same
// task.
tasks::Results SolveDirectWithGeometry(tasks::Reader& reader,
                                       const geodesy::ProgressCallback& progress,
                                       const tasks::PlaneOptions&, tasks::Geometry& geometry) {
    return tasks::Direct(reader, progress, geometry);
}

template <tasks::Results (*Task)(tasks::Reader&, tasks::Geometry&)>
tasks::Results SolveWithGeometry(tasks::Reader& reader, const geodesy::ProgressCallback&,
                                 const tasks::PlaneOptions&, tasks::Geometry& geometry) {
    return Task(reader, geometry);
}

template <tasks::Results (*Task)(tasks::Reader&, const tasks::PlaneOptions&, tasks::Geometry&)>
tasks::Results SolvePlaneWithGeometry(tasks::Reader& reader, const geodesy::ProgressCallback&,
                                      const tasks::PlaneOptions& options,
                                      tasks::Geometry& geometry) {
    return Task(reader, options, geometry);
}

using GeoJson = TaskSpec::GeoJson;

// Lower case for ASCII and the one accented capital of the list's names.
std::string Folded(std::string_view text) {
    // Works on UTF-8 bytes: Ý is the pair C3 9D, ý the pair C3 BD, hence the extra step of i.
    // "KRASOVSKÝ" becomes "krasovský"; other accented capitals are copied as they are and so match
    // only themselves.
    std::string folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            folded += static_cast<char>(c - 'A' + 'a');
        } else if (text.substr(i, 2) == "\xC3\x9D") { // Ý
            folded += "\xC3\xBD";                     // ý
            ++i;
        } else {
            folded += c;
        }
    }
    return folded;
}

// Shared by both branches, so the message is the same whichever option comes first.
constexpr char kBodyAndAxes[] =
    "Volby --body a --axes nelze spojit: zadejte těleso jen jednou z nich.";

// True only when the whole text is one integer that fits: "12" passes, while "12x", "+12", blank
// text and an overflow are refused. A minus is read, so callers check the range themselves.
bool ReadInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// Built at the first call and constant from then on, so pointers to its rows, as FindTask returns
// them, hold until the program ends. The order of rows is the order in the help and in the
// messages. Inputs must stand in the order the solver reads them, because the reader names a field
// by its position; outputs must match the order of the results, because the header is made from
// them.
const std::vector<TaskSpec>& Tasks() {
    static const std::vector<TaskSpec> tasks{
        {"direct",
         {"phi1", "lambda1", "alpha1", "s"},
         {"phi2", "lambda2", "alpha2"},
         SolveDirect,
         "přímá úloha: koncový bod a azimut geodetiky délky s",
         "50 14 45 100000",
         TaskSpec::Kind::Geodetic,
         false,
         SolveDirectWithGeometry,
         GeoJson::Geodesic},
        {"inverse",
         {"phi1", "lambda1", "phi2", "lambda2"},
         {"alpha1", "alpha2", "s"},
         Solve<tasks::Inverse>,
         "obrácená úloha: azimuty (0° až 360° od severu k východu) a délka\n"
         "            nejkratší geodetiky mezi dvěma body",
         "50 14 49 17",
         TaskSpec::Kind::Geodetic,
         false,
         SolveWithGeometry<tasks::Inverse>,
         GeoJson::Geodesic},
        {"parallel",
         {"phi", "lambda", "alpha", "phiT"},
         {"phi2", "lambda2", "alpha2", "s"},
         Solve<tasks::Parallel>,
         "průsečík geodetiky s rovnoběžkou phiT",
         "50 14 45 51",
         TaskSpec::Kind::Geodetic,
         false,
         SolveWithGeometry<tasks::Parallel>,
         GeoJson::Geodesic},
        {"meridian",
         {"phi", "lambda", "alpha", "lambdaT"},
         {"phi2", "lambda2", "alpha2", "s"},
         Solve<tasks::Meridian>,
         "průsečík geodetiky s poledníkem lambdaT",
         "50 14 45 15",
         TaskSpec::Kind::Geodetic,
         false,
         SolveWithGeometry<tasks::Meridian>,
         GeoJson::Geodesic},
        {"vertex",
         {"phi", "lambda", "alpha"},
         {"phi2", "lambda2", "alpha2", "s"},
         Solve<tasks::Vertex>,
         "nejsevernější bod geodetiky",
         "50 14 45",
         TaskSpec::Kind::Geodetic,
         false,
         SolveWithGeometry<tasks::Vertex>,
         GeoJson::Geodesic},
        {"crossing",
         {"phi1", "lambda1", "alpha1", "phi2", "lambda2", "alpha2"},
         {"phi", "lambda", "s1", "s2", "alpha1P", "alpha2P"},
         Solve<tasks::Crossing>,
         "průsečík dvou geodetik, každé dané bodem a azimutem, nejbližší\n"
         "            prvnímu bodu: phi lambda, vzdálenosti s1 s2 od obou bodů (záporné\n"
         "            za bodem) a azimuty alpha1P alpha2P obou geodetik v průsečíku",
         "50 14 45 50 15 300",
         TaskSpec::Kind::Geodetic,
         false,
         SolveWithGeometry<tasks::Crossing>,
         GeoJson::Crossing},
        {"area",
         {"phiA", "phiB", "lambdaA", "lambdaB"},
         {"P_km2"},
         Solve<tasks::Area>,
         "plocha lichoběžníku mezi dvěma rovnoběžkami a dvěma poledníky v km²",
         "49 50 14 15"},
        {"to-xyz",
         {"phi", "lambda", "H"},
         {"X", "Y", "Z", "M", "N", "R"},
         Solve<tasks::ToCartesian>,
         "zeměpisné souřadnice a výška na pravoúhlé X Y Z a poloměry křivosti",
         "50 14 300"},
        {"from-xyz",
         {"X", "Y", "Z"},
         {"phi", "lambda", "H", "M", "N", "R"},
         Solve<tasks::FromCartesian>,
         "pravoúhlé X Y Z na zeměpisné souřadnice, výšku a poloměry křivosti",
         "3970000 990000 4870000"},
        {"to-sjtsk",
         {"phi", "lambda"},
         {"Y", "X", "gamma", "m"},
         SolvePlane<tasks::ToSjtsk>,
         "S-JTSK (Křovák): zeměpisné souřadnice na Besselově elipsoidu\n"
         "            (s --epsg1622 ETRS89) na Y X v metrech, meridiánovou konvergenci\n"
         "            gamma a měřítko m",
         "50.1232442 16.5059179",
         TaskSpec::Kind::Sjtsk,
         false,
         SolvePlaneWithGeometry<tasks::ToSjtsk>,
         GeoJson::Point},
        {"from-sjtsk",
         {"Y", "X"},
         {"phi", "lambda", "gamma", "m"},
         SolvePlane<tasks::FromSjtsk>,
         "S-JTSK (Křovák): Y X v metrech na zeměpisné souřadnice na Besselově\n"
         "            elipsoidu (s --epsg1622 ETRS89), konvergenci gamma a měřítko m",
         "568990.995 1050538.631",
         TaskSpec::Kind::Sjtsk,
         false,
         SolvePlaneWithGeometry<tasks::FromSjtsk>,
         GeoJson::Point},
        {"to-utm",
         {"phi", "lambda"},
         {"zona", "E", "N", "gamma", "m"},
         SolvePlane<tasks::ToUtm>,
         "UTM: zeměpisné souřadnice na zónu s polokoulí (33N), E N v metrech,\n"
         "            konvergenci gamma a měřítko m; zóna podle délky, nebo --zone",
         "50 14",
         TaskSpec::Kind::Utm,
         true,
         SolvePlaneWithGeometry<tasks::ToUtm>,
         GeoJson::Point},
        {"from-utm",
         {"zona", "E", "N"},
         {"phi", "lambda", "gamma", "m"},
         SolvePlane<tasks::FromUtm>,
         "UTM: zóna s polokoulí (33N), E N v metrech na zeměpisné souřadnice,\n"
         "            konvergenci gamma a měřítko m",
         "33N 428334 5539110",
         TaskSpec::Kind::Utm,
         false,
         SolvePlaneWithGeometry<tasks::FromUtm>,
         GeoJson::Point},
        // A polygon spans lines (cli/Polygons.h): no solver of one line.
        {"polygon",
         {"phi", "lambda"},
         {"n", "obvod_m", "P_m2"},
         nullptr,
         "plocha geodetického mnohoúhelníku: vrchol na řádek, mnohoúhelníky\n"
         "            odděluje prázdný řádek; výsledky: počet vrcholů, obvod v m a plocha\n"
         "            v m² (menší z obou částí tělesa, kladná v obou směrech oběhu;\n"
         "            kříží-li se hrany, součet ploch částí se znaménkem). Za „--“ vrcholy\n"
         "            za sebou",
         "50 14 50 15 51 15",
         TaskSpec::Kind::Geodetic,
         false,
         nullptr,
         GeoJson::Polygon},
    };
    return tasks;
}

// to-sjtsk and from-sjtsk with --etrs89: ČÚZK's path, the heights among the fields.
const std::vector<TaskSpec>& HeightTasks() {
    // The names repeat those in Tasks(), which is how HeightTask pairs them. FindTask does not
    // search this table, so a variant is reached only through --etrs89. The solvers are the same
    // as in the plain rows; what differs is the columns: to-sjtsk reads h as a third field and
    // writes H between X and gamma.
    static const std::vector<TaskSpec> tasks{
        {"to-sjtsk",
         {"phi", "lambda", "h"},
         {"Y", "X", "H", "gamma", "m"},
         SolvePlane<tasks::ToSjtsk>,
         "s --etrs89: ETRS89 a elipsoidická výška h na Y X a normální výšku H\n"
         "            (Bpv) podle ČÚZK, přesnost 2,5 cm (s --sjtsk05 S-JTSK/05)",
         "50.0875 14.4213 235",
         TaskSpec::Kind::Sjtsk,
         false,
         SolvePlaneWithGeometry<tasks::ToSjtsk>,
         GeoJson::Point},
        {"from-sjtsk",
         {"Y", "X", "H"},
         {"phi", "lambda", "h", "gamma", "m"},
         SolvePlane<tasks::FromSjtsk>,
         "s --etrs89: Y X a normální výška H (Bpv) na ETRS89 a elipsoidickou\n"
         "            výšku h podle ČÚZK (s --sjtsk05 Y X v S-JTSK/05)",
         "742806 1043010 190",
         TaskSpec::Kind::Sjtsk,
         false,
         SolvePlaneWithGeometry<tasks::FromSjtsk>,
         GeoJson::Point},
    };
    return tasks;
}

// Null for a task that has no variant with heights, which HelpText uses as its test for printing
// one.
const TaskSpec* HeightTask(const TaskSpec& task) {
    for (const TaskSpec& variant : HeightTasks())
        if (variant.name == task.name)
            return &variant;
    return nullptr;
}

std::span<const std::string_view> ColumnNames() {
    // Gathered once from both tables. Names that several tasks share, such as phi, appear
    // repeatedly, so the list suits a search for a name but not a count. The span stays valid
    // because the vector is static.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        // The list holds pointers so that the tables are not copied.
        for (const std::vector<TaskSpec>* list : {&Tasks(), &HeightTasks()})
            for (const TaskSpec& task : *list) {
                all.insert(all.end(), task.inputs.begin(), task.inputs.end());
                all.insert(all.end(), task.outputs.begin(), task.outputs.end());
            }
        return all;
    }();
    return names;
}

// Matches the exact spelling, capitals included, unlike FindBody; "Direct" is not found.
const TaskSpec* FindTask(std::string_view name) {
    for (const TaskSpec& task : Tasks())
        if (task.name == name)
            return &task;
    return nullptr;
}

namespace {

// The tasks' names in the table's order, for a message.
std::string TaskNames() {
    std::string names;
    // The separator goes before each name but the first, giving "direct, inverse, parallel" and so
    // on.
    for (const TaskSpec& task : Tasks())
        names += (names.empty() ? "" : ", ") + std::string(task.name);
    return names;
}

// The tasks that --geojson draws, for a message: "a, b a c".
std::string GeoJsonTaskNames() {
    // Names are collected before they are joined, since the word before the last one can be chosen
    // only when their number is known.
    std::vector<std::string_view> names;
    for (const TaskSpec& task : Tasks())
        if (task.geojson != TaskSpec::GeoJson::None)
            names.push_back(task.name);
    std::string text;
    // The test for the first name precedes the test for the last, so a single name would get no "
    // a " before it.
    for (std::size_t k = 0; k < names.size(); ++k)
        text += std::string(k == 0                  ? ""
                            : k + 1 == names.size() ? " a "
                                                    : ", ") +
                std::string(names[k]);
    return text;
}

} // namespace

const tasks::Body* FindBody(std::string_view name) {
    // Both sides of the comparison are folded, and the two other spellings are replaced after
    // folding: "Sphere" becomes "sphere", then "koule", which equals the folded "Koule". `wanted`
    // may view `folded`, which therefore has to stay alive through the loop.
    const std::string folded = Folded(name);
    std::string_view wanted = folded;
    if (wanted == "krasovsky")
        wanted = "krasovský";
    else if (wanted == "sphere")
        wanted = "koule";
    for (const tasks::Body& body : tasks::kBodies)
        if (Folded(body.name) == wanted)
            return &body;
    return nullptr;
}

// Stops at the first error and returns it as a message in Parsed::error; the options are then only
// partly filled and not for use. Nothing is opened or solved here. The axes stay unread text,
// since the decimal separator is settled only after the whole scan; PrepareLines parses them.
Parsed ParseArguments(const std::vector<std::string>& arguments) {
    Parsed parsed;
    Options& o = parsed.options;
    // Returns a copy of `parsed` with the message set, so that each check can end in one return
    // statement.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    bool axesGiven = false;
    std::size_t i = 0;
    // Shares `i` with the loop: it steps onto the option's value, and the loop's own step then
    // passes it. The next argument is taken whatever it looks like, so "--body --csv" looks for a
    // body named "--csv". False at the end of the arguments.
    auto value = [&](std::string& out) {
        if (i + 1 >= arguments.size())
            return false;
        out = arguments[++i];
        return true;
    };
    for (; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // What follows is taken word for word and the scan ends, so a negative value such as -45
        // is not mistaken for an option.
        if (arg == "--") {
            o.fromArguments = true;
            o.values.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            arguments.end());
            break;
        }
        // The scan goes on after --help and --version, so a wrong option later in the line is
        // still reported.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--body") {
            std::string name;
            if (!value(name))
                return fail("Volba --body potřebuje jméno tělesa.");
            const tasks::Body* body = FindBody(name);
            if (body == nullptr)
                return fail("Neznámé těleso „" + name +
                            "“. Známá tělesa: Bessel, Krasovský (Krasovsky), Hayford, GRS80, "
                            "WGS84, Koule (sphere).");
            // The same body named twice says nothing new; two bodies contradict.
            if (axesGiven)
                return fail(kBodyAndAxes);
            // Comparing addresses is enough because FindBody returns elements of one table:
            // "sphere" and "Koule" give the same pointer, so naming both is accepted.
            if (o.body != nullptr && o.body != body)
                return fail("Volba --body je zadána dvakrát s různými tělesy: " +
                            std::string(o.body->name) + " a " + std::string(body->name) + ".");
            o.body = body;
        } else if (arg == "--axes") {
            if (i + 2 >= arguments.size())
                return fail("Volba --axes potřebuje dvě poloosy A B v metrech.");
            // References to the arguments themselves, so they keep their meaning when `i` moves
            // past both below.
            const std::string& a = arguments[i + 1];
            const std::string& b = arguments[i + 2];
            i += 2;
            if (o.body != nullptr)
                return fail(kBodyAndAxes);
            // The texts are compared, not the numbers: 6378137 followed by 6378137.0 counts as a
            // different axis.
            if (axesGiven && (a != o.semiMajorText || b != o.semiMinorText))
                return fail("Volba --axes je zadána dvakrát s různými poloosami.");
            o.semiMajorText = a;
            o.semiMinorText = b;
            axesGiven = true;
        } else if (arg == "--degrees") {
            o.degrees = true;
        } else if (arg == "--precision") {
            std::string text;
            // The tests run from left to right, so ReadInt sees the text only if there was one,
            // and the range is tested only on a number that was read.
            if (!value(text) || !ReadInt(text, o.precision) || o.precision < 0 || o.precision > 20)
                return fail("Volba --precision potřebuje celé číslo od 0 do 20.");
        } else if (arg == "--decimal-point" || arg == "--decimal-comma") {
            const char separator = arg == "--decimal-point" ? '.' : ',';
            // Zero stands for no choice yet, so repeating the same option passes and only the
            // other one contradicts it.
            if (o.decimalSeparator != 0 && o.decimalSeparator != separator)
                return fail("Volby --decimal-point a --decimal-comma nelze spojit: "
                            "desetinný oddělovač je jen jeden.");
            o.decimalSeparator = separator;
        } else if (arg == "--etrs89") {
            o.plane.etrs89 = true;
        } else if (arg == "--epsg1622") {
            o.plane.epsg1622 = true;
        } else if (arg == "--sjtsk05") {
            o.plane.sjtsk05 = true;
        } else if (arg == "--epsg5514") {
            o.plane.gisAxes = true;
        } else if (arg == "--zone") {
            std::string text;
            int zone = 0;
            // Zones start at 1, which leaves 0 free to mean that no zone was given, here and in
            // the later check against the task.
            if (!value(text) || !ReadInt(text, zone) || zone < 1 || zone > 60)
                return fail("Volba --zone potřebuje číslo zóny UTM od 1 do 60.");
            if (o.plane.zone != 0 && o.plane.zone != zone)
                return fail("Volba --zone je zadána dvakrát s různými zónami.");
            o.plane.zone = zone;
        } else if (arg == "--echo") {
            o.echo = true;
        } else if (arg == "--csv") {
            o.csv = true;
        } else if (arg == "--geojson") {
            std::string name;
            // An empty name is refused because an empty Options::geojson means that no file was
            // asked for.
            if (!value(name) || name.empty())
                return fail("Volba --geojson potřebuje jméno souboru.");
            // Standard output holds the lines' results already.
            if (name == "-")
                return fail("Volba --geojson píše jen do souboru, ne na standardní výstup (-).");
            if (!o.geojson.empty() && o.geojson != name)
                return fail("Volba --geojson je zadána dvakrát s různými soubory.");
            // Accepts "-j 4", "--jobs 4" and the joined "-j4". The prefix test also catches "-jx",
            // which then gets the message about the number of threads and not the one about an
            // unknown option.
            o.geojson = name;
        } else if (arg == "-j" || arg == "--jobs" || (arg.size() > 2 && arg.rfind("-j", 0) == 0)) {
            std::string text;
            // The second character tells the joined form from "--jobs": "-j4" leaves "4", while
            // "--jobs" has a dash there and takes the next argument. With no next argument the
            // text is blank, ReadInt refuses it, and the same message serves.
            if (arg.size() > 2 && arg[1] == 'j')
                text = arg.substr(2);
            else if (!value(text))
                text.clear();
            if (!ReadInt(text, o.jobs) || o.jobs < 1 || o.jobs > 1024)
                return fail("Volba -j potřebuje počet vláken od 1 do 1024.");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return fail("Neznámá volba „" + arg + "“.");
        } else if (o.task == nullptr && o.files.empty()) {
            // The first argument that is no option names the task; later ones are files, even if
            // one is spelled like a task.
            o.task = FindTask(arg);
            if (o.task == nullptr)
                return fail("Neznámá úloha „" + arg + "“. Úlohy: " + TaskNames() + ".");
        } else {
            o.files.push_back(arg);
        }
    }
    // Leaves before the checks below, so that --help or --version works without a task or a body.
    if (o.help || o.version)
        return parsed;
    if (o.task == nullptr)
        return fail("Chybí úloha. Napište například: zorvan-cli direct --body WGS84 soubor.txt "
                    "(více v zorvan-cli --help).");
    const std::string name(o.task->name);
    // Fixed before the swap for the variant with heights; the checks on the body further down
    // still use it.
    const bool sjtsk = o.task->kind == TaskSpec::Kind::Sjtsk;
    // Checked in the order listed, so with several misplaced options the message names the first
    // of these, not the first typed.
    for (const auto& [given, option] :
         {std::pair{o.plane.etrs89, "--etrs89"}, std::pair{o.plane.epsg1622, "--epsg1622"},
          std::pair{o.plane.sjtsk05, "--sjtsk05"}, std::pair{o.plane.gisAxes, "--epsg5514"}})
        if (given && !sjtsk)
            return fail(std::string("Volba ") + option +
                        " patří jen k úlohám to-sjtsk a from-sjtsk.");
    // Both options state where ETRS89 coordinates come from, by different transformations, so only
    // one can apply.
    if (o.plane.etrs89 && o.plane.epsg1622)
        return fail("Volby --etrs89 a --epsg1622 nelze spojit: --etrs89 převádí podle ČÚZK "
                    "(2,5 cm, jen v Česku), --epsg1622 převodem EPSG:1622 (asi 1 m).");
    if (o.plane.sjtsk05 && !o.plane.etrs89)
        return fail("Volba --sjtsk05 patří jen k --etrs89: S-JTSK/05 se počítá z ETRS89.");
    // HeightTask gives no null here: the checks above let --etrs89 through only for S-JTSK tasks,
    // and both have a variant. A new task of that kind needs a row in HeightTasks() too, or the
    // lines below would dereference null.
    if (o.plane.etrs89)
        o.task = HeightTask(*o.task);
    // Only to-utm sets fixedZone. from-utm reads its zone as a field, so an option could
    // contradict it.
    if (o.plane.zone != 0 && !o.task->fixedZone)
        return fail("Volba --zone patří jen k úloze to-utm.");
    if (!o.geojson.empty() && o.task->geojson == TaskSpec::GeoJson::None)
        return fail("Volba --geojson patří jen k úlohám " + GeoJsonTaskNames() + ".");
    // S-JTSK is Bessel's by definition; a body given would look as if it counted.
    if (sjtsk && (o.body != nullptr || axesGiven))
        return fail("Úloha " + name +
                    " počítá vždy na Besselově elipsoidu S-JTSK (s --etrs89 či --epsg1622 "
                    "zeměpisné souřadnice ETRS89): volby --body a --axes k ní nepatří.");
    // The UTM tasks need a body as well; the S-JTSK tasks are the exception, since they bring
    // their own ellipsoid.
    if (o.body == nullptr && !axesGiven && !sjtsk)
        return fail("Chybí těleso. Napište --body JMÉNO (Bessel, Krasovský, Hayford, GRS80, "
                    "WGS84, Koule) nebo --axes A B (poloosy v metrech).");
    if (o.fromArguments && !o.files.empty())
        return fail("Hodnoty za „--“ nelze spojit se soubory.");
    if (o.fromArguments && o.values.empty())
        return fail("Za „--“ chybí hodnoty úlohy.");
    // A null solver marks the polygon task, the one whose input takes several lines, so there is
    // no single line of fields to repeat before its results.
    if (o.echo && o.task->solve == nullptr)
        return fail("Volbu --echo nelze použít s úlohou " + std::string(o.task->name) +
                    ": její úloha zabírá více řádků, výstup má řádek na mnohoúhelník.");
    return parsed;
}

// The help's lines fit a terminal of 80 columns (ASCII fields: bytes are columns there).
constexpr std::size_t kHelpWidth = 80;

// The part on tasks is generated from both tables, so a new row appears by itself with its fields,
// summary and example. The introduction and the list of options are fixed text.
std::string HelpText() {
    std::string text =
        "Použití:\n"
        "  zorvan-cli ÚLOHA --body JMÉNO|--axes A B [volby] [SOUBOR...]\n"
        "  zorvan-cli ÚLOHA --body JMÉNO|--axes A B [volby] -- HODNOTA...\n"
        "  (úlohy to-sjtsk a from-sjtsk počítají vždy na Besselově elipsoidu, bez --body)\n"
        "\n"
        "Řeší geodetické úlohy na referenčním elipsoidu po řádcích: každý řádek souboru\n"
        "(nebo standardního vstupu, když soubor chybí či je „-“) je jedna úloha, každý\n"
        "řádek výstupu patří k řádku vstupu se stejným číslem.\n"
        "\n"
        "Úlohy (pole řádku -> výsledky):\n";
    // Examples run as printed in a Unix shell, cmd.exe and PowerShell alike: a decimal
    // point where they need a separator, since PowerShell takes "50,0" for an array. Each
    // is one line within 80 columns, so it can be copied as it stands.
    // One that would pass them goes on a line of its own.
    const auto describe = [&text](const TaskSpec& task, std::string_view options) {
        // S-JTSK examples get no body, since ParseArguments would refuse one. For direct the
        // command is "zorvan-cli direct --body WGS84 -- 50 14 45 100000".
        std::string command = "zorvan-cli ";
        command.append(task.name)
            .append(task.kind == TaskSpec::Kind::Sjtsk ? "" : " --body WGS84")
            .append(options)
            .append(task.example.find('.') != std::string_view::npos ? " --decimal-point" : "")
            .append(" -- ")
            .append(task.example);
        // Counted in columns, not taken from the string's size, because ř and í take two bytes
        // each. The to-sjtsk example with --etrs89 is 77 columns long: 90 with the label, so it
        // moves to its own line, where the indent makes it 79.
        constexpr std::size_t kLabelColumns = 13; // "    příklad: "
        text.append(kLabelColumns + command.size() <= kHelpWidth ? "    příklad: "
                                                                 : "    příklad:\n  ")
            .append(command)
            .append("\n");
    };
    // The results go on a line of their own where both would pass 80 columns.
    const auto fields = [&text](const TaskSpec& task) {
        // Appends to the line already begun in `text`, whose length is measured from the last line
        // break. For crossing, 52 columns of name and inputs and 35 of results make 87, so the
        // results move down.
        for (std::string_view field : task.inputs)
            text.append(field).append(" ");
        std::string results = "->";
        for (std::string_view field : task.outputs)
            results.append(" ").append(field);
        if (text.size() - text.rfind('\n') - 1 + results.size() > kHelpWidth) {
            // Drops the space after the last input, so that the line does not end in a blank. The
            // 12 spaces put the results under the column where the fields start.
            text.resize(text.size() - 1);
            text.append("\n").append(12, ' ');
        }
        text.append(results);
    };
    for (const TaskSpec& task : Tasks()) {
        // The fields after the name, a space apart at least (from-sjtsk fills the column).
        text.append("  ").append(task.name).append(
            task.name.size() < 10 ? 10 - task.name.size() : 1, ' ');
        fields(task);
        text.append("\n            ").append(task.summary).append("\n");
        describe(task, "");
        // The variant is printed right after its plain task. Its first input tells the direction:
        // "phi" means geographic coordinates are read, so that example needs --degrees, while
        // from-sjtsk starts with Y and does not.
        if (const TaskSpec* heights = HeightTask(task)) {
            text.append("  ").append(task.name).append(" --etrs89  ");
            fields(*heights);
            text.append("\n            ").append(heights->summary).append("\n");
            // A GNSS receiver's φ λ are decimal degrees: read as d,mmss they are refused.
            describe(*heights,
                     heights->inputs.front() == "phi" ? " --etrs89 --degrees" : " --etrs89");
        }
    }
    // Written by hand: an option, limit or default changed in ParseArguments or LineSetup has to
    // be changed here too, such as the zones 1 to 60 or the 9 decimal places.
    text += "\n"
            "Volby:\n"
            "  --body JMÉNO       těleso hlavního okna: Bessel, Krasovský (Krasovsky),\n"
            "                     Hayford, GRS80, WGS84, Koule (sphere); velikost písmen\n"
            "                     nerozhoduje\n"
            "  --axes A B         libovolné poloosy v metrech\n"
            "  --degrees          úhly ve stupních s desetinnou částí (50,5 je 50°30';\n"
            "                     s --decimal-point 50.5)\n"
            "  --precision N      desetinná místa stupňů s --degrees (výchozí 9, asi 0,1 mm)\n"
            "  --decimal-point    desetinná tečka na vstupu i výstupu\n"
            "  --decimal-comma    desetinná čárka na vstupu i výstupu; bez obou voleb platí\n"
            "                     oddělovač prostředí jako v oknech: v Linuxu podle LC_ALL,\n"
            "                     LC_NUMERIC či LANG (cs_CZ.UTF-8: čárka, i když není\n"
            "                     nainstalované), ve Windows podle místního nastavení\n"
            "  --etrs89           S-JTSK z ETRS89 podle ČÚZK (\"ETRF2000 <-> S-JTSK, varianta\n"
            "                     2\"): EPSG:5226, modifikovaný Křovák, opravná tabulka\n"
            "                     v1710 a kvazigeoid CR-2005 pro normální výšky Bpv;\n"
            "                     přesnost mxy 2,5 cm (na 18 listech map až 5,7 cm), jen\n"
            "                     v Česku; pole s výškami (výše)\n"
            "  --sjtsk05          s --etrs89 Y X v S-JTSK/05 (EPSG:5515, s 5 000 000 m)\n"
            "  --epsg1622         to-sjtsk čte a from-sjtsk píše ETRS89 (GRS80; WGS84\n"
            "                     stejně) bez výšek převodem EPSG:1622, přesným asi na 1 m,\n"
            "                     i mimo Česko\n"
            "  --epsg5514         S-JTSK v osách GIS (EPSG:5514): E = -Y, N = -X\n"
            "                     (s --sjtsk05 EPSG:5516)\n"
            "  --zone N           to-utm počítá v zóně N (1 až 60), ne v zóně podle délky\n"
            "  --echo             před výsledky opíše pole vstupu\n"
            "  --csv              pole oddělí středníkem a přidá řádek záhlaví\n"
            "  --geojson SOUBOR   zapíše do SOUBORu i geometrii řádků pro GIS (GeoJSON,\n"
            "                     v souboru jeden typ geometrie, hodnoty jako čísla ve\n"
            "                     stupních a metrech): geodetiky od počátku k výsledku\n"
            "                     (nejvýš 1 m od nich), body (crossing a úlohy S-JTSK a UTM;\n"
            "                     geodetiky průsečíku do SOUBOR.lines.geojson vedle)\n"
            "                     a mnohoúhelníky (polygon)\n"
            "  -j N, --jobs N     počet vláken (výchozí: počet jader)\n"
            "  --help             tato nápověda\n"
            "  --version          verze programu\n"
            "\n"
            "Volbu lze zopakovat jen se stejnou hodnotou; --body a --axes se vylučují,\n"
            "stejně tak --decimal-point a --decimal-comma.\n"
            "\n"
            "Úhly: 50,123050 (stupně, čárka, minuty, vteřiny a jejich desetiny) nebo\n"
            "50°12'30,5''; minuty či vteřiny od 60 a druhý desetinný oddělovač se odmítnou\n"
            "(stupně s desetinnou částí čte --degrees). Pole oddělují mezery, tabulátory\n"
            "nebo středníky; prázdné řádky, řádky začínající „#“ a řádek záhlaví\n"
            "(phi;lambda) projdou beze změny. Řádek, který nelze vyřešit, dá „CHYBA“\n"
            "a zprávu, na standardní chybový výstup SOUBOR:ŘÁDEK: zpráva.\n"
            "\n"
            "Návratový kód: 0 vše vyřešeno, 1 některý řádek selhal nebo výstup nelze\n"
            "zapsat (plný disk, soubor --geojson), 2 chybné použití, 130 přerušeno\n"
            "(Ctrl+C). Když čtenář roury skončí (| head), skončí program beze zprávy:\n"
            "signálem SIGPIPE jako jiné filtry, ve Windows s kódem 1.\n";
    return text;
}

} // namespace cli

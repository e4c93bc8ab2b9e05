#pragma once
// Inputs typed into the windows Zorvan added (the inverse problem, the polygon, the
// crossing, the plane coordinates) and into zorvan-cli's fields. They read as the other
// windows read (angles::AngleTextToDegrees, platform::ParseNumber), to the bit, but a text
// that reading would take for another value than the one meant is refused, in Czech and
// naming the field: a surveyor's wrong coordinate that looks right is the worst answer.
// Plain C++, no Qt.

#include <string>
#include <string_view>

namespace tasks {

// How angles are typed: d,mmss ("50,123050", "50°12'30,5''") or decimal degrees
// ("50,2084722").
enum class Notation { kDms, kDegrees };

// A field as its messages name it: "φ", "λ2", "h" in a window, "phi", "lambda" in
// zorvan-cli; `degreesHint` says where decimal degrees are chosen (" (volba --degrees)").
struct Field {
    std::string_view name;
    Notation notation = Notation::kDms;
    std::string_view degreesHint;
};

// An angle in decimal degrees. Errors of the reading keep their messages (those of the
// other windows); what angles::FindMisread finds in d,mmss is refused with
// platform::Error: "φ: „50,0875“ má 75 sekund, v zápisu d,mmss nejvýš 59. Jsou-li to
// stupně s desetinnou částí, zadejte je jako stupně (…)."
double ReadAngle(std::string_view text, const Field& field);

// The message of a field whose text cannot be read at all: "Pole h je prázdné." for an
// empty or blank text, "λ: „abc“ není číslo." otherwise.
std::string UnreadableMessage(std::string_view name, std::string_view text);

} // namespace tasks

/*
 * Reads a typed angle into degrees and words the Czech messages for texts that cannot be taken as
 * meant. An angle in d,mmss is parsed first and then checked for misreadings, which are thrown as
 * errors quoting the field and its text.
 */
#include "tasks/FieldText.h"

#include "angles/Dmsfunkce.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"

namespace tasks {

namespace {

// The text as a message can quote it: a control character (a NUL ends a message's C string
// early, a line feed breaks an output line) shows as U+FFFD.
std::string Quoted(std::string_view name, std::string_view text) {
    std::string quoted = std::string(name) + ": „";
    for (const char c : text) {
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative and be replaced as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            quoted += "\xEF\xBF\xBD";
        else
            quoted += c;
    }
    return quoted + "“ ";
}

std::string MisreadMessage(angles::Misread misread, std::string_view text, const Field& field) {
    std::string message = Quoted(field.name, text);
    switch (misread) {
    case angles::Misread::kSeveralNumbers:
        return message + "obsahuje více čísel nebo mezeru mezi číslicemi – do pole patří jedno "
                         "číslo.";
    case angles::Misread::kSecondSeparator:
        return message + "má víc než jeden desetinný oddělovač.";
    case angles::Misread::kMinutesOver59:
    case angles::Misread::kSecondsOver59: {
        // The text is split again to name the offending number: "50,7512" has 75 minutes and 12
        // seconds, so kMinutesOver59 reports 75.
        const angles::DmsParts parts =
            angles::SplitDms(platform::ParseNumber(angles::NormalizeAngleText(text)));
        const bool minutes = misread == angles::Misread::kMinutesOver59;
        message += "má " + std::to_string(minutes ? parts.minutes : parts.seconds) +
                   (minutes ? " minut" : " sekund") + ", v zápisu d,mmss nejvýš 59.";
        if (angles::LooksLikeDecimalNumber(text))
            message += " Jsou-li to stupně s desetinnou částí, zadejte je jako stupně" +
                       std::string(field.degreesHint) + ".";
        return message;
    }
    // ReadAngle calls this with a misreading found, so kNone adds no explanation.
    case angles::Misread::kNone:
        break;
    }
    return message;
}

} // namespace

double ReadAngle(std::string_view text, const Field& field) {
    // Decimal degrees have no minutes or seconds to exceed 59, so the number is taken as it
    // stands.
    if (field.notation == Notation::kDegrees)
        return platform::ParseNumber(text);
    // The other windows' reading first, so that what it refuses keeps its message.
    const double degrees = angles::AngleTextToDegrees(text);
    const angles::Misread misread = angles::FindMisread(text);
    if (misread != angles::Misread::kNone)
        throw platform::Error(MisreadMessage(misread, text, field));
    return degrees;
}

std::string UnreadableMessage(std::string_view name, std::string_view text) {
    // Spaces and tabs alone count as empty, and so does a text without characters, where the
    // search also finds nothing.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return "Pole " + std::string(name) + " je prázdné.";
    return Quoted(name, text) + "není číslo.";
}

} // namespace tasks

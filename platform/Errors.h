#pragma once
// The errors the program reports to the user. Each carries its message exactly as the
// error box shows it (before the full stop that the box may append).

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Text that is not a number. what() ends at a NUL byte, which a line of a file may hold:
// Message() names the whole text.
class ConversionError : public Error {
  public:
    explicit ConversionError(const std::string& text)
        : Error(MessageFor(text)), message_(MessageFor(text)) {}
    const std::string& Message() const noexcept { return message_; }

  private:
    static std::string MessageFor(const std::string& text) {
        return "'" + text + "' is not a valid floating point value";
    }
    std::string message_;
};

// An empty angle box.
class RangeError : public Error {
  public:
    RangeError() : Error("Range check error") {}
};

class DivisionByZeroError : public Error {
  public:
    DivisionByZeroError() : Error("Floating point division by zero") {}
};

class InvalidOperationError : public Error {
  public:
    InvalidOperationError() : Error("Invalid floating point operation") {}
};

class OverflowError : public Error {
  public:
    OverflowError() : Error("Floating point overflow") {}
};

// The program's own messages, in the user's language: what the computations answer when a
// task has no result (geodesy::NoResultError carries them), and what is shown for an error
// that is none of the program's.
namespace messages {
inline constexpr const char* kUnknownError = "Neznámá chyba";
inline constexpr const char* kNoParallel = "Geodetika rovnoběžku neprotíná.";
inline constexpr const char* kNoMeridian = "Geodetika poledník neprotíná.";
inline constexpr const char* kNoVertex = "Nejsevernější bod nelze určit.";
inline constexpr const char* kDistanceTooLong = "Vzdálenost je příliš velká.";
inline constexpr const char* kPointAtCentre = "Bod ve středu nemá zeměpisné souřadnice.";
inline constexpr const char* kPointNearCentre =
    "Bod blízko středu nemá jednoznačné zeměpisné souřadnice.";
inline constexpr const char* kLatitudeOutOfRange = "Zeměpisná šířka musí ležet mezi -90° a 90°.";
inline constexpr const char* kLongitudeNotFinite = "Zeměpisná délka musí být konečné číslo.";
inline constexpr const char* kAxesNotPositive = "Poloosy tělesa musí být kladné.";
inline constexpr const char* kTooFewVertices = "Mnohoúhelník potřebuje aspoň tři různé vrcholy.";
// An empty cell of the polygon window's table, after its row's name.
inline constexpr const char* kMissingLatitude = "chybí φ.";
inline constexpr const char* kMissingLongitude = "chybí λ.";
inline constexpr const char* kGeodesicsParallel =
    "Geodetiky jsou rovnoběžné nebo totožné, průsečík nelze určit.";
inline constexpr const char* kNoCrossing = "Průsečík geodetik nelze určit.";
inline constexpr const char* kSjtskOutside =
    "Bod leží mimo oblast zobrazení S-JTSK (46° až 53° s. š., 10° až 25° v. d. na Besselově "
    "elipsoidu).";
inline constexpr const char* kSjtskTableOutside =
    "Bod leží mimo opravnou tabulku ČÚZK, která pokrývá jen území Česka: převod mezi S-JTSK a "
    "ETRS89 podle ČÚZK tu nemá výsledek.";
inline constexpr const char* kSjtskTableSwapped =
    "Bod leží mimo opravnou tabulku ČÚZK, která pokrývá jen území Česka. Nejsou Y a X "
    "prohozené? V Česku je Y vždy menší než X.";
inline constexpr const char* kQuasigeoidOutside =
    "Bod leží mimo kvazigeoid CR-2005 (48,3° až 51,2° s. š., 11,7° až 19,325° v. d.).";
inline constexpr const char* kHeightNotFinite = "Výška musí být konečné číslo.";
inline constexpr const char* kNoConvergence = "Zeměpisnou šířku nelze určit: výpočet nekonverguje.";
inline constexpr const char* kUtmZone =
    "Zóna UTM musí být číslo od 1 do 60 s polokoulí N nebo S, například 33N.";
inline constexpr const char* kUtmOutside = "Bod leží mimo pás UTM (od 80° j. š. do 84° s. š.).";
inline constexpr const char* kUtmTooFar = "Bod leží dále než 3 900 km od středního poledníku zóny.";
inline constexpr const char* kUtmHemisphere = "Bod leží na druhé polokouli, než udává zóna.";
inline constexpr const char* kUtmFlattening =
    "Zobrazení UTM lze počítat jen na tělese se zploštěním nejvýše 0,02.";
} // namespace messages

// A computation the user stopped: ends the handler silently, nothing is shown.
class Aborted : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace platform

#include "tasks/Polygon.h"

namespace tasks {

namespace {

// Square metres in a square kilometre.
constexpr double kSquareMetresPerKm2 = 1e6;

} // namespace

RowError::RowError(long long row, const std::string& message)
    : platform::Error("Řádek " + std::to_string(row) + ": " + message), row_(row),
      message_(message) {}

Polygon::Polygon(Reader& reader) : sum_(geodesy::PolygonSum(reader.Ellipsoid(kMetres))) {}

void Polygon::Add(Reader& reader, long long row) {
    try {
        const double phi = reader.Latitude();
        const double lambda = reader.Angle();
        sum_->Add(phi, lambda);
    } catch (const platform::Aborted&) {
        throw;
    } catch (const platform::ConversionError& error) {
        throw RowError(row, error.Message());
    } catch (const std::exception& error) {
        throw RowError(row, error.what());
    }
}

Results Polygon::Finish() {
    const geodesy::PolygonSolution solution = sum_->Result();
    edgesCross_ = solution.edgesCross;
    Results results;
    results.Number(static_cast<double>(solution.vertices));
    results.Number(solution.perimeter);
    results.Number(solution.area);
    results.Number(solution.area / kSquareMetresPerKm2);
    return results;
}

} // namespace tasks

#pragma once
// The polygon task over files: a polygon is the vertex lines up to a blank line (or the
// end of a file), one vertex per line; its output is one line. Polygons are solved one
// after another as their lines are read, each in constant memory (tasks::Polygon keeps
// running sums, not vertices), so memory stays bounded whatever the files hold.

#include "cli/Run.h"

namespace cli {

// The task's settings: whether a task's problems span lines (polygon).
bool SpansLines(const TaskSpec& task);

// Solves every polygon of the sources in order; returns the exit status (cli/Run.h).
// Comment lines outside a polygon are written unchanged, in their place; blank lines only
// separate. A vertex line that cannot be read fails its polygon: one CHYBA line for it, and
// FILE:LINE: message on standard error for the first faulty line, whose vertices after it
// are not read.
int RunPolygonSources(const LineSetup& setup, const std::vector<Source>& sources,
                      const RunSettings& settings);

// The polygon given as arguments: φ λ of each vertex in turn.
int RunPolygonValues(const LineSetup& setup, const std::vector<std::string>& values,
                     const RunSettings& settings);

} // namespace cli

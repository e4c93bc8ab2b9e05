#pragma once
// Text of vertices and problems as files and the clipboard hold it: bytes cut into lines,
// lines into fields. zorvan-cli reads its files through these and the polygon window its
// files and pasted text, so both take the same text the same way. Plain C++, no I/O: the
// caller reads the bytes.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tasks {

// A line longer than this is no problem of any task; it is not kept in memory whole.
inline constexpr std::size_t kLongestLine = 65536;

// One line as LineCutter hands it out: without its line end (a CR before it stays), a
// UTF-8 byte-order mark at the start of the input dropped.
struct TextLine {
    std::string_view text; // empty when tooLong
    long long number = 1;  // 1-based
    long long bytes = 0;   // of the input, line end included
    bool tooLong = false;  // longer than kLongestLine: its text is not kept
};

// Cuts bytes, fed in chunks as they are read, into lines. Memory stays within one line
// of kLongestLine bytes, whatever the input.
class LineCutter {
  public:
    using Sink = std::function<void(const TextLine&)>;
    explicit LineCutter(Sink sink) : sink_(std::move(sink)) {}

    void Feed(std::string_view chunk);
    // The input has ended: a last line without a line end is handed out.
    void Finish();

  private:
    void EndLine(std::string_view piece, long long bytes);

    Sink sink_;
    std::string partial_; // a line not yet ended
    bool partialTooLong_ = false;
    long long partialBytes_ = 0;
    long long number_ = 1;
};

// What a line holds: nothing but blanks, a comment (its first non-blank is "#"), or fields.
enum class LineKind { Blank, Comment, Fields };
LineKind KindOf(std::string_view line);

// The line without a trailing CR (a file from Windows).
std::string_view WithoutCarriageReturn(std::string_view line);

// What separates the fields of a line: spaces, tabs and semicolons, in any number.
inline constexpr std::string_view kFieldSeparators = " \t;";

// Splits a line into its fields, separated by kFieldSeparators: writes the first `most` of
// them to `fields` and returns how many there are.
int SplitFields(std::string_view line, std::string_view* fields, int most);

// A header row, as spreadsheets and GIS programs write one above the values ("phi;lambda"):
// a line of fields none of which holds a digit, or each of which is one of `names` (the
// columns zorvan-cli names, "phi1;lambda1", so that its own output reads back). Only an
// input's first line with fields is taken for one.
bool IsHeader(std::string_view line, std::span<const std::string_view> names = {});

// What a line of polygons is to the reader below.
enum class PolygonLine {
    FirstVertex, // the first vertex of a polygon
    Vertex,      // a further vertex
    End,         // the blank line after a polygon
    Comment,     // a comment between polygons, which keeps its place
    Header,      // the input's header row
    Skipped,     // a comment within a polygon, a blank line between polygons
};

// Text of polygons, one vertex a line: a polygon runs up to a blank line or the end of its
// input, comments within it are skipped, and a header row above the first vertex is none.
// zorvan-cli's `polygon` and the polygon window read polygons through this alone.
class PolygonLines {
  public:
    explicit PolygonLines(std::span<const std::string_view> names = {}) : names_(names) {}

    PolygonLine Next(const TextLine& line);
    // The input has ended: whether a polygon was open, which ends with it. The next line
    // starts a new input, which may have its own header.
    bool Finish();

  private:
    std::span<const std::string_view> names_;
    bool open_ = false;
    bool fieldsSeen_ = false;
};

} // namespace tasks

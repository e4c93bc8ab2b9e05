/*
 * Cuts incoming bytes into lines, splits lines into fields and tells which lines form polygons.
 * LineCutter joins pieces across chunks and hands each line to its sink; PolygonLines then
 * classifies lines in input order, remembering whether a polygon is open and whether fields were
 * seen. Finish must follow the last chunk or line, or the end of the input goes unreported.
 */
#include "tasks/TextLines.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace tasks {

namespace {

using platform::kByteOrderMark;

bool IsSeparator(char c) {
    return kFieldSeparators.find(c) != std::string_view::npos;
}

bool HoldsDigit(std::string_view field) {
    return field.find_first_of("0123456789") != std::string_view::npos;
}

} // namespace

void LineCutter::Feed(std::string_view chunk) {
    while (!chunk.empty()) {
        const std::size_t newline = chunk.find('\n');
        if (newline == std::string_view::npos) {
            // Once the limit is passed, the flag stays set until the line ends and further pieces
            // are dropped, but their bytes are still counted.
            if (!partialTooLong_ && partial_.size() + chunk.size() <= kLongestLine)
                partial_ += chunk;
            else
                partialTooLong_ = true;
            partialBytes_ += static_cast<long long>(chunk.size());
            return;
        }
        // The 1 is the line feed: after a chunk "ab", the chunk "c\nd" ends a line of 2 + 1 + 1 =
        // 4 bytes.
        EndLine(chunk.substr(0, newline), partialBytes_ + static_cast<long long>(newline) + 1);
        partialBytes_ = 0;
        chunk.remove_prefix(newline + 1);
    }
}

void LineCutter::Finish() {
    // The flag is tested too, because a first piece over the limit leaves partial_ empty.
    if (!partial_.empty() || partialTooLong_)
        EndLine({}, partialBytes_);
    partialBytes_ = 0;
}

void LineCutter::EndLine(std::string_view piece, long long bytes) {
    TextLine line;
    line.number = number_++;
    line.bytes = bytes;
    std::string_view text;
    if (!partialTooLong_ && partial_.size() + piece.size() <= kLongestLine) {
        // A line within one chunk is handed out where it lies, without a copy.
        if (partial_.empty()) {
            text = piece;
        } else {
            partial_ += piece;
            text = partial_;
        }
        if (line.number == 1 && text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
    } else {
        line.tooLong = true;
    }
    line.text = text;
    // The text points into the chunk or partial_, so a sink must copy what it keeps; partial_ is
    // cleared only afterwards.
    sink_(line);
    partial_.clear();
    partialTooLong_ = false;
}

// A CR is not a blank here, so a line holding just "\r" would be Fields; callers strip it first.
LineKind KindOf(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return LineKind::Blank;
    return line[first] == '#' ? LineKind::Comment : LineKind::Fields;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

int SplitFields(std::string_view line, std::string_view* fields, int most) {
    int count = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSeparator(line[at]))
            ++at;
        if (at == line.size())
            break;
        std::size_t stop = at;
        while (stop < line.size() && !IsSeparator(line[stop]))
            ++stop;
        // Fields beyond `most` are counted but not written, so a caller can notice a surplus
        // without a larger array.
        if (count < most)
            fields[count] = line.substr(at, stop - at);
        ++count;
        at = stop;
    }
    return count;
}

bool IsHeader(std::string_view line, std::span<const std::string_view> names) {
    line = WithoutCarriageReturn(line);
    if (KindOf(line) != LineKind::Fields)
        return false;
    bool noDigit = true;
    bool allNames = true;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSeparator(line[at]))
            ++at;
        std::size_t stop = at;
        while (stop < line.size() && !IsSeparator(line[stop]))
            ++stop;
        // Separators at the line's end leave an empty piece, which is no name and would spoil
        // allNames.
        if (stop > at) {
            const std::string_view field = line.substr(at, stop - at);
            noDigit = noDigit && !HoldsDigit(field);
            allNames = allNames && std::find(names.begin(), names.end(), field) != names.end();
        }
        at = stop;
    }
    return noDigit || allNames;
}

PolygonLine PolygonLines::Next(const TextLine& line) {
    const std::string_view text = WithoutCarriageReturn(line.text);
    // The text of a line too long is empty; KindOf would call it Blank and end the polygon.
    const LineKind kind = line.tooLong ? LineKind::Fields : KindOf(text);
    if (kind == LineKind::Blank) {
        const bool ended = open_;
        open_ = false;
        return ended ? PolygonLine::End : PolygonLine::Skipped;
    }
    if (kind == LineKind::Comment)
        return open_ ? PolygonLine::Skipped : PolygonLine::Comment;
    // The first line with fields uses up the chance of a header, even when it is a vertex.
    const bool first = !fieldsSeen_;
    fieldsSeen_ = true;
    if (first && !line.tooLong && IsHeader(text, names_))
        return PolygonLine::Header;
    const bool opens = !open_;
    open_ = true;
    return opens ? PolygonLine::FirstVertex : PolygonLine::Vertex;
}

bool PolygonLines::Finish() {
    const bool ended = open_;
    open_ = false;
    fieldsSeen_ = false;
    return ended;
}

} // namespace tasks

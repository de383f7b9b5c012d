/*
 * Reads a script of editor commands and plays it on the Editor. Parse cuts the text into lines,
 * finds each name in ScriptLineKinds() and lets that kind check the words; lines_ is filled only
 * when the whole script passes. Run then calls each kind's run function with this runner, whose
 * MenuCommand, Click and Drag turn a request into editor calls. A helper that refuses leaves its
 * reason in failure_ through Fail, and Run joins it to the line's number as a ScriptError.
 */
#include "shell/script_runner.h"

#include <algorithm>
#include <ostream>

#include "platform/ids.h"
#include "platform/text.h"
#include "shell/script_lines.h"

namespace qnm {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> Split(std::string_view s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && Blank(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !Blank(s[i])) ++i;
        if (i > start) words.emplace_back(s.substr(start, i - start));
    }
    return words;
}

// The pointer is kept in lines_ and used again by Run, so the entries of ScriptLineKinds() must
// stay where they are between the two calls.
const ScriptLineKind* FindKind(const std::string& name) {
    for (const ScriptLineKind& kind : ScriptLineKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const ScriptError& e) {
    return os << "ScriptError{line " << e.line << ", \"" << e.message << "\"}";
}

std::optional<ScriptError> ScriptRunner::Parse(std::string_view text) {
    // A script with one bad line runs nothing, so the lines are kept only once all are read.
    lines_.clear();
    std::vector<Line> lines;
    int number = 0;
    // A byte-order mark, as some editors put before UTF-8 text, is no part of the first line.
    size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (;;) {
        const size_t newline = text.find('\n', pos);
        const size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(pos, end - pos);
        // Counted before blank and comment lines are skipped, so the number in an error is the
        // line's place in the text.
        ++number;
        // The cut comes before any word is read, so a "#" inside a file name starts a comment too.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (!line.empty()) {
            size_t nameEnd = 0;
            while (nameEnd < line.size() && !Blank(line[nameEnd])) ++nameEnd;
            const std::string name(line.substr(0, nameEnd));
            const ScriptLineKind* kind = FindKind(name);
            if (!kind) return ScriptError{number, "unknown command '" + name + "'"};
            const std::string_view rest = Trim(line.substr(nameEnd));
            // For a text kind the rest stays one word: "a b.txt" is one word here, where Split
            // would give two. An empty rest gives no words at all, and check decides whether that
            // fits.
            ScriptWords words = kind->text ? ScriptWords{} : Split(rest);
            if (kind->text && !rest.empty()) words.emplace_back(rest);
            const std::string problem = kind->check(words);
            if (!problem.empty()) return ScriptError{number, problem + "; write: " + kind->usage};
            lines.push_back({number, kind, std::move(words)});
        }
        if (newline == std::string_view::npos) break;
        pos = newline + 1;
    }
    lines_ = std::move(lines);
    return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::Run() {
    for (const Line& line : lines_) {
        // Cleared for each line, so that a line failing without a message gets "<name> failed" and
        // not an earlier line's reason.
        failure_.clear();
        // Only a change to failed while this line runs counts against it; a failure already
        // recorded in answers_ is not charged to it.
        const bool failedBefore = answers_.Failed();
        const bool done = line.kind->run(*this, line.words);
        if (!done || (!failedBefore && answers_.Failed()))
            return ScriptError{line.number, failure_.empty() ? line.kind->name + " failed" : failure_};
    }
    return std::nullopt;
}

bool ScriptRunner::Fail(const std::string& message) {
    failure_ = message;
    return false;
}

bool ScriptRunner::MenuCommand(int id, const char* item) {
    if (!editor_.CommandEnabled(id)) return Fail(Fmt("\"%s\" is greyed here", item));
    editor_.Command(id);
    return true;
}

// Only the upper bounds are tested, so x and y must be 0 or more, as the numbers from ScriptNumber
// are.
bool ScriptRunner::InExtent(int x, int y) {
    const Point e = editor_.mapView.Extent();
    if (x < e.x && y < e.y) return true;
    const bool group = editor_.state().mapTab == MapTab::GroupEdit;
    return Fail(Fmt("cell %d %d is outside the %s (%d x %d)", x, y, group ? "group" : "map", e.x, e.y));
}

void ScriptRunner::ShowCell(int x, int y) {
    const Rect& view = editor_.mapView.Bounds();
    const int cw = std::max(1, editor_.mapView.ScreenCellWidth());
    const int ch = std::max(1, editor_.mapView.ScreenCellHeight());
    // Whole cells only: a view 100 wide with cells of 32 shows 3, so with scroll.x at 5 the
    // columns 5 to 7 count as shown and column 8 scrolls. At least 1 is assumed, so a view smaller
    // than a cell still counts the cell at the scroll position as shown.
    const int across = std::max(1, view.Width() / cw), down = std::max(1, view.Height() / ch);
    const Point scroll = editor_.state().scroll;
    if (x < scroll.x || x >= scroll.x + across) editor_.ScrollMapTo(x, std::nullopt);
    if (y < scroll.y || y >= scroll.y + down) editor_.ScrollMapTo(std::nullopt, y);
}

bool ScriptRunner::Click(int x, int y, bool pick) {
    if (!InExtent(x, y)) return false;
    ShowCell(x, y);
    editor_.BeginGesture();
    if (pick) editor_.PickAt({x, y});
    else editor_.PaintAt({x, y});
    editor_.EndGesture();
    return true;
}

bool ScriptRunner::Drag(const std::vector<Point>& cells) {
    // All cells are tested before the gesture begins, so a drag with one cell outside paints
    // nothing.
    for (const Point& c : cells)
        if (!InExtent(c.x, c.y)) return false;
    editor_.BeginGesture();
    for (const Point& c : cells) {
        ShowCell(c.x, c.y);
        editor_.PaintAt(c);
    }
    editor_.EndGesture();
    return true;
}

}  // namespace qnm

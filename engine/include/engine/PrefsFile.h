#pragma once
// The text form of the preferences file, on its own: no file, no store. The file starts with
// the line "daifugo-prefs 1"; every further line holds one value: its kind ('i' integer,
// 'f' float, 's' text), a blank, the key, a tab and the value. Keys and texts escape
// backslash, tab, newline and carriage return.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::prefs_file {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Parsed {
    Values values;
    // The file began with the header line.
    bool header = false;
    // Lines that could not be read and were left out (the header line not counted).
    int skippedLines = 0;
    // Number (from 1) of the first line left out; 0 when none was.
    int firstSkippedLine = 0;
    // The text does not end with a newline, as every file the game writes does: it was cut
    // short, and its last line is left out (and counted) as one that cannot be read.
    bool cut = false;

    // Whether anything of the file was lost in reading it.
    bool damaged() const { return !header || skippedLines > 0 || cut; }
};

// Reads every line it can; a line that cannot be read is skipped and counted, and so is a
// last line without its newline. A later line of the same key replaces an earlier one.
Parsed Parse(std::string_view text);

// The file text of these values; Parse gives them back.
std::string Serialize(const Values& values);

}  // namespace engine::prefs_file

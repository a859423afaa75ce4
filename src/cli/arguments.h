#pragma once
// The one option parser of the command line. Each command declares what it accepts (a
// `Command`); the same declaration reads the words and writes the usage text.
//
// Rules, the same for every command:
// - an option with a value is written "NAME VALUE" or "NAME=VALUE" (also "-o FILE", "-o=FILE");
//   the word after NAME is its value whatever it looks like;
// - options may stand before, between or after the positionals; "--" ends the options (a word
//   after it is a positional even when it starts with "-"); "-" alone is a positional;
// - a repeated option keeps its last value;
// - "--help" anywhere (not as a value) asks for the usage; it wins over any usage error.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon::cli {

struct Context;
class Args;
using CommandFn = int (*)(Context&, const Args&);

// A word the command needs, in its place among the positionals. An empty word counts as missing
// unless `emptyAllowed` (the command then gives its own answer to ""). The last positional may
// `repeat`: it then takes every further word ("FILE...").
struct Positional {
    constexpr Positional(const char* n, bool empty = false, bool repeat = false)
        : name(n), emptyAllowed(empty), repeats(repeat) {}
    std::string_view name;  // as the usage shows it: "PROJECT"
    bool emptyAllowed;
    bool repeats;
};
inline constexpr bool kEmptyAllowed = true;
inline constexpr bool kRepeats = true;

// An option: a flag when `value` is empty, else an option with a value.
struct Option {
    std::string_view name;        // "--ip", "-o"
    std::string_view value = {};  // the value as the usage shows it: "A.B.C.D"
    bool required = false;
};
inline constexpr bool kRequired = true;

// A command of the command line and what it accepts.
struct Command {
    std::string_view name;
    CommandFn run;  // null: a command of a later version, answering "not available yet"
    std::vector<Positional> positionals = {};
    std::vector<Option> options = {};
    std::string_view notes = {};  // lines the usage adds below the synopsis
};

// The words given to a command, read against its declaration.
class Args {
  public:
    explicit Args(const Command& command) : command_(&command) {}

    const Command& command() const { return *command_; }
    // value, has and set throw std::logic_error for a name the command does not declare: a
    // misspelt name fails the first test that reaches it instead of reading as "not given".

    // The word given for a positional ("PROJECT") or an option ("--ip"); "" when not given.
    const std::string& value(std::string_view name) const;
    // Every word given for a repeating positional, in order.
    std::vector<std::string> values(std::string_view name) const;
    // Whether a flag or an option was given.
    bool has(std::string_view name) const;

    void set(std::string_view name, std::string value);

  private:
    void requireDeclared(std::string_view name) const;
    const std::string* find(std::string_view name) const;

    const Command* command_;
    std::vector<std::pair<std::string_view, std::string>> given_;
};

struct ParsedArgs {
    Args args;
    bool help = false;    // "--help" was given
    std::string error;    // the first usage error ("" when none), without the command's name
    std::size_t end = 0;  // with stopAtPositional: the index of the first positional word
};

// Reads `words` against `command`. With `stopAtPositional` (the options before the command
// name), reading stops at the first positional and no positional is required.
ParsedArgs parseArgs(const Command& command, std::span<const std::string> words,
                     bool stopAtPositional = false);

// "NAME POS... --req V [--opt V] [--flag]", wrapped to lines of at most 79 characters, the
// continuation lines indented by `indent` blanks, with the first line `firstLineTaken` long.
std::string synopsis(const Command& command, std::size_t firstLineTaken, std::size_t indent);

// What `COMMAND --help` prints: "usage: quillon-cli [--root DIR] " + synopsis + notes.
std::string usageText(const Command& command);

}  // namespace quillon::cli

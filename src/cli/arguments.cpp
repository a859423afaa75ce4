/*
 * Reads a command's words against its declaration and answers lookups on what was given. It also
 * writes the wrapped synopsis from that same declaration. parseArgs walks the words once. It
 * stores each positional and option in Args as a name/value pair, in the order given, and keeps
 * only the first usage error while reading on, so a later "--help" still counts. Every Args lookup
 * first checks that the name is declared, then searches the stored pairs.
 */
#include "cli/arguments.h"

#include <stdexcept>

namespace quillon::cli {

namespace {

// The width synopsis wraps at. A single part longer than this still goes on a line of its own,
// because wrapping only happens before a part.
constexpr std::size_t kLineWidth = 79;

const Option* findOption(const Command& command, std::string_view name) {
    for (const Option& o : command.options)
        if (o.name == name)
            return &o;
    return nullptr;
}

// "-" alone (size 1) and "" are not option words, so both are read as positionals.
bool isOptionWord(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

}  // namespace

// A name passes when it is either an option or a positional of the command; anything else throws
// std::logic_error naming the command.
void Args::requireDeclared(std::string_view name) const {
    if (findOption(*command_, name))
        return;
    for (const Positional& p : command_->positionals)
        if (p.name == name)
            return;
    throw std::logic_error(std::string(command_->name) + " declares no " + std::string(name));
}

const std::string* Args::find(std::string_view name) const {
    requireDeclared(name);
    // Searches from the back so a repeated option yields its last value: "--ip 1 --ip 2" gives
    // "2".
    for (auto it = given_.rbegin(); it != given_.rend(); ++it)
        if (it->first == name)
            return &it->second;
    return nullptr;
}

const std::string& Args::value(std::string_view name) const {
    // A static empty string, so the returned reference stays valid when the name was not given.
    static const std::string kNone;
    const std::string* v = find(name);
    return v ? *v : kNone;
}

std::vector<std::string> Args::values(std::string_view name) const {
    requireDeclared(name);
    std::vector<std::string> all;
    for (const auto& [n, v] : given_)
        if (n == name)
            all.push_back(v);
    return all;
}

// A flag is stored with an empty value, so only has() tells a given flag from an absent one;
// value() gives "" for both.
bool Args::has(std::string_view name) const {
    return find(name) != nullptr;
}

void Args::set(std::string_view name, std::string value) {
    requireDeclared(name);
    given_.emplace_back(name, std::move(value));
}

ParsedArgs parseArgs(const Command& command, std::span<const std::string> words,
                     bool stopAtPositional) {
    ParsedArgs p{Args(command), false, {}, 0};
    // Only the first message is kept. Later failures are dropped, but the loop goes on, so a
    // "--help" after an error still sets help.
    const auto fail = [&p](std::string message) {
        if (p.error.empty())
            p.error = std::move(message);
    };
    std::size_t positionals = 0;
    bool optionsEnded = false;
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || !isOptionWord(word)) {
            if (stopAtPositional)
                break;
            // Once every declared positional is filled, further words go to the last one when it
            // repeats. For eds-lint "a b c", a fills FILE, and b and c arrive with again true.
            const bool again = positionals >= command.positionals.size() &&
                               !command.positionals.empty() && command.positionals.back().repeats;
            if (positionals >= command.positionals.size() && !again) {
                fail("unexpected argument " + word);
                continue;
            }
            const Positional& pos =
                again ? command.positionals.back() : command.positionals[positionals++];
            // The positional counter was already advanced, so an empty word is reported once here
            // and not again as missing at the end.
            if (word.empty() && !pos.emptyAllowed)
                fail("missing " + std::string(pos.name));
            else
                p.args.set(pos.name, word);
            continue;
        }
        // Reached only before the options end: after "--", a second "--" is taken by the
        // positional branch above.
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Checked before the option lookup, so "--help" works for every command without being
        // declared.
        if (word == "--help") {
            p.help = true;
            continue;
        }
        const std::size_t eq = word.find('=');
        const std::string name = word.substr(0, eq);
        const Option* option = findOption(command, name);
        if (!option) {
            fail("unknown option " + name);
            continue;
        }
        if (option->value.empty()) {
            if (eq != std::string::npos)
                fail(name + " takes no value");
            else
                p.args.set(option->name, {});
        } else if (eq != std::string::npos) {
            p.args.set(option->name, word.substr(eq + 1));
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, so "-o -" gives the value "-". This
            // also skips it as an option word.
            p.args.set(option->name, words[++i]);
        } else {
            fail(name + " needs a value");
        }
    }
    // With stopAtPositional the break leaves i at the first positional word (the command name);
    // otherwise it equals words.size().
    p.end = i;
    // Missing positionals and required options are only reported on a full read; the global pass
    // may legitimately stop early.
    if (!stopAtPositional) {
        for (std::size_t k = positionals; k < command.positionals.size(); ++k)
            fail("missing " + std::string(command.positionals[k].name));
        for (const Option& o : command.options)
            if (o.required && !p.args.has(o.name))
                fail("missing " + std::string(o.name) + " " + std::string(o.value));
    }
    return p;
}

std::string synopsis(const Command& command, std::size_t firstLineTaken, std::size_t indent) {
    std::vector<std::string> parts{std::string(command.name)};
    for (const Positional& pos : command.positionals)
        parts.push_back(std::string(pos.name) + (pos.repeats ? "..." : ""));
    for (const Option& o : command.options) {
        std::string part(o.name);
        if (!o.value.empty())
            part += " " + std::string(o.value);
        parts.push_back(o.required ? part : "[" + part + "]");
    }
    std::string text;
    std::size_t column = firstLineTaken;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Wraps when a blank plus the part would pass the width. With firstLineTaken 32 (the usage
        // lead), a 50-character part after "copy" (column 36) gives 36+1+50 > 79, so it moves to a
        // new line indented by `indent`.
        if (k > 0 && column + 1 + parts[k].size() > kLineWidth) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (k > 0) {
            text += ' ';
            ++column;
        }
        text += parts[k];
        column += parts[k].size();
    }
    return text;
}

std::string usageText(const Command& command) {
    const std::string lead = "usage: quillon-cli [--root DIR] ";
    std::string text = lead + synopsis(command, lead.size(), 9) + "\n";
    if (!command.notes.empty()) {
        text += command.notes;
        // notes is not empty here, so back() is valid. The text always ends in a newline.
        if (text.back() != '\n')
            text += '\n';
    }
    return text;
}

}  // namespace quillon::cli

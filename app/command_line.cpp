#include "app/command_line.h"

#include <string_view>

#include "playlist/list_format.h"

namespace {

constexpr std::string_view kEndOfOptions = "--";

// The argument as it can be shown on one line: a control byte in C's escape form.
std::string shown(std::string_view argument) {
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// As much of the argument as a line of complaint can show: its start, when it is longer than any
// path.
std::string shownStart(std::string_view argument) {
    constexpr std::size_t kShownBytes = 200;
    return argument.size() <= list_format::kLongestEntry
               ? shown(argument)
               : shown(argument.substr(0, kShownBytes)) + "...";
}

// folder/name without the "." parts and the doubled slashes that a name such as ./-x or a//b
// brings; ".." stays, since a link on the way decides where it leads.
std::string joined(std::string_view folder, std::string_view name) {
    std::string path(folder);
    std::string_view rest = name;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (!path.ends_with('/')) {
            path += '/';
        }
        path += part;
    }
    return path;
}

// Takes a name to open, or says why it cannot be taken.
void takeName(const std::string& name, const std::string& workingFolder, CommandLine& command) {
    if (name.empty()) {
        command.complaints.push_back("wavelark: cannot open an empty file name");
        return;
    }
    if (!name.starts_with('/') && workingFolder.empty()) {
        command.complaints.push_back("wavelark: cannot open " + shownStart(name) +
                                     ": the working folder cannot be found");
        return;
    }
    // The working folder in front may make a name too long.
    std::string absolute = name.starts_with('/') ? name : joined(workingFolder, name);
    if (const list_format::EntryFault fault = list_format::entryFaultOf(absolute);
        fault != list_format::EntryFault::kNone) {
        command.complaints.push_back("wavelark: cannot open " + shownStart(name) +
                                     ": a file name " + std::string(list_format::describe(fault)) +
                                     " cannot be in the playlist");
        return;
    }
    command.names.push_back(std::move(absolute));
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            const std::string& workingFolder) {
    CommandLine command;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || !argument.starts_with('-')) {
            takeName(argument, workingFolder, command);
        } else if (argument == kEndOfOptions) {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            return {.action = CommandLine::Action::kHelp};
        } else if (argument == "--version") {
            return {.action = CommandLine::Action::kVersion};
        } else {
            return {.action = CommandLine::Action::kRefuse,
                    .complaints = {"wavelark: unknown option " + shown(argument) +
                                   " (see wavelark --help; a file of that name is given as " +
                                   shown("./" + argument) + ")"}};
        }
    }
    return command;
}

std::string usageText() {
    return "Usage: wavelark [FILE | FOLDER]...\n"
           "       wavelark -h | --help | --version\n"
           "\n"
           "Appends the files, folders and play lists to the playlist and plays the first line\n"
           "appended. A folder gives the media files below it, a play list (.m3u, .m3u8, .wls)\n"
           "its entries. When a player runs already, it is handed them; without names, it only\n"
           "shows itself.\n"
           "\n"
           "  -h, --help  print this text and exit\n"
           "  --version   print the version and exit\n"
           "  --          end the options: what follows is a file name even if it begins with\n"
           "              \"-\"; so does a name such as ./-name\n";
}

std::string versionText() {
    return std::string("wavelark ") + WAVELARK_VERSION + "\n";
}

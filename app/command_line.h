#pragma once

#include <string>
#include <vector>

// What a start of the program is asked to do by its arguments:
//
//   wavelark [FILE | FOLDER]...    run (or hand the names to the running player)
//   wavelark -h | --help | --version    print the usage text or the version and exit
//
// Any other argument that begins with "-" is refused. "--" ends the options: every argument
// after it is a name, so a file named "-x" is given as "-- -x" or as "./-x".
struct CommandLine {
    enum class Action { kRun, kHelp, kVersion, kRefuse };

    Action action = Action::kRun;
    // The names to open, in order: absolute, with the bytes given; a relative name is joined to
    // the working folder, its "." parts left out.
    std::vector<std::string> names{};
    // One line each for standard error: the unknown option that refuses the start, or the names
    // that cannot be opened (empty, or one that cannot be a playlist entry).
    std::vector<std::string> complaints{};
};

// Reads the arguments that follow the program's name. Relative names are taken from
// workingFolder; when it is empty (the folder cannot be found), they are refused.
CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            const std::string& workingFolder);

// The text --help prints.
std::string usageText();
// The text --version prints: the program's name and the project's version.
std::string versionText();

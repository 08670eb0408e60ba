#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/ShellState.h"

namespace cx {

// True when name can only ever mean one folder directly below PROJECTS: not empty, not "." or
// "..", no path separator ('/' or '\'), no control character.
bool is_single_folder_name(const std::string& name);

// Why a new configuration was refused; each value is the number of the text that says so.
enum class NewConfRefusal {
    NotValid = 30,       // a folder of that name cannot be created below PROJECTS
    AlreadyExists = 31,  // a folder of that name exists
    EmptyName = 32,
};

// Creates the configuration `name` (taken as typed, not trimmed): the folder below
// Projects_Folder, one level only, and its bin folder; then makes it the active configuration and
// recomputes the document paths. On refusal nothing is created and state is unchanged.
// Refusals, in the order they are tested: empty name, a name that is not a single folder name
// or that begins or ends with a blank (NotValid: it would look the same as the name without the
// blank), an existing folder, a folder the file system will not create (NotValid: a file
// of that name, a missing PROJECTS folder, characters it refuses).
// A bin folder that cannot be created is not a refusal; writing the image reports it later.
std::optional<NewConfRefusal> create_configuration(ShellState& state, const std::string& name);

// Names of the folders directly below projects_folder that are not hidden (dot-names), sorted by
// name ignoring the case of a to z. A missing or unreadable folder gives an empty list.
std::vector<std::string> list_configurations(const std::filesystem::path& projects_folder);

// Index of the first entry of SL equal to snc when a to z are compared without regard to case
// (other characters exactly); -1 when there is none.
int Search_Open_Conf(const std::vector<std::string>& SL, const std::string& snc);

// The entry of SL the open dialog preselects for the active configuration `name`: the first entry
// equal to it exactly, else Search_Open_Conf's (case of a to z ignored); -1 when there is none.
// On a file system that tells "Trail" from "TRAIL" the exact one is the active folder.
int preselected_configuration(const std::vector<std::string>& SL, const std::string& name);

// True when name begins or ends with a blank: a space, a no-break or other Unicode space, or an
// invisible zero-width space.
bool has_blank_at_either_end(const std::string& name);

// Name of the active configuration as listed below PROJECTS; empty when none is active.
std::string active_configuration_listed_name(const ShellState& state);

// Makes `name` the active configuration (none when empty) without testing that its folder
// exists, and recomputes the document paths.
void activate_configuration(ShellState& state, const std::string& name);

}  // namespace cx

#pragma once
#include <string>
#include <vector>

#include "app/common/Options.h"

namespace app {

/// Sets the process up from the command line, the same way for the window and the simulator:
/// data folder (created), log file, save store, random seed, language.
/// Returns an empty string, or one line saying why it cannot start.
std::string StartProcess(const Options& options);
/// Closes what StartProcess opened (the runtime first, so quit hooks can still save).
void EndProcess();

/// The scene to open first: --scene when given (it must exist), else "Main" when it exists,
/// else the first of `fallbacks` that exists. Empty with `error` set when none does.
std::string FirstScene(const Options& options, const std::vector<std::string>& fallbacks, std::string& error);

/// Opens the first scene. Any scene but the lobby first gets the start-up the lobby would have
/// run (tables, save data, atlases), so a battle named on the command line plays at once.
void OpenFirstScene(const std::string& name);

}  // namespace app

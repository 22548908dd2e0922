#pragma once
#include <string>
#include <vector>

/// Evaluates one GlobalConfig query by name for the designers' tool: the answer is one JSON value
/// (a record as an object of its fields under their table names, a list as an array, no record as null).
class TableQuery {
public:
    /// Every query name, in the order GlobalConfig lists them.
    static std::vector<std::string> Names();
    /// The parameter names of a query ("weaponID", "level" ...); false for an unknown name.
    static bool Parameters(const std::string& name, std::vector<std::string>& parameters);
    /// Runs `name` with decimal `args`. On success `json` holds the answer; otherwise `error` says what was wrong.
    static bool Evaluate(const std::string& name, const std::vector<std::string>& args, std::string& json,
                         std::string& error);
};

#pragma once
#include <string>
#include <vector>

#include "game/data/Conf.h"

/// One broken expectation of the data.
struct TableViolation {
    std::string table;  ///< e.g. "MonsterReference"
    std::string id;     ///< the row's ID, or "-" for a rule about the whole table
    std::string field;
    std::string rule;
    /// "Table ID: field: rule broken"
    std::string Line() const { return table + " " + id + ": " + field + ": " + rule; }
};

/// The expectations the game places on its twenty tables, checked against the loaded Conf tables.
class TableCheck {
public:
    /// Reads every table (not stopping at the first broken one, unlike the game) and returns the
    /// load faults; an empty list means all twenty loaded.
    static std::vector<TableLoadError> LoadEveryTable();
    /// Every rule over the tables now loaded, in table load order, then file order.
    static std::vector<TableViolation> Run();
};

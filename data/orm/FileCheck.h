#pragma once

#include <filesystem>
#include <string>

#include "data/orm/Database.h"

namespace orm {

// Why a working file cannot be used as the database of `asset`; empty when it can. The file
// must be a non-empty SQLite database that passes "PRAGMA quick_check" and holds every table
// of the shipped asset with exactly the asset's columns (further tables may exist). Without
// an asset to compare with, the tables are not checked. Nothing is written into the file
// (SQLite's own roll-back of an interrupted transaction aside).
std::string ProblemOfWorkingFile(const std::filesystem::path& file, const Asset& asset,
                                 bool readOnly);

}  // namespace orm

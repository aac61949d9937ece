#pragma once
// The simulator's readers of its input files: the house rules (--rules) and the daily mission
// (--mission), each a JSON object. Errors are one line that names the field and shows at most
// a short form of the value.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "data/Records.h"
#include "data/SaveData.h"

namespace sim {

// Reads JSON text; false with a message when it is not JSON.
bool ParseJson(std::string_view text, const std::string& what, nlohmann::json& out,
               std::string& error);
// Reads a JSON file; false with a message when it cannot be read or is not JSON.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

// A JSON object of house rules named as the player record names them onto `record`; false
// with a message for anything that is not an object, an unknown field or a value out of range.
bool ApplyRules(const nlohmann::json& rules, SaveData::Data& record, std::string& error);
// A JSON object of daily-mission fields onto `mission` (missing fields stay 0).
bool ApplyMission(const nlohmann::json& fields, Mst_Mission& mission, std::string& error);

// A short form of a JSON value for a message: numbers, booleans and null as written, texts
// and names cut to a few dozen characters, objects and arrays by their kind only.
std::string Shown(const nlohmann::json& value);
std::string Quoted(std::string_view name);
// A text cut to a few dozen characters, control characters as '?', without quotes.
std::string Cut(std::string_view text);

}  // namespace sim

#pragma once
// What every stage table shares: a flat array of texts cut into records of a fixed length,
// looked up by record (from 0) and position within the record.
#include <string>
#include <vector>

#include "stageworld/tables/StageTableData.h"

namespace stagetable {

using Table = std::vector<std::string>;

Table Texts(const stagetables::TextTable& table);
// Whole records in the table.
int Total(const Table& table, int recordLength);
// The text at `offset` of record `record`. Outside the table's records or the record's
// positions the answer is the empty text, with a debug line naming the table.
std::string Get(const Table& table, int recordLength, int record, int offset, const char* name);

}  // namespace stagetable

/*
 * Cuts flat text arrays into records and guards each lookup.
 */
#include "stageworld/StageTable.h"

#include "lib/Debug.h"

namespace stagetable {

Table Texts(const stagetables::TextTable& table) {
    return Table(table.texts, table.texts + table.size);
}

// The division drops an incomplete last record: 35 texts in records of 17 make 2.
int Total(const Table& table, int recordLength) {
    return recordLength > 0 ? static_cast<int>(table.size()) / recordLength : 0;
}

std::string Get(const Table& table, int recordLength, int record, int offset, const char* name) {
    // The offset needs its own test: in records of 17, offset 17 of record 0 would otherwise read
    // the first text of record 1.
    if (record < 0 || record >= Total(table, recordLength) || offset < 0 ||
        offset >= recordLength) {
        Debug::Log(std::string(name) + ": no record " + std::to_string(record) + " position " +
                   std::to_string(offset) + " (" + std::to_string(Total(table, recordLength)) +
                   " records of " + std::to_string(recordLength) + ")");
        return {};
    }
    return table[static_cast<size_t>(record) * recordLength + offset];
}

}  // namespace stagetable

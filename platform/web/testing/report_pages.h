#pragma once
// Pages of the kind a workshop's report server writes, for the tests and benchmarks of how the
// page viewer reads and lays them out: lists of saved recordings in a table, and the tables
// inside tables such servers lay their pages out with.

#include <string>

namespace vetra::web::testing {

// A list of `rows` saved recordings: one table row each, of five cells with a picture and two
// links (nine tags, some 230 bytes), every line indented by `indent` blanks as a server's
// templates write them.
std::string RecordingListPage(int rows, int indent = 0);

// `content` inside `depth` tables nested one in each other's cell, as pages of that time laid
// out their frames, menus and margins.
std::string NestedTablesPage(int depth, const std::string& content);

// The list's table alone, for NestedTablesPage.
std::string RecordingListTable(int rows, int indent = 0);

}  // namespace vetra::web::testing

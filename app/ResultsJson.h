// Reading back the library's table as JSON text ("unit", "name" and "table",
// every cell a string) into the columns and rows of a Results record.
#pragma once

#include "Results.h"

#include <string>

// Fills results.units, results.names and results.rows. The rows are parsed
// one at a time, so that a table of half a million rows is never held whole
// as a tree, and the text is released once they are read: move it in.
// Failures as those of the configuration reader: "invalid JSON format: ..."
// for a text that does not parse, its missing-key and invalid-type errors
// (std::runtime_error) for a missing member or a cell that is not a string.
void readResultsJson(std::string text, Results& results);

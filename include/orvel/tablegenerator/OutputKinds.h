#pragma once
// OutputKinds: what the computation of a table knows of its outputs from their
// table keys alone, before any of them runs.
//
// The table kinds fall in two families. Those of one cell per date give a
// column without row indices, one cell for every date they are given: the
// positions, quantities, calendar, time and orbital-element tables. The others
// search for events over the span and give columns of events tagged with their
// rows; some of them hand the dates of their events to the outputs after them
// that are computed "onDatesOfEvents".
//
// A key that is not a table kind of this system (a caller's own output) is
// taken for an output of events that may hand their dates: a table of it is
// bounded once it has run, by the rows it gave, and never refused before.

#include "orvel/tablegenerator/OutputBase.h"

#include <string>

namespace orvel::tablegenerator {

/// Whether the key is one of the table kinds of this system (each is in one of the families above).
bool isTableKindOfThisSystem(const std::string& key);

/// Whether the output gives one cell for every date it is given, in a column without row indices.
bool givesCellAtEveryDate(const OutputBase& output);

/// Whether the output's cell at a date depends on that date alone (no events, no use of the span), so that
/// its table may be computed a piece of rows at a time. Never for an output computed "onDatesOfEvents".
bool isComputedDateByDate(const OutputBase& output);

/// Whether the output may hand the dates of its events to the outputs after it computed
/// "onDatesOfEvents": a table kind that does, or an output that is no table kind of this system.
bool mayHandDatesOfEvents(const OutputBase& output);

} // namespace orvel::tablegenerator

// Reading back the library's table as JSON text ("unit", "name" and "table",
// every cell a string) into the columns and rows of a Results record.
#pragma once

#include "Results.h"

#include <exception>
#include <memory>
#include <streambuf>
#include <string>

namespace Json {
class CharReader;
}

// Fills results.units, results.names and results.rows. The rows are parsed
// one at a time, so that a table of half a million rows is never held whole
// as a tree, and the text is released once they are read: move it in.
// Failures as those of the configuration reader: "invalid JSON format: ..."
// for a text that does not parse, its missing-key and invalid-type errors
// (std::runtime_error) for a missing member or a cell that is not a string.
void readResultsJson(std::string text, Results& results);

// The library's table writer's text read as it is written into this buffer
// (an ostream over it): the lines before the rows are kept, each row line is
// read into the rows as soon as it ends and dropped, so that the whole text
// is never held. A text that does not begin as the writer's does is kept
// whole and read by readResultsJson.
class ResultsJsonStream : public std::streambuf {
public:
    ResultsJsonStream();
    ~ResultsJsonStream() override;
    ResultsJsonStream(const ResultsJsonStream&) = delete;
    ResultsJsonStream& operator=(const ResultsJsonStream&) = delete;

    // Once the whole text is written: fills results.units, results.names and
    // results.rows as readResultsJson does, with its failures ("invalid JSON
    // format: ..." for a row line that is not JSON).
    void finish(Results& results);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    enum class Part { Head, Rows, Tail, Whole };
    void endLine();
    void readRow(const std::string& line);

    Part part_ = Part::Head;
    std::string line_; // the line being written
    std::string kept_; // the lines before and after the rows, or the whole text
    ResultRows rows_;
    std::unique_ptr<Json::CharReader> json_;
    std::exception_ptr failure_; // the first row that could not be read
};

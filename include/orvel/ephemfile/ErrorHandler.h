#pragma once
// ErrorHandler: where the ephemeris-file reader reports its failures.
//
// Every failing operation of Ephemeris (open, computeOrder, orientOrder, a
// constant or record look-up with a bad index, ...) calls the handler once, on
// the thread that made the call and before the call returns its failure
// value, with a message that names the file, body or date at fault. An
// absent constant is not a failure: getConstant and getConstantValues then
// answer 0 silently.
//
// The handler is process-wide and is set once at start-up, before files are
// opened; it must not throw (the reader has no frames that expect it to).

namespace orvel::ephemfile {

using ErrorHandler = void (*)(const char* message);

/// Installs the handler; nullptr restores the default one, which writes the
/// message and a newline to the standard error stream.
void setErrorHandler(ErrorHandler handler);

/// The handler in force (never null).
ErrorHandler errorHandler();

} // namespace orvel::ephemfile

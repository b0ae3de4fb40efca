#pragma once
// Error lines mean a broken contract, so a test fails on one it did not ask for. A test that
// provokes one on purpose names it first with ExpectErrorLine; the game fixtures check the
// lines captured while they ran when they end.
#include <string>

namespace test_support {

// Error lines containing `fragment` are expected for the rest of the running test.
void ExpectErrorLine(std::string fragment);

// Starts the check for the running test at the lines captured so far (the first call in a
// test; later calls in the same test change nothing), and the capture when none runs. True
// when it started the capture, which the caller then stops. Outside a test, nothing.
bool BeginErrorLineCheck();

// Adds a failure for every Error line captured since the last check that no expectation
// of the running test covers.
void FailOnUnexpectedErrorLines();

}  // namespace test_support

#ifndef QUELVORA_TESTS_FUZZ_FUZZ_SUPPORT_H
#define QUELVORA_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// What the fuzz targets share: a quiet standard output, a working
// folder of their own for the data files they write, the reset of the
// report state that the game's loaders leave behind, and what the libraries
// did with an input, as libFuzzer's features and as the lines they wrote.
namespace fuzz_support {

// Makes a fresh folder with data/lang/ inside it, removed at exit, and
// sends standard output (the game's report lines) to a file there, so that
// a target can read them back and libFuzzer's own lines (on standard error)
// stay readable.
void setUp();

// Starts SDL's video part on the dummy driver with a 32-bit 800 x 600
// software mode as app.videoSurface, as the game sets its mode before it
// loads its pictures; stops the run where it cannot.
void openDummyScreen();

// While one exists, the working directory is the fuzz folder, so that the
// game's relative paths ("./data/lang/...") land there; the directory the
// process started in comes back afterwards, where libFuzzer writes its
// corpus and artifacts.
class InWorkDir {
public:
    InWorkDir();
    ~InWorkDir();
    InWorkDir(const InWorkDir&) = delete;
    InWorkDir& operator=(const InWorkDir&) = delete;
};

// Writes bytes to a file below the fuzz folder (its folders must exist).
void writeFile(const std::string& relativePath, const uint8_t* data, size_t size);

// Clears the quit flag and the exit code, as at start-up, and forgets the
// report lines written so far.
void resetReports();
// The report lines written since resetReports, byte for byte; forgets them.
std::string takeReports();
// Whether an error has been reported since resetReports.
bool errorReported();

// Stops the run with a message on standard error when a result differs
// from what the file format says: libFuzzer then keeps the input.
void expect(bool holds, const char* what);

// libFuzzer sees the coverage of the game's own code only: the libraries are
// not instrumented. A target marks what a library made of an input (the text
// of its error, the format of what it loaded) as a feature of its own, so
// that inputs that lead a library elsewhere are kept and mutated further.
void markOutcome(const std::string& outcome);
// A library's text with each number as "#", so that the numbers it names
// make no new feature.
std::string withoutNumbers(const std::string& text);

// While one exists, what the libraries write through C's stderr (libpng's
// warnings and errors) goes to a buffer instead, which text() then returns.
// libFuzzer writes through the stream it took at start-up, and the
// sanitizers straight to the descriptor, so their lines still reach
// standard error.
class LibraryMessages {
public:
    LibraryMessages();
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;
    // What was written so far.
    std::string text();

private:
    std::FILE* saved;
    std::FILE* buffer;
    char* bytes;
    size_t size;
};

}

#endif
